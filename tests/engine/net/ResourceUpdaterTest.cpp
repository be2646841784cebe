/*
 * Drives ResourceUpdater end to end against servers on the loopback address and checks what lands
 * on disk, in the settings store and in the listener. The fixture plays both sides: SetUp lays out
 * an installed version 0 and publishes a signed package to version 1, and a second server answers
 * badly on purpose. A test first changes settings_, the served files or the progress hook, then
 * calls run(), which steps the engine until the listener hears success or an error. The
 * parameterised cases share one body: spoil one thing, run, expect a given error and an untouched
 * install. TearDown releases the stalled handler before it drops the updater and the shared
 * singletons.
 */
#include "engine/net/ResourceUpdater.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/assets/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/SettingsStore.h"
#include "tests/engine/net/FolderFiles.h"
#include "tests/engine/net/LoopbackServers.h"
#include "tests/support/Harness.h"
#include "tests/support/ScratchDir.h"
#include "tools/update-server/Publisher.h"
#include "tools/update-server/UpdateServer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_files::everythingUnder;
using testing_files::readWhole;
using testing_files::writeFile;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using update_server::SigningKey;
using update_server::ZipEntry;

// The updater is given this key through settings_ and the tests read the store with it, so both
// look at the same entry.
constexpr const char* kVersionKey = "current-version-code";

// Bytes that do not compress, so the package is as large as its contents.
std::string noise(size_t size) {
    // The fixed seed makes equal sizes give equal bytes: the install test calls noise(300'000)
    // again to compare with what SetUp published.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Writes a self-signed certificate for 127.0.0.1, its own CA, and its key as PEM files.
bool writeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // The field counts from zero, so 2 means X.509 version 3, the one that may carry the
        // extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // The start lies a minute in the past, so a certificate made this second is already valid;
        // it lasts an hour, far beyond a test run.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        // A client checks an IP host against the subject alternative names, so the address must
        // stand there and not only in the CN. CA:TRUE lets the same file serve as the trust root
        // in caFile.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            // Once ok is false the extension is no longer added, but the loop still frees it;
            // X509_add_ext stores a copy, so freeing ours is right after success too.
            ok = ok && extension && X509_add_ext(cert, extension, -1) == 1;
            X509_EXTENSION_free(extension);
        }
        // Signing comes last because the signature covers every field and extension set above.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    // After a failure neither file is opened, so both pointers are null and the next assignment to
    // ok gives false again.
    FILE* certFile = ok ? std::fopen(certPath.c_str(), "wb") : nullptr;
    FILE* keyFile = ok ? std::fopen(keyPath.c_str(), "wb") : nullptr;
    ok = certFile && keyFile && PEM_write_X509(certFile, cert) == 1 &&
         PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certFile) std::fclose(certFile);
    if (keyFile) std::fclose(keyFile);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// Serves a folder's files over https on 127.0.0.1 with a certificate of its own.
class HttpsFolderServer {
public:
    HttpsFolderServer(const std::string& root, const std::string& certPath, const std::string& keyPath)
        : ready_(writeSelfSignedCertificate(certPath, keyPath)), server_(certPath.c_str(), keyPath.c_str()) {
        // The pattern captures the path without its leading slash, and the file is read anew for
        // each request, so files changed after construction are served as they then are.
        server_.Get("/(.+)", [root](const httplib::Request& request, httplib::Response& response) {
            std::string body = readWhole(fs::path(root) / std::string(request.matches[1]));
            response.set_content(body, "application/octet-stream");
        });
        // One request a connection: a connection curl keeps open would hold stop() up.
        server_.set_keep_alive_max_count(1);
        // The port is known and the socket bound before the thread starts, so url() is usable as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~HttpsFolderServer() {
        // Stopping before the accept loop runs would have no effect and join() would then wait for
        // good. The wait is bounded at 5000 sleeps of a millisecond, for a server that never gets
        // going.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(1ms);
        server_.stop();
        thread_.join();
    }
    // Combines the three things that can fail in construction: writing the certificate, loading it
    // into the server and binding a port. Tests assert it before they use a URL.
    bool ready() const { return ready_ && server_.is_valid() && port_ > 0; }
    std::string url(const std::string& name) const {
        return "https://127.0.0.1:" + std::to_string(port_) + "/" + name;
    }

private:
    // Must stay declared before server_: members are initialised in this order, and writing the
    // PEM files here is what gives the server's constructor something to load.
    bool ready_;
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = -1;
};

