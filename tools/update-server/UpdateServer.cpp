#include "tools/update-server/UpdateServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/net/UpdateManifest.h"

namespace update_server {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return out.str();
}

// A market name that may become part of a file name.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// "version1_<v>.txt" or "update1_<v>.zip" with a version text v; the content type, or empty.
std::string servedType(const std::string& name) {
    auto versionBetween = [&](const std::string& prefix, const std::string& suffix) {
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;
        return engine::isVersionText(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    };
    if (versionBetween("version1_", ".txt")) return "text/plain";
    if (versionBetween("update1_", ".zip")) return "application/zip";
    return {};
}

// The routes are regular expressions: the app name's dots must match only dots.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '-') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

UpdateServer::UpdateServer(Settings settings)
    : settings_(std::move(settings)), server_(std::make_unique<httplib::Server>()) {
    route();
}

UpdateServer::~UpdateServer() {
    stop();
}

void UpdateServer::route() {
    const std::string prefix = escaped("/update/" + settings_.app + "/");
    server_->Post(
        prefix + "status.aspx", [this](const httplib::Request& request, httplib::Response& response) {
            // The game sends "veison" (sic), market and platform as a form.
            for (const char* field : {"veison", "market", "platform"}) {
                if (!request.has_param(field)) {
                    response.status = 400;
                    response.set_content(std::string("missing form field ") + field + "\n", "text/plain");
                    return;
                }
            }
            std::string market = request.get_param_value("market");
            std::optional<std::string> answer;
            if (isPlainName(market))
                answer = readFile(fs::path(settings_.root) / ("status-" + market + ".json"));
            if (!answer) answer = readFile(fs::path(settings_.root) / "status.json");
            if (!answer) {
                response.status = 404;
                return;
            }
            response.set_content(*answer, "application/json");
        });
    server_->Get(prefix + "([^/]+)", [this](const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1];
        std::string type = servedType(name);
        std::optional<std::string> body;
        if (!type.empty()) body = readFile(fs::path(settings_.root) / name);
        if (!body) {
            response.status = 404;
            return;
        }
        response.set_content(std::move(*body), type.c_str());
    });
    if (settings_.logRequests) {
        server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::fprintf(stderr, "%s %s -> %d\n", request.method.c_str(), request.path.c_str(),
                         response.status);
        });
    }
}

int UpdateServer::bind(const std::string& host, int port) {
    host_ = host;
    if (port == 0) {
        port_ = server_->bind_to_any_port(host);
    } else {
        port_ = server_->bind_to_port(host, port) ? port : -1;
    }
    return port_;
}

void UpdateServer::listen() {
    server_->listen_after_bind();
}

void UpdateServer::start() {
    thread_ = std::thread([this] { listen(); });
}

void UpdateServer::stop() {
    if (!thread_.joinable()) return;
    // stop() does nothing until the accept loop runs, so wait for it first.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    thread_.join();
}

std::string UpdateServer::baseUrl() const {
    return "http://" + host_ + ":" + std::to_string(port_) + "/update/" + settings_.app + "/";
}

}  // namespace update_server
