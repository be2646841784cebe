#include "engine/net/ResourceUpdater.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/SettingsStore.h"

// The build always says which publisher key it trusts, if only to say none (empty): a
// missing definition would quietly make every build one that installs nothing.
#ifndef ZEPHRAK_UPDATE_PUBLIC_KEY
#error "engine/CMakeLists.txt passes ZEPHRAK_UPDATE_PUBLIC_KEY (empty for none)"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kMaxVersionFileBytes = 4096;

// The scheduler's handle for the updater's watch step.
class UpdatePump : public Ref {};

// True when `inner` is `outer` or lies inside it (both made absolute, links resolved as far
// as they exist).
bool isInside(const std::string& inner, const std::string& outer) {
    std::error_code error;
    fs::path a = fs::weakly_canonical(inner, error);
    fs::path b = fs::weakly_canonical(outer, error);
    auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

// Whether every staged file can land in the install folder: no folder where a file goes,
// no file where a folder goes. Checked before the first move so a clash changes nothing.
std::string clashIn(const fs::path& staging, const fs::path& install) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(staging, error); !error && it != fs::end(it);
         it.increment(error)) {
        fs::path target = install / it->path().lexically_relative(staging);
        std::error_code missing;  // a target not there yet is the usual case, not a failure
        fs::file_status there = fs::symlink_status(target, missing);
        if (!fs::exists(there)) continue;
        bool folder = it->is_directory();
        if (folder && !fs::is_directory(there)) return target.string() + " is in the way";
        if (!folder && !fs::is_regular_file(there)) return target.string() + " is not a plain file";
    }
    return error ? error.message() : std::string();
}

// Moves every staged file over its installed counterpart; each rename is atomic, so a
// reader sees a file either old or new.
std::string moveInto(const fs::path& staging, const fs::path& install) {
    std::error_code error;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(staging, error); !error && it != fs::end(it);
         it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path());
    if (error) return error.message();
    for (const fs::path& file : files) {
        fs::path target = install / file.lexically_relative(staging);
        fs::create_directories(target.parent_path(), error);
        if (!error) fs::rename(file, target, error);
        if (error) return format("cannot move %s into place: %s", target.c_str(), error.message().c_str());
    }
    return {};
}

}  // namespace

const char* updateErrorName(UpdateError error) {
    switch (error) {
        case UpdateError::NoNewVersion:
            return "no new version";
        case UpdateError::Network:
            return "network";
        case UpdateError::VersionFile:
            return "version file";
        case UpdateError::Signature:
            return "signature";
        case UpdateError::Package:
            return "package";
        case UpdateError::Archive:
            return "archive";
        case UpdateError::Storage:
            return "storage";
        case UpdateError::Busy:
            return "busy";
    }
    return "unknown";
}

ResourceUpdater::ResourceUpdater(Settings settings)
    : settings_(std::move(settings)), pump_(adopt<UpdatePump>()) {}

ResourceUpdater::~ResourceUpdater() {
    stop();
}

std::string ResourceUpdater::buildPublicKey() {
    return ZEPHRAK_UPDATE_PUBLIC_KEY;
}

std::string ResourceUpdater::installedVersion() const {
    SettingsStore& store = settings_.store ? *settings_.store : SettingsStore::shared();
    std::string version = store.getString(settings_.versionKey);
    return isVersionText(version) ? version : "0";
}

std::string ResourceUpdater::workDir() const {
    return (fs::path(settings_.storagePath) / ".update").string();
}

std::string ResourceUpdater::installDir() const {
    if (!settings_.installDir.empty()) return settings_.installDir;
    return FileUtils::downloadDirIn(settings_.storagePath);
}

std::chrono::milliseconds ResourceUpdater::remaining() const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    return std::max(left, std::chrono::milliseconds(1));
}

