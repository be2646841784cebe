#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Image.h"
#include "engine/core/Geometry.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/HeldInput.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/Options.h"
#include "host/desktop/Replay.h"

class PlayingScene;

namespace engine {
class Application;
class Ref;
class Renderer;
class Screenshooter;
}  // namespace engine

namespace host {

// What every run of the game shares, with a window or without: it starts the game as the
// phone's native entry does, steps it one frame at a time feeding in the script's input as
// its frames come, and saves the screenshots asked for. Pacing is the caller's business: a
// headless run steps as fast as it can, a window steps at 60 a second.
class GameSession {
public:
    // With `playback` the run is that replay played again: its input is the script, the
    // random source takes the recorded state as its battle begins, and the battle is checked
    // against its hashes as their frames come.
    GameSession(Options options, InputScript script = {}, std::optional<Replay> playback = {});
    // Ends the application, purges the director and closes the sound output.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The native entry: seeds the random source, sets the writable directory, gives the
    // director its renderer and the frame size in pixels (fixed from now on), then makes the
    // application current and lets it launch. False when the application refuses.
    //
    // The frame is the portrait picture that fits the window (portraitPicture()); the
    // screenshots are the window's size, with the picture between black bars when their
    // shapes differ, as the window shows it.
    bool launch(engine::Size windowPixels, std::unique_ptr<engine::Renderer> renderer,
                std::unique_ptr<engine::Application> application);
    // The game's frame: set at launch.
    engine::Size framePixels() const { return frame_; }

    // The keyboard and pads, bound as the writable directory's controls.ini says (read at
    // launch; a replay's file may bring its own). The window hands its key and pad events here.
    ControlInput& controls() { return controls_; }

    // One frame: the script's events due now, the steer they and the window's keys and pads
    // hold, then the director's step, then the battle's hash when one is due (recorded, or
    // checked against the replay), then the screenshot of this frame if one is due. False
    // once the run is over: --frames reached, the game ended itself, a replay went another
    // way, or a screenshot could not be saved.
    bool step();
    // After the last frame: the --screenshot of it, and the --record file. False when either
    // could not be saved, or a replay did not play as recorded.
    bool finish();

    // A run records every input and the battle's hashes when --record asks for a file, and
    // when it saves to its data directory: each battle decided (a game over, a level passed)
    // then keeps the battle so far on the replay shelf. As each battle begins the recording
    // starts again from it: the random state and the store then, the battle's choice, the
    // controls then, and the keys, buttons and stick held then (the keys and buttons as held,
    // their presses left out); frames are counted from there on. A change of the controls is
    // kept at its frame.
    bool recording() const { return recording_.has_value(); }
    // Empty while a replay plays as recorded; otherwise the one line that says where it went
    // another way.
    const std::string& replayProblem() const { return replayProblem_; }

    // The application leaves the screen (focus lost, minimised) and comes back. Repeats are
    // ignored, so the game hears each change once. A recording keeps each change at its frame;
    // a replay makes them itself.
    //
    // In the background the game stands still, but a window that can still be seen goes on
    // showing it: every step draws the picture as it stands (the pause panel the game put up
    // on leaving appears at once, and a window dragged across leaves no trace). Only a hidden
    // window (minimised) is not drawn; coming back to the foreground shows it again.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Draws the picture again as it stands, advancing nothing: for a window uncovered or shown
    // while the game stands still (a running game draws its next frame anyway).
    void redraw();

    // Frames the game has advanced (none while the application is in the background).
    uint64_t framesRun() const;
    uint32_t seed() const { return seed_; }
    const Options& options() const { return options_; }

private:
    // The last frame's picture is kept small (a series goes through the screenshooter's
    // background writer instead).
    bool saveScreenshot(const std::string& path,
                        engine::PngCompression compression = engine::PngCompression::Small);

    void startRecording();
    void watchBattles();
    void battleBegins(PlayingScene& battle);
    void hearInput(const InputEvent& event);
    // The frames run since the battle the recording or the replay follows began (since the
    // launch before any did).
    uint64_t battleFrame() const { return framesRun() - origin_; }
    void checkBattle(uint64_t frame);
    void battleDecided();
    bool writeRecording();

    Options options_;
    InputScriptPlayer script_;
    std::optional<Replay> recording_;
    std::optional<Replay> playback_;
    size_t nextFocusChange_ = 0;
    size_t nextControlsChange_ = 0;
    std::string replayProblem_;
    engine::Ref* battleWatch_ = nullptr;  // hears battles begin and end
    bool keepsReplays_ = false;
    bool decided_ = false;
    bool launching_ = false;            // inside the application's launch
    bool playbackBattleBegun_ = false;  // the replay's battle took its random state
    bool playbackDecided_ = false;      // the replay's battle was won or lost
    uint64_t origin_ = 0;               // framesRun() as the followed battle began
    HeldInput held_;
    bool fingerFromBefore_ = false;  // down since before the battle began: not the battle's
    ControlInput controls_;
    std::unique_ptr<engine::Application> application_;
    std::unique_ptr<engine::Screenshooter> screenshooter_;
    engine::Size frame_;
    uint32_t seed_ = 1;
    uint64_t lastShotFrame_ = 0;
    bool launched_ = false;
    bool background_ = false;
    bool hidden_ = false;
    bool failed_ = false;
};

// The line a headless run ends with: the frames run, the game time they make, the wall time
// of the whole run (start-up included) and the seed that repeats it.
std::string runSummary(uint64_t frames, double wallSeconds, uint32_t seed);

}  // namespace host
