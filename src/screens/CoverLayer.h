#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/ResourceUpdater.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}  // namespace engine
class BaseProgress;

// The update screen between the launch screen and the main menu: on Wi-Fi it has the
// resource updater fetch the package that upgrades the installed resources and shows its
// progress; off Wi-Fi it asks nothing. Whatever comes of it (a new version installed, the
// newest already there, no answer), it shows 100 % and goes on to the main menu 0.6 s later.
class CoverLayer : public engine::Layer, public engine::ResourceUpdateListener {
public:
    // Where the installed resource version is kept, in the plain settings store.
    static constexpr const char* kVersionKey = "current-version-code";

    static CoverLayer* create();
    bool init() override;
    void onEnter() override;

    // The updater's reports, on the engine thread.
    void onError(engine::UpdateError code) override;
    void onProgress(int percent) override;
    void onSuccess() override;

    int getnowpercent() const { return nowpercent; }
    void setnowpercent(int percent) { nowpercent = percent; }
    BaseProgress* getproc() const { return proc; }
    void setproc(BaseProgress* bar) { proc = bar; }
    engine::Label* getprogressText() const { return progressText; }
    void setprogressText(engine::Label* label) { progressText = label; }

    // The 0.3 s tick: the percentage in the label and the bar.
    void updateUI(float dt);

    // A stored version text as it may go into the update's URLs, the one the updater reads
    // and writes (1 to 9 characters of numbers joined by dots, engine::isVersionText), or
    // else "0" (a first launch, or a text nobody should put in a path).
    static std::string usableVersion(std::string_view stored);
    // The version the screen asks the update for (read and, when replaced, stored at set-up).
    const std::string& askedVersion() const { return version_; }
    const engine::ResourceUpdater* updater() const { return updater_.get(); }

protected:
    friend struct engine::Construct;
    CoverLayer() = default;

private:
    void finishIn(float seconds);
    static void goNext();

    std::unique_ptr<engine::ResourceUpdater> updater_;
    int nowpercent = 0;                     // 0 to 100, shown on the next tick
    BaseProgress* proc = nullptr;           // child
    engine::Label* progressText = nullptr;  // child
    std::string storagePath;                // the writable directory the package lands in
    std::string version_;
    bool begun_ = false;  // the check (or the skip) started on the first entry
};