void ResourceUpdater::update() {
    if (isRunning() && !Scheduler::instance().isScheduled(pump_, "")) {
        // The scheduler was emptied under the update (a director purge), and the HTTP client
        // dropped its request with it: that update is over, this one starts afresh.
        stop();
    }
    if (isRunning()) {
        Log::warn("resource update: already running");
        if (listener_) listener_->onError(UpdateError::Busy);
        return;
    }
    stage_ = Stage::VersionFile;
    installed_ = installedVersion();
    lastPercent_ = -1;
    deadline_ = Clock::now() + settings_.timeout;
    const std::string& packaged = FileUtils::instance().resourceRoot();
    if (settings_.storagePath.empty() || settings_.versionKey.empty() ||
        (!packaged.empty() && isInside(installDir(), packaged)))
        return fail(UpdateError::Storage,
                    "no storage path or version key, or the packaged resources as target");
    std::error_code error;
    fs::remove_all(workDir(), error);  // whatever an interrupted update left

    Scheduler::instance().scheduleUpdate(pump_, 0, [this](float) { watch(); });
    HttpRequest request;
    request.url = settings_.versionFileUrl;
    request.connectTimeout = settings_.connectTimeout;
    request.timeout = remaining();
    request.maxBodyBytes = kMaxVersionFileBytes;
    request.caFile = settings_.caFile;
    Log::info(
        format("resource update: installed version %s, asking %s", installed_.c_str(), request.url.c_str()));
    request_ = HttpClient::instance().send(
        std::move(request),
        [this](const HttpResponse& response) {
            request_ = 0;
            onVersionFile(response.succeeded, response.statusCode, response.body, response.errorText);
        },
        pump_);
}

void ResourceUpdater::onVersionFile(bool ok, int status, const std::string& body, const std::string& why) {
    if (!ok) return fail(UpdateError::Network, format("version file: %s (status %d)", why.c_str(), status));
    std::string key = settings_.publicKey.empty() ? buildPublicKey() : settings_.publicKey;
    ManifestReading reading = readUpdateManifest(body, key);
    switch (reading.problem) {
        case ManifestProblem::None:
            break;
        case ManifestProblem::NoKey:
        case ManifestProblem::BadSignature:
            return fail(UpdateError::Signature, "version file: " + reading.why);
        case ManifestProblem::Malformed:
            return fail(UpdateError::VersionFile, "version file: " + reading.why);
    }
    manifest_ = reading.manifest;
    if (compareVersions(manifest_.from, installed_) != 0)
        return fail(UpdateError::VersionFile, format("the version file answers for version %s, not %s",
                                                     manifest_.from.c_str(), installed_.c_str()));
    if (compareVersions(manifest_.version, installed_) <= 0)
        return fail(UpdateError::NoNewVersion, format("version %s is the newest", installed_.c_str()));
    if (manifest_.size > HttpRequest::kDefaultMaxDownloadBytes)
        return fail(UpdateError::VersionFile, "the package is larger than a download may be");
    startDownload();
}

void ResourceUpdater::startDownload() {
    stage_ = Stage::Download;
    lastByte_ = Clock::now();
    HttpRequest request;
    request.url = settings_.packageUrl;
    request.connectTimeout = settings_.connectTimeout;
    request.timeout = remaining();
    request.maxBodyBytes = manifest_.size;  // a server sending more than was signed is cut off
    request.caFile = settings_.caFile;
    request.downloadPath = (fs::path(workDir()) / "package.zip").string();
    Log::info(format("resource update: version %s offered, downloading %s (%llu bytes)",
                     manifest_.version.c_str(), request.url.c_str(),
                     static_cast<unsigned long long>(manifest_.size)));
    request_ = HttpClient::instance().download(
        std::move(request),
        [this](uint64_t received, uint64_t) {
            lastByte_ = Clock::now();
            int percent = static_cast<int>(std::min<uint64_t>(100, received * 100 / manifest_.size));
            if (percent == lastPercent_ || !listener_) return;
            lastPercent_ = percent;
            listener_->onProgress(percent);
        },
        [this](const HttpResponse& response) {
            request_ = 0;
            onDownloaded(response);
        },
        pump_);
}

