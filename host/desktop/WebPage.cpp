/*
 * Opens a web page by checking its address, then handing xdg-open and the address to the launcher
 * the caller supplies. launchDetached fits that role: it looks the program up on PATH, forks twice
 * and learns from the child's exit status whether the second fork worked. Failures are logged and
 * come back as false.
 */
#include "host/desktop/WebPage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"

namespace host {

bool isWebUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) continue;
        // Unsigned, so that UTF-8 bytes from 0x80 up can't turn negative and be taken for control
        // characters.
        for (unsigned char c : url)
            if (c <= ' ' || c == 0x7f) return false;
        return true;
    }
    return false;
}

std::string findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos) return {};
    std::istringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + program;
        std::error_code error;
        // Directories usually carry the execute bit as well, so access alone would accept one.
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return dir;
    }
    return {};
}

bool launchDetached(const std::vector<std::string>& command) {
    if (command.empty()) return false;
    // Looked up before forking, because a failed execvp happens in the grandchild, whose exit code
    // 127 is not collected here.
    if (findProgram(command[0]).empty()) {
        engine::Log::info(command[0] + " is not installed");
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    // The child only forks the program and leaves; the program is then nobody's child to
    // wait for, and the game waits for nothing but the child's quick exit.
    const pid_t child = ::fork();
    if (child < 0) {
        engine::Log::warn("cannot start " + command[0]);
        return false;
    }
    if (child == 0) {
        const pid_t program = ::fork();
        if (program == 0) {
            ::setsid();
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(program < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // True means the second fork worked; it says nothing about execvp.
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!started) engine::Log::warn("cannot start " + command[0]);
    return started;
}

bool openWebPage(const std::string& what, const std::string& url, const ProgramLauncher& launch) {
    if (!isWebUrl(url)) {
        engine::Log::warn("the " + what + " is not a web address: \"" + url + "\"");
        return false;
    }
    // An empty launch counts as a failure, since calling an empty std::function would throw.
    if (!launch || !launch({"xdg-open", url})) {
        engine::Log::info("the " + what + " could not be opened; it is at " + url);
        return false;
    }
    engine::Log::info("opening the " + what + ": " + url);
    return true;
}

}  // namespace host
