#pragma once

// Where a battle stands between its start and the player's way out. The boss's death and the
// craft's last life can come in either order, so the phases where both have happened are
// phases of their own: a lost craft is offered its revive first and the won level's panel
// follows it.
//
// The pause is a phase too, not a flag beside it: the player can only pause a level in
// flight, and nothing else can happen while the battle stands still under the pause panel.
enum class BattlePhase {
    Flying,                 // the level plays
    Paused,                 // the pause panel is up, the battle stands still
    Resuming,               // the 3-2-1 count after the pause or a revive
    BossDown,               // the boss died this frame: the level ends as the next frame starts
    BossDownAfterLoss,      // the same, with the craft already lost and its game over due
    LevelWon,               // the level's end is told; its panel comes a little later
    GameOverDue,            // the craft has no lives left; the game-over panel comes shortly
    GameOverDueLevelWon,    // the craft is lost and the level won: the game-over panel comes
    GameOverPanel,          // the game-over panel is up, with the revive
    GameOverPanelLevelWon,  // the same, and the revive leads to the won level's panel
    LevelPanel,             // the level-pass or game-pass panel is up
    Leaving,                // the player took a way out; the battle is let go
};

inline const char* phaseName(BattlePhase phase) {
    switch (phase) {
        case BattlePhase::Flying:
            return "flying";
        case BattlePhase::Paused:
            return "paused";
        case BattlePhase::Resuming:
            return "resuming";
        case BattlePhase::BossDown:
            return "boss down";
        case BattlePhase::BossDownAfterLoss:
            return "boss down after the loss";
        case BattlePhase::LevelWon:
            return "level won";
        case BattlePhase::GameOverDue:
            return "game over due";
        case BattlePhase::GameOverDueLevelWon:
            return "game over due, level won";
        case BattlePhase::GameOverPanel:
            return "game-over panel";
        case BattlePhase::GameOverPanelLevelWon:
            return "game-over panel, level won";
        case BattlePhase::LevelPanel:
            return "level panel";
        case BattlePhase::Leaving:
            return "leaving";
    }
    return "?";
}

// From the boss's death until the next level starts: the craft can no longer be lost.
inline bool isLevelWonPhase(BattlePhase phase) {
    switch (phase) {
        case BattlePhase::BossDown:
        case BattlePhase::BossDownAfterLoss:
        case BattlePhase::LevelWon:
        case BattlePhase::GameOverDueLevelWon:
        case BattlePhase::GameOverPanelLevelWon:
        case BattlePhase::LevelPanel:
            return true;
        default:
            return false;
    }
}

// Under a panel and through the resume count the actors stand still.
inline bool battleStandsStill(BattlePhase phase) {
    switch (phase) {
        case BattlePhase::Paused:
        case BattlePhase::Resuming:
        case BattlePhase::GameOverPanel:
        case BattlePhase::GameOverPanelLevelWon:
        case BattlePhase::LevelPanel:
            return true;
        default:
            return false;
    }
}

// The ways a battle can move on; every other step is refused.
inline bool canFollow(BattlePhase from, BattlePhase to) {
    using P = BattlePhase;
    switch (from) {
        case P::Flying:
            return to == P::Paused || to == P::BossDown || to == P::GameOverDue;
        case P::Paused:
            return to == P::Resuming || to == P::Leaving;
        case P::Resuming:
            return to == P::Flying || to == P::Paused;
        case P::BossDown:
            // A level that has no end (the profile's level -1) flies on after its boss.
            return to == P::LevelWon || to == P::BossDownAfterLoss || to == P::Flying;
        case P::BossDownAfterLoss:
            return to == P::GameOverDueLevelWon || to == P::GameOverDue;
        case P::LevelWon:
            // A craft lost as the boss went down is told after the level's end.
            return to == P::LevelPanel || to == P::GameOverDueLevelWon || to == P::GameOverPanelLevelWon;
        case P::GameOverDue:
            return to == P::GameOverPanel || to == P::BossDownAfterLoss;
        case P::GameOverDueLevelWon:
            // The last level's panel needs no craft: it ends the game even without the revive.
            return to == P::GameOverPanelLevelWon || to == P::LevelPanel;
        case P::GameOverPanel:
            return to == P::Resuming || to == P::Leaving;
        case P::GameOverPanelLevelWon:
            return to == P::LevelPanel || to == P::Leaving;
        case P::LevelPanel:
            return to == P::Flying || to == P::Leaving || to == P::GameOverPanelLevelWon;
        case P::Leaving:
            return false;
    }
    return false;
}
