// update-server: the reference server for the game's status check and resource updates,
// and the publisher's commands that make its signing key and its packages.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "tools/update-server/Publisher.h"
#include "tools/update-server/UpdateServer.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  update-server serve --root DIR [--host 127.0.0.1] [--port 8080] [--app com.quarlo.zephrak]\n"
    "  update-server make-key --out KEY.pem\n"
    "  update-server public-key --key KEY.pem\n"
    "  update-server make-package --key KEY.pem --from V --to N --input DIR --root DIR\n";

int usage(const char* problem) {
    std::fprintf(stderr, "update-server: %s\n%s", problem, kUsage);
    return 2;
}

// "--name value" pairs after the command; false on a stray word or a missing value.
bool readOptions(int argc, char** argv, std::map<std::string, std::string>& options) {
    for (int i = 2; i < argc; i += 2) {
        std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) return false;
        options[name.substr(2)] = argv[i + 1];
    }
    return true;
}

std::optional<update_server::SigningKey> loadKey(const std::string& path) {
    auto key = update_server::SigningKey::load(path);
    if (!key) std::fprintf(stderr, "update-server: %s is not an Ed25519 private key (PEM)\n", path.c_str());
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("no command");
    std::string command = argv[1];
    std::map<std::string, std::string> options;
    if (!readOptions(argc, argv, options)) return usage("options are --name value pairs");
    auto need = [&](const char* name) { return options.count(name) ? options[name] : std::string(); };

    if (command == "serve") {
        if (need("root").empty()) return usage("serve needs --root");
        update_server::UpdateServer::Settings settings;
        settings.root = need("root");
        if (!need("app").empty()) settings.app = need("app");
        settings.logRequests = true;
        update_server::UpdateServer server(settings);
        std::string host = need("host").empty() ? "127.0.0.1" : need("host");
        int port = need("port").empty() ? 8080 : std::atoi(need("port").c_str());
        if (server.bind(host, port) < 0) {
            std::fprintf(stderr, "update-server: cannot listen on %s:%d\n", host.c_str(), port);
            return 1;
        }
        std::printf("serving %s at %s\n", settings.root.c_str(), server.baseUrl().c_str());
        std::fflush(stdout);
        server.listen();
        return 0;
    }
    if (command == "make-key") {
        if (need("out").empty()) return usage("make-key needs --out");
        auto key = update_server::SigningKey::generate();
        if (!key || !key->save(need("out"))) {
            std::fprintf(stderr, "update-server: cannot write %s\n", need("out").c_str());
            return 1;
        }
        std::printf("%s\n", key->publicKeyHex().c_str());
        return 0;
    }
    if (command == "public-key") {
        auto key = loadKey(need("key"));
        if (!key) return 1;
        std::printf("%s\n", key->publicKeyHex().c_str());
        return 0;
    }
    if (command == "make-package") {
        for (const char* name : {"key", "from", "to", "input", "root"})
            if (need(name).empty())
                return usage("make-package needs --key, --from, --to, --input and --root");
        auto key = loadKey(need("key"));
        if (!key) return 1;
        std::string why;
        if (!update_server::makePackage(need("input"), need("root"), need("from"), need("to"), *key, why)) {
            std::fprintf(stderr, "update-server: %s\n", why.c_str());
            return 1;
        }
        std::printf("wrote %s and %s (and %s) under %s\n",
                    update_server::packageFileName(need("from")).c_str(),
                    update_server::versionFileName(need("from")).c_str(),
                    update_server::versionFileName(need("to")).c_str(), need("root").c_str());
        return 0;
    }
    return usage("unknown command");
}
