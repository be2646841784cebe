#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/UpdateManifest.h"
#include "engine/net/UpdatePackage.h"

namespace engine {

class SettingsStore;

// How an update ended when it did not install anything.
enum class UpdateError {
    NoNewVersion = 1,  // the installed version is the newest: nothing to do
    Network,           // no answer, a time-out, a stall, or an HTTP error status
    VersionFile,       // the version file is not one, or answers for another version
    Signature,         // the version file is not signed by the publisher (or no key is set)
    Package,           // the package's size or SHA-256 is not what the version file says
    Archive,           // the package is not a sound zip, or holds an entry that may not be unpacked
    Storage,           // the writable directory could not take the files or the version
    Busy,              // an update is already running
};

const char* updateErrorName(UpdateError error);

// What a screen showing an update hears. Every call comes on the engine thread; the
// listener may destroy the updater from inside any of them.
class ResourceUpdateListener {
public:
    virtual ~ResourceUpdateListener() = default;
    virtual void onError(UpdateError code) = 0;
    virtual void onProgress(int percent) = 0;  // 0 to 100 through the download
    virtual void onSuccess() = 0;
};

// Brings the downloadable resources up to date: fetches the version file for the installed
// version, and when it offers a newer one, downloads the package with progress, checks its
// size and SHA-256 against the signed version file, unpacks it into a staging folder,
// moves the files into the download folder (which resolves before the packaged resources),
// and only then records the new version under the key it was given. Any failure on the way
// leaves the installed files and version as they were; only a rename failing half-way (a
// full disk) leaves some files new, and then the old version recorded makes the next update
// install the same package again. Checking and unpacking run on a worker thread; every
// callback comes on the engine thread.
class ResourceUpdater {
public:
    struct Settings {
        std::string packageUrl;      // e.g. ".../update1_3.zip"
        std::string versionFileUrl;  // e.g. ".../version1_3.txt"
        // The writable directory. Work files go into its ".update" folder and the files of
        // the package into its download folder, unless installDir names another.
        std::string storagePath;
        std::string installDir;
        // Where the installed version is kept, as text; empty or not a version reads as "0".
        std::string versionKey;
        SettingsStore* store = nullptr;  // null: SettingsStore::shared()
        // The publisher's raw Ed25519 public key in hex; empty: the build's key.
        std::string publicKey;
        std::string caFile;  // certificates to trust for https instead of the system's
        std::chrono::milliseconds connectTimeout{3'000};
        std::chrono::milliseconds timeout{300'000};      // the whole update
        std::chrono::milliseconds stallTimeout{20'000};  // a download with no new byte this long
        UnpackLimits limits;
    };

    explicit ResourceUpdater(Settings settings);
    // Abandons an update in flight: no callback comes afterwards.
    ~ResourceUpdater();
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    void setListener(ResourceUpdateListener* listener) { listener_ = listener; }
    void setConnectionTimeout(std::chrono::milliseconds timeout) { settings_.connectTimeout = timeout; }
    const Settings& settings() const { return settings_; }

    // Starts an update. A second call while one runs, or settings that cannot work (no
    // storage path or version key, the packaged resources as the target), call onError
    // before this returns.
    void update();
    bool isRunning() const { return stage_ != Stage::Idle; }

    // The installed version, as update() reads it.
    std::string installedVersion() const;
    // The publisher key this build was made with (hex; empty when the build has none).
    static std::string buildPublicKey();

private:
    enum class Stage { Idle, VersionFile, Download, Install };

    void onVersionFile(bool ok, int status, const std::string& body, const std::string& why);
    void startDownload();
    void onDownloaded(const HttpResponse& response);
    void installOnWorker();
    void watch();
    void finishInstall();
    void fail(UpdateError error, const std::string& why);
    void stop();
    std::string workDir() const;
    std::string installDir() const;
    std::chrono::milliseconds remaining() const;

    Settings settings_;
    ResourceUpdateListener* listener_ = nullptr;
    Stage stage_ = Stage::Idle;
    std::string installed_;
    UpdateManifest manifest_;
    uint64_t request_ = 0;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point deadline_{};
    std::chrono::steady_clock::time_point lastByte_{};
    RefPtr<Ref> pump_;  // the scheduler's target for the watch step, and the requests' owner
    std::thread worker_;
    std::atomic<bool> workerDone_{false};
    std::atomic<bool> stopWorker_{false};  // set by stop(): the worker gives up before its next step
    UpdateError workerError_ = UpdateError::Storage;  // written by the worker before workerDone_
    bool workerFailed_ = false;
    std::string workerWhy_;
    std::string installTarget_;  // read on the engine thread, for the worker
};

}  // namespace engine
