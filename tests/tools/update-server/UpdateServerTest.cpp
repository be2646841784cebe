#include "tools/update-server/UpdateServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/net/UpdateManifest.h"
#include "engine/net/UpdatePackage.h"
#include "tests/engine/net/FolderFiles.h"
#include "tests/support/ScratchDir.h"
#include "tools/update-server/Publisher.h"

namespace update_server {
namespace {

namespace fs = std::filesystem;
using engine::testing_files::readWhole;
using engine::testing_files::writeFile;

const std::string kPrefix = "/update/com.quarlo.zephrak/";

class UpdateServerTest : public testing::Test {
protected:
    void SetUp() override {
        writeFile(dir_ / "status.json", R"({"status":false,"update":true})");
        writeFile(dir_ / "status-360.json", R"({"status":true,"update":false})");
        writeFile(dir_ / "version1_3.txt", "a version file");
        writeFile(dir_ / "update1_3.zip", "a package");
        writeFile(dir_ / "secret.txt", "not served");
        ASSERT_GT(server_.bind("127.0.0.1", 0), 0);
        server_.start();
        client_.emplace("127.0.0.1", server_.port());
    }
    httplib::Result status(const std::string& body) {
        return client_->Post((kPrefix + "status.aspx").c_str(), body, "application/x-www-form-urlencoded");
    }

    engine::ScratchDir dir_{"update-server"};
    UpdateServer server_{{.root = dir_.path()}};
    std::optional<httplib::Client> client_;  // made once the server has its port
};

TEST_F(UpdateServerTest, StatusAnswersTheMarketsJsonElseTheDefault) {
    auto answer = status("veison=1&market=360&platform=android");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"status":true,"update":false})");
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");

    for (const char* market : {"other", "..%2Fsecret", "a%2Fb"}) {
        answer = status(std::string("veison=1&market=") + market + "&platform=android");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, R"({"status":false,"update":true})") << market;
    }
}

TEST_F(UpdateServerTest, StatusNeedsTheThreeFormFields) {
    for (const char* body :
         {"market=360&platform=android", "veison=1&platform=android", "veison=1&market=360", ""}) {
        auto answer = status(body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << body;
    }
    auto get = client_->Get((kPrefix + "status.aspx").c_str());
    ASSERT_TRUE(get);
    EXPECT_NE(get->status, 200);
}

TEST_F(UpdateServerTest, ServesVersionFilesAndPackagesAndNothingElse) {
    auto version = client_->Get((kPrefix + "version1_3.txt").c_str());
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(version->body, "a version file");
    auto package = client_->Get((kPrefix + "update1_3.zip").c_str());
    ASSERT_TRUE(package);
    EXPECT_EQ(package->body, "a package");
    EXPECT_EQ(package->get_header_value("Content-Type"), "application/zip");

    for (std::string path :
         {kPrefix + "version1_4.txt", kPrefix + "secret.txt", kPrefix + "status.json",
          kPrefix + "version1_x.txt", kPrefix + "update1_..%2Fsecret.zip",
          std::string("/update/com-quarlo-zephrak/version1_3.txt"), std::string("/version1_3.txt")}) {
        auto answer = client_->Get(path.c_str());
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
}

TEST(MakePackage, WritesASignedPackageTheEngineAccepts) {
    engine::ScratchDir dir("publisher");
    writeFile(dir / "in/HD/config/Store.plist", "<plist/>");
    writeFile(dir / "in/HD/b.png", "png");
    SigningKey key = *SigningKey::generate();
    ASSERT_TRUE(key.save(dir / "key.pem"));
    EXPECT_EQ(fs::status(dir / "key.pem").permissions() & fs::perms::group_read, fs::perms::none);
    std::optional<SigningKey> loaded = SigningKey::load(dir / "key.pem");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->publicKeyHex(), key.publicKeyHex());

    std::string why;
    ASSERT_TRUE(makePackage(dir / "in", dir / "served", "3", "4", *loaded, why)) << why;
    engine::ManifestReading offer =
        engine::readUpdateManifest(readWhole(dir / "served/version1_3.txt"), key.publicKeyHex());
    ASSERT_EQ(offer.problem, engine::ManifestProblem::None) << offer.why;
    EXPECT_EQ(offer.manifest.from, "3");
    EXPECT_EQ(offer.manifest.version, "4");
    EXPECT_EQ(offer.manifest.size, fs::file_size(dir / "served/update1_3.zip"));
    EXPECT_EQ(offer.manifest.sha256, engine::sha256OfFile(dir / "served/update1_3.zip"));
    engine::ManifestReading newest =
        engine::readUpdateManifest(readWhole(dir / "served/version1_4.txt"), key.publicKeyHex());
    ASSERT_EQ(newest.problem, engine::ManifestProblem::None) << newest.why;
    EXPECT_FALSE(newest.manifest.offersUpdate());

    engine::UnpackResult unpacked = engine::unpackPackage(dir / "served/update1_3.zip", dir / "out");
    ASSERT_EQ(unpacked.problem, engine::UnpackProblem::None) << unpacked.why;
    EXPECT_EQ(unpacked.files, (std::vector<std::string>{"HD/b.png", "HD/config/Store.plist"}));

    // The same folder makes the same package.
    std::string first = readWhole(dir / "served/update1_3.zip");
    ASSERT_TRUE(makePackage(dir / "in", dir / "served", "3", "4", key, why)) << why;
    EXPECT_EQ(readWhole(dir / "served/update1_3.zip"), first);
}

TEST(MakePackage, RefusesLinksBadVersionsAndEmptyFolders) {
    engine::ScratchDir dir("publisher");
    SigningKey key = *SigningKey::generate();
    std::string why;
    writeFile(dir / "in/HD/a.txt", "a");
    EXPECT_FALSE(makePackage(dir / "in", dir / "served", "4", "4", key, why));
    EXPECT_FALSE(makePackage(dir / "in", dir / "served", "5", "4", key, why));
    EXPECT_FALSE(makePackage(dir / "in", dir / "served", "x", "4", key, why));
    EXPECT_FALSE(makePackage(dir / "in", dir / "served", "1.10", "1.9", key, why)) << "1.10 is the newer";
    EXPECT_FALSE(makePackage(dir / "in", dir / "served", "1", "1.0", key, why)) << "the same version";
    EXPECT_FALSE(makePackage(dir / "in", dir / "served", "1.", "2", key, why));
    fs::create_directories(dir / "empty");
    EXPECT_FALSE(makePackage(dir / "empty", dir / "served", "1", "2", key, why));
    fs::create_symlink("/etc/passwd", dir / "in/HD/link");
    EXPECT_FALSE(makePackage(dir / "in", dir / "served", "1", "2", key, why));
    EXPECT_NE(why.find("HD/link"), std::string::npos) << why;
}

TEST(SigningKeyLoad, RefusesWhatIsNotAnEd25519Key) {
    engine::ScratchDir dir("publisher");
    writeFile(dir / "junk.pem", "-----BEGIN PRIVATE KEY-----\nnope\n-----END PRIVATE KEY-----\n");
    EXPECT_FALSE(SigningKey::load(dir / "junk.pem"));
    EXPECT_FALSE(SigningKey::load(dir / "missing.pem"));
}

}  // namespace
}  // namespace update_server
