#pragma once
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace update_server {

// The reference update server: serves one folder under "/update/<app>/".
//   POST status.aspx       the form fields veison, market and platform; answers the JSON
//                          of status-<market>.json, else of status.json, read afresh each time
//   GET  version1_<v>.txt  the signed version file for installed version v
//   GET  update1_<v>.zip   the package that upgrades version v
// Anything else is a 404. Only the status answer is dynamic: the other two are static files
// that any HTTP server or CDN can serve from the same folder.
class UpdateServer {
public:
    struct Settings {
        std::string root;
        std::string app = "com.quarlo.zephrak";
        bool logRequests = false;  // one line on stderr per request
    };

    explicit UpdateServer(Settings settings);
    ~UpdateServer();  // stops a server started with start()
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Listens on host:port (0: a free port); the port, or -1 when it cannot.
    int bind(const std::string& host, int port);
    // Answers on the calling thread until stop(); or on a thread of its own.
    void listen();
    void start();
    void stop();

    int port() const { return port_; }
    // "http://host:port/update/<app>/"
    std::string baseUrl() const;

private:
    void route();

    Settings settings_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string host_;
    int port_ = -1;
};

}  // namespace update_server
