#pragma once
#include <string>

// The game's music and effects under the player's two switches (the profile's `music` and
// `sound`). A sound name is a file stem: "ef_click" plays "audio/ef_click.ogg".
class AudioManager {
public:
    static std::string GetMusicFile(const std::string& name);
    // The three music tracks, ahead of their first use.
    static void loadBgMusic();
    // The music and every effect a battle plays, read while the battle is built rather than
    // at the moment each sound is first heard, in the middle of the fight.
    static void loadBattleSounds();
    // Loops the track (replacing any other) when music is on.
    static void playBgMusic(const std::string& name);
    static void pauseBgMusic();
    static void stopBgMusic();
    // With music on: the paused track goes on, or the menu track starts when none has been
    // played yet. With music off: nothing.
    static void resumeBgMusic();
    static void playEffectMusic(const std::string& name);
    static void pauseAllEffects();
    static void resumeAllEffects();

    // Some track has been started since launch.
    static bool hasPlay;
};