void ResourceUpdater::onDownloaded(const HttpResponse& response) {
    // The download stops at the signed size, so a longer package ends as too large.
    if (response.error == HttpError::TooLarge)
        return fail(UpdateError::Package, "the package is larger than the version file says");
    if (!response.succeeded)
        return fail(UpdateError::Network,
                    format("package: %s (status %d)", response.errorText.c_str(), response.statusCode));
    stage_ = Stage::Install;
    workerDone_ = false;
    workerFailed_ = false;
    stopWorker_ = false;
    installTarget_ = installDir();
    worker_ = std::thread([this] { installOnWorker(); });
}

void ResourceUpdater::installOnWorker() {
    auto failWith = [this](UpdateError error, std::string why) {
        workerFailed_ = true;
        workerError_ = error;
        workerWhy_ = std::move(why);
        workerDone_ = true;
    };
    fs::path work = workDir();
    fs::path package = work / "package.zip";
    std::error_code error;
    uintmax_t size = fs::file_size(package, error);
    if (error || size != manifest_.size)
        return failWith(UpdateError::Package, format("the package has %llu bytes, the version file says %llu",
                                                     static_cast<unsigned long long>(error ? 0 : size),
                                                     static_cast<unsigned long long>(manifest_.size)));
    if (stopWorker_) return failWith(UpdateError::Storage, "stopped");
    if (sha256OfFile(package) != manifest_.sha256)
        return failWith(UpdateError::Package, "the package's SHA-256 is not the one the version file says");
    if (stopWorker_) return failWith(UpdateError::Storage, "stopped");
    fs::path staging = work / "staging";
    UnpackResult unpacked = unpackPackage(package, staging, settings_.limits, &stopWorker_);
    if (unpacked.problem != UnpackProblem::None)
        return failWith(
            unpacked.problem == UnpackProblem::Write ? UpdateError::Storage : UpdateError::Archive,
            unpacked.why);
    // The last point to give up: once the moves begin they run to the end, so a stop never
    // leaves the install folder half old and half new.
    if (stopWorker_) return failWith(UpdateError::Storage, "stopped");
    if (std::string clash = clashIn(staging, installTarget_); !clash.empty())
        return failWith(UpdateError::Storage, clash);
    if (std::string why = moveInto(staging, installTarget_); !why.empty())
        return failWith(UpdateError::Storage, why);
    workerDone_ = true;
}

void ResourceUpdater::watch() {
    auto now = Clock::now();
    if (stage_ == Stage::Install) {
        if (!workerDone_) return;
        worker_.join();
        if (workerFailed_) return fail(workerError_, workerWhy_);
        return finishInstall();
    }
    // curl keeps the time-outs itself; these are the backstop and the stall check it lacks.
    if (now > deadline_ + std::chrono::seconds(1)) return fail(UpdateError::Network, "the update timed out");
    if (stage_ == Stage::Download && now - lastByte_ > settings_.stallTimeout)
        return fail(UpdateError::Network, "the download stalled");
}

void ResourceUpdater::finishInstall() {
    SettingsStore& store = settings_.store ? *settings_.store : SettingsStore::shared();
    store.setString(settings_.versionKey, manifest_.version);
    bool saved = store.flush();
    FileUtils::instance().filesChanged();
    if (!saved) return fail(UpdateError::Storage, "the files are in place but the new version was not saved");
    Log::info(format("resource update: version %s installed", manifest_.version.c_str()));
    stop();
    if (listener_) listener_->onSuccess();
}

void ResourceUpdater::fail(UpdateError error, const std::string& why) {
    Log::warn(format("resource update failed (%s): %s", updateErrorName(error), why.c_str()));
    stop();
    if (listener_) listener_->onError(error);
}

void ResourceUpdater::stop() {
    if (request_) HttpClient::instance().cancel(request_);
    request_ = 0;
    Scheduler::instance().unscheduleUpdate(pump_);
    // The worker notices the flag between its steps and between the entries it unpacks, so
    // the join is short; only the moves into place, once begun, are waited out.
    stopWorker_ = true;
    if (worker_.joinable()) worker_.join();
    if (stage_ != Stage::Idle && !settings_.storagePath.empty()) {
        std::error_code error;
        fs::remove_all(workDir(), error);
    }
    stage_ = Stage::Idle;
}

}  // namespace engine