// Keeps what the updater reports. An update counts as ended on either success or an error, while
// onProgressSeen lets a test act from inside the callback, even to destroy the updater.
struct Outcome : ResourceUpdateListener {
    std::vector<int> progress;
    std::optional<UpdateError> error;
    bool succeeded = false;
    std::function<void()> onProgressSeen;

    void onError(UpdateError code) override { error = code; }
    void onProgress(int percent) override {
        // Recorded before the hook runs, so the value is kept even when the hook ends the updater;
        // the destroy test counts on finding exactly one entry.
        progress.push_back(percent);
        if (onProgressSeen) onProgressSeen();
    }
    void onSuccess() override { succeeded = true; }
    bool ended() const { return succeeded || error.has_value(); }
};

// The game's side (a packaged resource, an earlier download, installed version 0) and the
// publisher's (a reference server offering version 1), plus a loopback server that
// misbehaves on purpose.
class ResourceUpdaterTest : public testing::Test {
public:
    void SetUp() override {
        FileUtils::resetForTests();
        files().setResourceRoot(scratch_ / "res");
        files().setSearchPaths({"HD"});
        files().setWritableDir(storage());
        // The same relative path is published below with other contents, so a test can tell by the
        // text or the resolved path which copy is in use.
        writeFile(scratch_ / "res/HD/config/a.plist", "packaged a");
        writeFile(downloads() / "HD/old.txt", "from an earlier update");
        store_.setString(kVersionKey, "0");
        // Written out now because the install test opens the settings file a second time and
        // expects to read 0 from it during the download.
        ASSERT_TRUE(store_.flush());

        writeFile(scratch_ / "changed/HD/config/a.plist", "downloaded a");
        // The incompressible bulk keeps the package well above the 1000 bytes that /stall.zip
        // sends, so that download is truly left unfinished.
        writeFile(scratch_ / "changed/HD/new/b.bin", noise(300'000));
        std::string why;
        ASSERT_TRUE(update_server::makePackage(scratch_ / "changed", root(), "0", "1", key_, why)) << why;
        ASSERT_GT(server_.bind("127.0.0.1", 0), 0);
        server_.start();
        serveMisbehaviour();

        // Names follow the pattern new version, then installed version: 1_0 is the step from 0 to
        // 1.
        settings_.packageUrl = server_.baseUrl() + "update1_0.zip";
        settings_.versionFileUrl = server_.baseUrl() + "version1_0.txt";
        settings_.storagePath = storage();
        settings_.versionKey = kVersionKey;
        settings_.store = &store_;
        settings_.publicKey = key_.publicKeyHex();
        // The limits are ordered: a stall is noticed after 300 ms, a whole request ends after 5 s,
        // and run() gives up at 15 s. Tests that hold a download open raise stallTimeout.
        settings_.connectTimeout = 1s;
        settings_.timeout = 5s;
        settings_.stallTimeout = 300ms;
    }
    void TearDown() override {
        // Lets the /stall.zip handler leave its wait loop; otherwise the loopback server could not
        // finish its request when it is destroyed.
        released_ = true;
        // The updater goes while the HTTP client and the file settings still exist, and only then
        // are those torn down.
        updater_.reset();
        HttpClient::destroyInstance();
        FileUtils::resetForTests();
    }

    static FileUtils& files() { return FileUtils::instance(); }
    std::string storage() const { return scratch_ / "data"; }
    fs::path downloads() const { return fs::path(storage()) / "downloads"; }
    std::string root() const { return scratch_ / "served"; }
    std::string package() const { return (fs::path(root()) / "update1_0.zip").string(); }

    // Runs one update to its end, or until a bound well past every time-out of the settings.
    Outcome& run() {
        // The returned reference is outcome_ itself, so it shows later callbacks as well. Settings
        // must be changed before this call, since the updater is built here.
        start();
        pumpUntil([this] { return outcome_.ended(); }, 15s);
        harness_.step(3);  // nothing more may come
        return outcome_;
    }
    void start() {
        updater_ = std::make_unique<ResourceUpdater>(settings_);
        updater_->setListener(&outcome_);
        updater_->update();
    }
    // Steps the engine while the workers run in real time.
    void pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        // Reaching the limit is not reported, so a caller has to check its condition again
        // afterwards. The condition is tested before each step, and nothing is stepped once it
        // holds.
        auto deadline = Clock::now() + limit;
        while (!done() && Clock::now() < deadline) {
            harness_.step();
            std::this_thread::sleep_for(1ms);
        }
    }

    // Replaces the served package and signs it as the update from 0 to 1.
    void servePackage(const std::vector<ZipEntry>& entries) {
        // The package is written first because the version files are made from the one on disk.
        // Size and hash therefore match, and a bad entry is met only when the archive is read.
        std::string why;
        ASSERT_TRUE(update_server::writeZip(package(), entries, why)) << why;
        ASSERT_TRUE(update_server::writeVersionFiles(root(), "0", "1", key_, why)) << why;
    }
    void signVersionFile(const UpdateManifest& manifest, const SigningKey& key) {
        // Overwrites the served version file with a signature by the given key over the manifest's
        // signed text, so altered values can still carry a valid signature.
        writeFile(fs::path(root()) / "version1_0.txt",
                  manifest.withSignature(key.sign(manifest.signedText())));
    }
    UpdateManifest servedManifest() const {
        return readUpdateManifest(readWhole(fs::path(root()) / "version1_0.txt"), key_.publicKeyHex())
            .manifest;
    }

    // A failed update leaves the installed files and version as they were.
    void expectNothingChanged() {
        // Whole folder listings are compared, not single files, so a leftover part file or work
        // folder fails the check too. The lists can be literal because everythingUnder sorts its
        // result and names folders as well as files.
        EXPECT_EQ(store_.getString(kVersionKey), "0");
        EXPECT_EQ(everythingUnder(storage()),
                  (std::vector<std::string>{"downloads", "downloads/HD", "downloads/HD/old.txt"}));
        EXPECT_EQ(readWhole(downloads() / "HD/old.txt"), "from an earlier update");
        EXPECT_EQ(everythingUnder(scratch_ / "res"),
                  (std::vector<std::string>{"HD", "HD/config", "HD/config/a.plist"}));
        // This is where the AbsoluteEntry case would write if the entry's path were taken as it
        // stands.
        EXPECT_FALSE(fs::exists("/abs"));
        EXPECT_EQ(files().fullPathFor("config/a.plist"), scratch_ / "res/HD/config/a.plist");
    }

    std::string loopbackUrl(const std::string& path) const { return loopback_.url(path); }
    std::string silentUrl() const { return silent_.url("/version1_0.txt"); }

    // Routes are registered before start(). The handlers run on the server's threads and read the
    // served files at request time, so they see what a test replaced after SetUp.
    void serveMisbehaviour() {
        httplib::Server& s = loopback_.server();
        s.Get("/version1_0.txt", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(readWhole(fs::path(root()) / "version1_0.txt"), "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        // Announces the whole package, sends half and hangs up.
        s.Get("/cut.zip", [this](const httplib::Request&, httplib::Response& response) {
            // The provider is called after this handler has returned, so it shares ownership of
            // the bytes.
            auto body = std::make_shared<std::string>(readWhole(package()));
            response.set_content_provider(body->size(), "application/zip",
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              // For a body of 300,000 bytes the first call sends
                                              // 150,000. The next comes with offset 150,000, which
                                              // is not below the half, and returning false drops
                                              // the connection short of the announced length.
                                              if (offset >= body->size() / 2) return false;
                                              return sink.write(body->data(), body->size() / 2);
                                          });
        });
        // Sends a little, then nothing more until the test ends.
        s.Get("/stall.zip", [this](const httplib::Request&, httplib::Response& response) {
            auto body = std::make_shared<std::string>(readWhole(package()));
            response.set_content_provider(body->size(), "application/zip",
                                          [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                              // The first call sends 1000 bytes, enough for
                                              // progress to be reported; the next call has offset
                                              // 1000 and falls into the wait below.
                                              if (offset == 0) return sink.write(body->data(), 1000);
                                              while (!released_)
                                                  std::this_thread::sleep_for(5ms);
                                              return false;
                                          });
        });
        loopback_.start();
    }

    SigningKey key_ = *SigningKey::generate();
    ResourceUpdater::Settings settings_;
    Harness harness_;
    // Declared before store_ and server_, whose initialisers build their paths from it.
    ScratchDir scratch_{"updater"};
    SettingsStore store_{scratch_ / "settings.sqlite"};
    update_server::UpdateServer server_{{.root = root()}};
    testing_net::LoopbackServer loopback_;
    testing_net::SilentServer silent_;
    // Atomic because the test thread sets it while a server thread polls it.
    std::atomic<bool> released_{false};
    Outcome outcome_;
    std::unique_ptr<ResourceUpdater> updater_;
};

TEST_F(ResourceUpdaterTest, InstallsTheOfferedVersionAndOnlyThenRecordsIt) {
    std::vector<std::string> seenDuringDownload;
    // The hook below opens the settings file at every report, so the wider limit leaves room for a
    // slow machine.
    settings_.stallTimeout = 5s;
    outcome_.onProgressSeen = [&] {
        // A second store is opened on the file to see what is on disk, which store_ in memory
        // would not prove.
        seenDuringDownload.push_back(SettingsStore(scratch_ / "settings.sqlite").getString(kVersionKey) +
                                     "," +
                                     (fs::exists(downloads() / "HD/new/b.bin") ? "installed" : "absent"));
    };
    Outcome* outcome = &run();
    ASSERT_TRUE(outcome->succeeded) << (outcome->error ? updateErrorName(*outcome->error) : "no outcome");
    EXPECT_FALSE(outcome->error);

    EXPECT_EQ(store_.getString(kVersionKey), "1");
    EXPECT_EQ(SettingsStore(scratch_ / "settings.sqlite").getString(kVersionKey), "1");  // flushed
    EXPECT_EQ(readWhole(downloads() / "HD/config/a.plist"), "downloaded a");
    EXPECT_EQ(readWhole(downloads() / "HD/new/b.bin"), noise(300'000));
    EXPECT_EQ(readWhole(downloads() / "HD/old.txt"), "from an earlier update");
    EXPECT_FALSE(fs::exists(fs::path(storage()) / ".update"));
    // The packaged file is untouched; the downloaded one now resolves first.
    EXPECT_EQ(readWhole(scratch_ / "res/HD/config/a.plist"), "packaged a");
    EXPECT_EQ(files().fullPathFor("config/a.plist"), (downloads() / "HD/config/a.plist").string());

    ASSERT_FALSE(outcome->progress.empty());
    // Equal neighbours pass, so 10, 10, 100 is accepted; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(outcome->progress.begin(), outcome->progress.end()));
    EXPECT_EQ(outcome->progress.back(), 100);
    // The hook also ran for the final 100, so even a complete download must not yet have installed
    // a file or recorded the version.
    for (const std::string& seen : seenDuringDownload)
        EXPECT_EQ(seen, "0,absent");
}

TEST_F(ResourceUpdaterTest, TheNewestVersionReportsNoNewVersion) {
    store_.setString(kVersionKey, "1");
    // The URLs carry the installed version, so they have to move along with the stored one.
    settings_.versionFileUrl = server_.baseUrl() + "version1_1.txt";
    settings_.packageUrl = server_.baseUrl() + "update1_1.zip";
    Outcome& outcome = run();
    EXPECT_EQ(outcome.error, UpdateError::NoNewVersion);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(outcome.progress.empty());
    EXPECT_EQ(store_.getString(kVersionKey), "1");
}

TEST_F(ResourceUpdaterTest, AVersionFileForAnotherVersionIsRefused) {
    // Installed 1 and handed the 0 -> 1 file (signed for "from 0"): it answers for another version.
    store_.setString(kVersionKey, "1");
    Outcome& outcome = run();
    // The signature itself is good here, so the error must be about the version file and not about
    // the signature.
    EXPECT_EQ(outcome.error, UpdateError::VersionFile);
    EXPECT_EQ(store_.getString(kVersionKey), "1");
}

TEST_F(ResourceUpdaterTest, AMissingOrJunkInstalledVersionCountsAsZero) {
    // The last value is all digits and still counts as junk, so being numeric is not enough to be
    // accepted.
    for (const char* stored : {"", "not a version", "1234567890"}) {
        store_.setString(kVersionKey, stored);
        ResourceUpdater updater(settings_);
        EXPECT_EQ(updater.installedVersion(), "0") << stored;
    }
}

TEST_F(ResourceUpdaterTest, ASecondStartWhileRunningIsBusyAndTheFirstGoesOn) {
    settings_.stallTimeout = 5s;
    bool askedAgain = false;
    outcome_.onProgressSeen = [&] {
        // Progress comes more than once, and the second update() should be tried a single time.
        if (askedAgain) return;
        askedAgain = true;
        updater_->update();
        EXPECT_EQ(outcome_.error, UpdateError::Busy);
        // The refusal arrives through the same listener before update() returns. Left in place, it
        // would make ended() true and stop run() before the first update finished.
        outcome_.error.reset();
    };
    Outcome& outcome = run();
    EXPECT_TRUE(askedAgain);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(store_.getString(kVersionKey), "1");
}

TEST_F(ResourceUpdaterTest, AnUpdateCutOffByAnEmptiedSchedulerCanStartAgain) {
    settings_.packageUrl = loopbackUrl("/stall.zip");
    settings_.stallTimeout = 10s;
    start();
    // The first progress report shows that the download is under way and will stay open, as the
    // server sends nothing further.
    pumpUntil([this] { return !outcome_.progress.empty(); }, 10s);
    ASSERT_FALSE(outcome_.progress.empty());
    Scheduler::instance().reset();  // what a director purge does
    updater_->update();
    // No end is expected, so this normally uses its full 300 ms; a refusal as Busy would show up
    // as an error.
    pumpUntil([this] { return outcome_.ended(); }, 300ms);
    EXPECT_NE(outcome_.error, UpdateError::Busy);
    EXPECT_TRUE(updater_->isRunning());
}

TEST_F(ResourceUpdaterTest, DestroyedMidDownloadItCallsNothingAndChangesNothing) {
    settings_.packageUrl = loopbackUrl("/stall.zip");
    settings_.stallTimeout = 10s;
    // The listener may end the updater from inside its own callback.
    outcome_.onProgressSeen = [this] { updater_.reset(); };
    start();
    pumpUntil([this] { return !updater_; }, 10s);
    ASSERT_FALSE(updater_);
    // The condition is never true: the engine is stepped for 50 ms to give a late callback the
    // chance to appear.
    pumpUntil([] { return false; }, 50ms);
    EXPECT_FALSE(outcome_.ended());
    EXPECT_EQ(outcome_.progress.size(), 1u);
    expectNothingChanged();
}

TEST_F(ResourceUpdaterTest, AFolderWhereAFileWouldGoStopsTheInstallBeforeAnyMove) {
    // The download and its checks succeed; the obstacle is met only when b.bin is to be put in
    // place.
    fs::create_directories(downloads() / "HD/new/b.bin");
    Outcome& outcome = run();
    EXPECT_EQ(outcome.error, UpdateError::Storage);
    EXPECT_EQ(store_.getString(kVersionKey), "0");
    EXPECT_FALSE(fs::exists(downloads() / "HD/config/a.plist"));  // the package's other file stayed out too
    EXPECT_TRUE(fs::is_directory(downloads() / "HD/new/b.bin"));
    EXPECT_FALSE(fs::exists(fs::path(storage()) / ".update"));
}

TEST_F(ResourceUpdaterTest, UpdatesOverHttpsFromAServerTrustedThroughItsOwnCa) {
    HttpsFolderServer https(root(), scratch_ / "cert.pem", scratch_ / "cert-key.pem");
    ASSERT_TRUE(https.ready());
    settings_.versionFileUrl = https.url("version1_0.txt");
    settings_.packageUrl = https.url("update1_0.zip");
    // The server's own certificate is the trust root. The next test differs only in leaving this
    // out, and there the connection is refused.
    settings_.caFile = scratch_ / "cert.pem";
    Outcome& outcome = run();
    EXPECT_TRUE(outcome.succeeded) << (outcome.error ? updateErrorName(*outcome.error) : "no outcome");
    EXPECT_EQ(store_.getString(kVersionKey), "1");
}

TEST_F(ResourceUpdaterTest, AnHttpsServerWhoseCertificateIsNotTrustedIsRefused) {
    HttpsFolderServer https(root(), scratch_ / "cert.pem", scratch_ / "cert-key.pem");
    ASSERT_TRUE(https.ready());
    settings_.versionFileUrl = https.url("version1_0.txt");
    settings_.packageUrl = https.url("update1_0.zip");
    Outcome& outcome = run();
    EXPECT_EQ(outcome.error, UpdateError::Network);
    expectNothingChanged();
}

// The key the build was configured with is the one an updater given none trusts: a setting
// that never reached the compiler would leave a publisher's build unable to install anything.
TEST(ResourceUpdaterBuildKey, IsTheConfiguredOne) {
    EXPECT_EQ(ResourceUpdater::buildPublicKey(), ZEPHRAK_CONFIGURED_UPDATE_KEY);
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
struct FailureCase {
    const char* label;
    // Works on the fixture from outside the class, which is why the fixture's members are public.
    std::function<void(ResourceUpdaterTest&)> spoil;
    UpdateError expected;
};

class UpdateFailure : public ResourceUpdaterTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(UpdateFailure, EndsInOnErrorAndLeavesTheInstallAsItWas) {
    // Runs after SetUp and before the updater exists, so it can change both the settings and the
    // served files. A failed ASSERT inside it leaves only the lambda, not this test.
    GetParam().spoil(*this);
    Outcome& outcome = run();
    ASSERT_TRUE(outcome.error) << "the update did not end";
    EXPECT_EQ(*outcome.error, GetParam().expected) << updateErrorName(*outcome.error);
    EXPECT_FALSE(outcome.succeeded);
    expectNothingChanged();
}

// Accompanies each bad entry, so unpacking that keeps the good files and skips the bad one would
// be caught as a changed install.
ZipEntry goodEntry() {
    return {"HD/config/a.plist", "downloaded a"};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFailure,
    testing::Values(
        FailureCase{
            "AnotherKeySigned",
            [](ResourceUpdaterTest& f) { f.signVersionFile(f.servedManifest(), *SigningKey::generate()); },
            UpdateError::Signature},
        FailureCase{"NoKeyInTheBuild", [](ResourceUpdaterTest& f) { f.settings_.publicKey = "none"; },
                    UpdateError::Signature},
        // The build's key then, which is none by default and never the test's own.
        FailureCase{"NoKeyGiven", [](ResourceUpdaterTest& f) { f.settings_.publicKey.clear(); },
                    UpdateError::Signature},
        FailureCase{"PackageLongerThanSigned",
                    [](ResourceUpdaterTest& f) {
                        UpdateManifest manifest = f.servedManifest();
                        // Signed again with the right key, so the signature passes and only the
                        // length can be at fault.
                        manifest.size -= 1;
                        f.signVersionFile(manifest, f.key_);
                    },
                    UpdateError::Package},
        FailureCase{"PackageShorterThanSigned",
                    [](ResourceUpdaterTest& f) {
                        UpdateManifest manifest = f.servedManifest();
                        manifest.size += 1;
                        f.signVersionFile(manifest, f.key_);
                    },
                    UpdateError::Package},
        FailureCase{"HashMismatch",
                    [](ResourceUpdaterTest& f) {
                        UpdateManifest manifest = f.servedManifest();
                        // Always changes the digit: 0 becomes 1 and anything else, such as a,
                        // becomes 0. The text stays valid hex of the same length.
                        manifest.sha256[0] = manifest.sha256[0] == '0' ? '1' : '0';
                        f.signVersionFile(manifest, f.key_);
                    },
                    UpdateError::Package},
        FailureCase{"ParentFolderEntry",
                    [](ResourceUpdaterTest& f) {
                        f.servePackage({goodEntry(), {"../evil", "x"}});
                    },
                    UpdateError::Archive},
        FailureCase{"AbsoluteEntry",
                    [](ResourceUpdaterTest& f) {
                        f.servePackage({goodEntry(), {"/abs", "x"}});
                    },
                    UpdateError::Archive},
        FailureCase{"ClimbingEntry",
                    [](ResourceUpdaterTest& f) {
                        // Goes one folder down, back to the start and then one above it, so
                        // looking only at how the path begins would not catch it.
                        f.servePackage({goodEntry(), {"a/../../b", "x"}});
                    },
                    UpdateError::Archive},
        FailureCase{"SymlinkEntry",
                    [](ResourceUpdaterTest& f) {
                        // The octal mode marks a symbolic link with permissions 0777. It comes
                        // first so that the good entry, HD/config/a.plist, would be written
                        // through the link and out of the folder.
                        f.servePackage({{"HD/config", "../../../..", 0120777}, goodEntry()});
                    },
                    UpdateError::Archive},
        FailureCase{"TruncatedZip",
                    [](ResourceUpdaterTest& f) {
                        // A zip keeps its directory at the end, so half a file has lost it. The
                        // version files are made again for the short package, which gets it past
                        // the size and hash checks to the archive reader.
                        std::string whole = readWhole(f.package());
                        writeFile(f.package(), whole.substr(0, whole.size() / 2));
                        std::string why;
                        ASSERT_TRUE(update_server::writeVersionFiles(f.root(), "0", "1", f.key_, why)) << why;
                    },
                    UpdateError::Archive},
        FailureCase{"PackageNotFound", [](ResourceUpdaterTest& f) { fs::remove(f.package()); },
                    UpdateError::Network},
        FailureCase{"VersionFileNotFound",
                    [](ResourceUpdaterTest& f) { fs::remove(fs::path(f.root()) / "version1_0.txt"); },
                    UpdateError::Network},
        FailureCase{"GarbageVersionFile",
                    [](ResourceUpdaterTest& f) {
                        writeFile(fs::path(f.root()) / "version1_0.txt",
                                  "<html><body>Welcome!</body></html>");
                    },
                    UpdateError::VersionFile},
        FailureCase{"ServerError",
                    [](ResourceUpdaterTest& f) { f.settings_.versionFileUrl = f.loopbackUrl("/broken"); },
                    UpdateError::Network},
        FailureCase{"PackageServerError",
                    [](ResourceUpdaterTest& f) {
                        // The version file here is the good one, so the update reaches the package
                        // request before it meets the 500.
                        f.settings_.versionFileUrl = f.loopbackUrl("/version1_0.txt");
                        f.settings_.packageUrl = f.loopbackUrl("/broken");
                    },
                    UpdateError::Network},
        FailureCase{"DownloadCutInTheMiddle",
                    [](ResourceUpdaterTest& f) { f.settings_.packageUrl = f.loopbackUrl("/cut.zip"); },
                    UpdateError::Network},
        // Only the stall check can end these within the run's bound: the overall time-out is long.
        FailureCase{"DownloadStalls",
                    [](ResourceUpdaterTest& f) {
                        f.settings_.packageUrl = f.loopbackUrl("/stall.zip");
                        f.settings_.timeout = 60s;
                    },
                    UpdateError::Network},
        FailureCase{"ServerNeverAnswers",
                    [](ResourceUpdaterTest& f) {
                        // The kernel accepts the connection, so the connect time-out does not
                        // apply; what has to end the update is the wait for an answer.
                        f.settings_.versionFileUrl = f.silentUrl();
                        f.settings_.timeout = 500ms;
                    },
                    UpdateError::Network},
        FailureCase{"NobodyListens",
                    [](ResourceUpdaterTest& f) {
                        f.settings_.versionFileUrl =
                            "http://127.0.0.1:" + std::to_string(testing_net::closedPort()) +
                            "/version1_0.txt";
                    },
                    UpdateError::Network},
        FailureCase{"InstallingOverThePackagedResources",
                    [](ResourceUpdaterTest& f) {
                        // Points the install at the packaged resources, which must be refused;
                        // expectNothingChanged also lists that folder and would show a written
                        // file.
                        f.settings_.installDir = FileUtils::instance().resourceRoot() + "/HD";
                    },
                    UpdateError::Storage}),
    [](const testing::TestParamInfo<FailureCase>& c) { return std::string(c.param.label); });

}  // namespace
}  // namespace engine
