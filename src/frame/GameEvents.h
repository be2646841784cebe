#pragma once

// The notification posted when the application leaves the foreground; a running battle's
// head-up display listens for it and pauses.
inline constexpr const char* kEnterBackgroundNotification = "APP_ENTER_BACKGROUND_EVENT";

// What a battle posts as it goes, for whoever follows it from outside (a simulation's report,
// a recording): the battle begins (before it reads the profile or draws a random number), the
// level's boss has entered, the level is won, the last craft is lost, a tool has fired.
inline constexpr const char* kBattleBeginsNotification = "BATTLE_BEGINS";
inline constexpr const char* kBossArrivedNotification = "BATTLE_BOSS_ARRIVED";
inline constexpr const char* kToolUsedNotification = "BATTLE_TOOL_USED";
inline constexpr const char* kLevelPassedNotification = "BATTLE_LEVEL_PASSED";
inline constexpr const char* kGameOverNotification = "BATTLE_GAME_OVER";

// Posted by the store once for every life a pack adds: the store sits below the battle and
// cannot reach it, so a running battle listens and gives its craft each life at once.
inline constexpr const char* kLifeBoughtNotification = "STORE_LIFE_BOUGHT";
