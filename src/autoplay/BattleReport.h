#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Node.h"

// What one simulated battle came to, for a designer running hundreds of seeds: written as one
// JSON object when the run ends.
struct BattleReport {
    unsigned seed = 0;
    int series = 0;
    int level = 0;
    int craft = 0;
    int upgrade = 0;               // the craft's upgrade level in this battle
    std::string pilot = "player";  // the autopilot's model, or "player" for a hand on the controls
    uint64_t frames = 0;
    int score = 0;
    int kills = 0;
    int livesLeft = 0;
    float health = 0;
    std::optional<uint64_t> bossReachedFrame;    // the frame the boss entered
    std::optional<uint64_t> bossDestroyedFrame;  // the frame the level was won
    std::string ending = "frames";               // "frames", "level_passed" or "game_over"
    int coinsEarned = 0;  // what the battle's score paid into the profile, the end's payment included
    int toolsUsed = 0;    // the tools that fired: bombs, shields, magnets and boosts
    // From the boss's entry to the level's end, or to the end of the run when it was not won.
    std::optional<double> bossFightSeconds() const;
};

std::string battleReportJson(const BattleReport& report);

// Writes `text` to `path` as a whole or not at all: into a file beside it, then renamed over
// it, so a reader never finds half a report and a failed write leaves the old one. False,
// with the reason in `why`, when any step fails (a full disk, a missing folder).
bool writeWholeFile(const std::string& path, const std::string& text, std::string& why);

// Rides along a battle and keeps its report: it hears the boss arrive, the level pass and the
// game end, and writes the report when the battle ends one way or the other (and then ends
// the run) or, when the run is stopped first (a frame limit), as it leaves the stage.
class BattleRecorder : public engine::Node {
public:
    // Hears once whether the report could be written (a failed write is logged too).
    using WrittenListener = std::function<void(bool written)>;
    static BattleRecorder* create(std::string path, unsigned seed, WrittenListener listener = {});

    bool init() override;
    void onExit() override;

    // What the report says of the run beyond the battle: the upgrade flown and who flew.
    void setRun(int upgrade, std::string pilot);

    const BattleReport& report();
    bool written() const { return written_; }

private:
    friend struct engine::Construct;
    BattleRecorder(std::string path, unsigned seed, WrittenListener listener);
    ~BattleRecorder() override;

    void finish(const char* ending);
    void fillFromBattle();
    void write();

    std::string path_;
    WrittenListener listener_;
    BattleReport report_;
    bool written_ = false;
};
