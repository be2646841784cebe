/*
 * Builds each update address from a base looked up anew on every call, so a server set mid-run
 * applies to the next URL asked for.
 */
#include "data/UpdateEndpoints.h"

#include "data/BuildSettings.h"
#include "data/SharedState.h"

namespace update_endpoints {
namespace {

constexpr const char* kAppFolder = "/update/com.quarlo.zephrak/";

// What this run was told; empty texts mean the build's.
struct Chosen {
    std::string server;
    std::string publicKey;
};

Chosen& chosen() {
    static Chosen values;
    return values;
}

void forget() {
    chosen() = Chosen{};
}

}  // namespace

std::string server() {
    // A copy, so the trimming leaves the stored text alone: a base ending in "//" loses both
    // slashes, as kAppFolder brings its own.
    std::string base = chosen().server.empty() ? build_settings::updateServer() : chosen().server;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

void setServer(const std::string& baseUrl) {
    // Registered on every call because resetAll() empties its list; onReset() drops repeats, so
    // using both setters still runs forget() once.
    shared_state::onReset(&forget);
    chosen().server = baseUrl;
}

std::string statusUrl() {
    return server() + kAppFolder + "status.aspx";
}

std::string versionFileUrl(const std::string& version) {
    return server() + kAppFolder + "version1_" + version + ".txt";
}

std::string packageUrl(const std::string& version) {
    return server() + kAppFolder + "update1_" + version + ".zip";
}

std::string publicKey() {
    return chosen().publicKey;
}

void setPublicKey(const std::string& hex) {
    shared_state::onReset(&forget);
    chosen().publicKey = hex;
}

}  // namespace update_endpoints
