/*
 * Gathers the outcome of one battle into a report, turns it into JSON and writes it to disk. A
 * recorder node subscribes to the battle's notifications in init: the boss's arrival and tool uses
 * only update the report, while a passed level or a game over fills in the rest from the running
 * battle, writes it and ends the director. If the node leaves the scene with nothing written yet,
 * onExit writes the state so far. The written_ flag joins these paths, so the file is written
 * once.
 */
#include "autoplay/BattleReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleObject.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "frame/GameEvents.h"

using namespace engine;

namespace {

// An absent frame becomes null rather than a missing key, so the report has the same keys either
// way.
void writeFrame(rapidjson::Writer<rapidjson::StringBuffer>& out, const char* key,
                const std::optional<uint64_t>& frame) {
    out.Key(key);
    if (frame)
        out.Uint64(*frame);
    else
        out.Null();
}

}  // namespace

// A boss not destroyed is timed up to the report's last frame. At 60 frames a second, arrival at
// 600 and destruction at 1500 give 900 / 60 = 15 seconds. Comparing before subtracting keeps the
// unsigned difference from wrapping.
std::optional<double> BattleReport::bossFightSeconds() const {
    if (!bossReachedFrame) return std::nullopt;
    const uint64_t end = bossDestroyedFrame.value_or(frames);
    return end > *bossReachedFrame ? static_cast<double>(end - *bossReachedFrame) / 60.0 : 0.0;
}

std::string battleReportJson(const BattleReport& report) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("seed");
    out.Uint(report.seed);
    out.Key("series");
    out.Int(report.series);
    out.Key("level");
    out.Int(report.level);
    out.Key("craft");
    out.Int(report.craft);
    out.Key("upgrade");
    out.Int(report.upgrade);
    out.Key("pilot");
    out.String(report.pilot.c_str());
    out.Key("frames");
    out.Uint64(report.frames);
    out.Key("score");
    out.Int(report.score);
    out.Key("kills");
    out.Int(report.kills);
    out.Key("lives_left");
    out.Int(report.livesLeft);
    out.Key("health");
    out.Double(static_cast<double>(report.health));
    out.Key("boss_reached");
    out.Bool(report.bossReachedFrame.has_value());
    writeFrame(out, "boss_reached_frame", report.bossReachedFrame);
    out.Key("boss_destroyed");
    out.Bool(report.bossDestroyedFrame.has_value());
    writeFrame(out, "boss_destroyed_frame", report.bossDestroyedFrame);
    out.Key("ending");
    out.String(report.ending.c_str());
    out.Key("boss_fight_seconds");
    if (const std::optional<double> seconds = report.bossFightSeconds())
        out.Double(*seconds);
    else
        out.Null();
    out.Key("coins_earned");
    out.Int(report.coinsEarned);
    out.Key("tools_used");
    out.Int(report.toolsUsed);
    out.EndObject();
    return text.GetString();
}

// The text goes to a side file that is renamed over the target only once it is written, flushed,
// synced and closed, so a failed write leaves the former file in place. On failure why holds the
// system's message.
bool writeWholeFile(const std::string& path, const std::string& text, std::string& why) {
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                   ::fsync(::fileno(file)) == 0;
    // Taken before fclose, which may change errno.
    if (!written) why = std::strerror(errno);
    // A close can be where a full disk first shows.
    if (std::fclose(file) != 0 && written) {
        why = std::strerror(errno);
        written = false;
    }
    if (written && std::rename(part.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        written = false;
    }
    if (!written) std::remove(part.c_str());
    return written;
}

BattleRecorder* BattleRecorder::create(std::string path, unsigned seed, WrittenListener listener) {
    return engine::create<BattleRecorder>(std::move(path), seed, std::move(listener));
}

BattleRecorder::BattleRecorder(std::string path, unsigned seed, WrittenListener listener)
    : path_(std::move(path)), listener_(std::move(listener)) {
    report_.seed = seed;
}

// The callbacks capture this, so they must be removed before the object goes.
BattleRecorder::~BattleRecorder() {
    NotificationCenter::instance().removeAllObservers(this);
}

bool BattleRecorder::init() {
    if (!Node::init()) return false;
    NotificationCenter& events = NotificationCenter::instance();
    // Only the first arrival sets the frame; later ones leave it.
    events.addObserver(this, kBossArrivedNotification, [this](Ref*) {
        if (!report_.bossReachedFrame) report_.bossReachedFrame = Director::instance().getTotalFrames();
    });
    events.addObserver(this, kLevelPassedNotification, [this](Ref*) {
        // Set before finish, which writes the report out.
        report_.bossDestroyedFrame = Director::instance().getTotalFrames();
        finish("level_passed");
    });
    events.addObserver(this, kGameOverNotification, [this](Ref*) { finish("game_over"); });
    events.addObserver(this, kToolUsedNotification, [this](Ref*) {
        if (!written_) ++report_.toolsUsed;
    });
    return true;
}

void BattleRecorder::onExit() {
    // The run was stopped before the battle ended: what it came to so far.
    if (!written_) {
        fillFromBattle();
        write();
    }
    Node::onExit();
}

void BattleRecorder::setRun(int upgrade, std::string pilot) {
    report_.upgrade = upgrade;
    report_.pilot = std::move(pilot);
}

// Until the report is written, each call takes fresh figures from the battle; afterwards the
// figures taken at the end stand.
const BattleReport& BattleRecorder::report() {
    if (!written_) fillFromBattle();
    return report_;
}

// The first ending wins and later ones are ignored. The ending is set before fillFromBattle, which
// reads it to work out the coins.
void BattleRecorder::finish(const char* ending) {
    if (written_) return;
    report_.ending = ending;
    fillFromBattle();
    write();
    // A simulation is over once its battle is decided.
    Director::instance().end();
}

// Without a current battle only the frame count is refreshed; without a craft, lives and health
// keep their last values.
void BattleRecorder::fillFromBattle() {
    report_.frames = Director::instance().getTotalFrames();
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    const QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    report_.series = profile->nowSeries;
    report_.level = battle->getLevel();
    report_.craft = battle->getPlayerType();
    report_.score = battle->getPlayerPoint();
    report_.kills = battle->getdamagedEnemyCount();
    // A decided battle pays what its score still owes as it ends, right after this report
    // is taken; a battle stopped before its end pays nothing more.
    report_.coinsEarned = battle->coinsPaid() + (report_.ending == "frames" ? 0 : battle->coinsDue());
    if (Player* craft = battle->getPlayer()) {
        report_.livesLeft = craft->GetLifeCount();
        report_.health = craft->gethealth();
    }
}

// Marked as written even when the path is empty or the write fails, so there is no second attempt.
// With an empty path the listener is not called.
void BattleRecorder::write() {
    written_ = true;
    if (path_.empty()) return;
    std::string why;
    const bool ok = writeWholeFile(path_, battleReportJson(report_) + "\n", why);
    if (!ok) Log::error("battle report: cannot write " + path_ + " (" + why + ")");
    if (listener_) listener_(ok);
}
