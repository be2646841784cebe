/*
 * Starts the program by fork and exec, polls it with waitpid and ends it by signal. The
 * constructor returns in the parent at once, without waiting for the program to be up. Once the
 * child is reaped, pid_ is -1 and status_ keeps how it ended, so a second stop() signals nothing
 * and gives the same exit code.
 */
#include "tests/host/RunningProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/assets/FileUtils.h"

namespace host {

RunningProgram::RunningProgram(const std::string& dir, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment)
    : dir_(dir) {
    pid_ = fork();
    if (pid_ != 0) return;
    if (chdir(dir.c_str()) != 0) _exit(127);
    dup2(open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    dup2(open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    // Drops what fork copied from the test process, and the two files' first descriptors, up to
    // 255.
    for (int fd = 3; fd < 256; ++fd)
        close(fd);
    for (const std::string& change : environment) {
        if (change.starts_with("-")) {
            unsetenv(change.c_str() + 1);
        } else if (auto eq = change.find('='); eq != std::string::npos) {
            setenv(change.substr(0, eq).c_str(), change.c_str() + eq + 1, 1);
        }
    }
    std::vector<char*> argv{const_cast<char*>(ZEPHRAK_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the test process's exit handlers and its copied,
    // unflushed output.
    _exit(127);
}

RunningProgram::~RunningProgram() {
    stop();
}

bool RunningProgram::running() {
    if (pid_ <= 0) return false;
    // With WNOHANG, 0 means not ended yet; a reaped id may be reused by another process, so it is
    // forgotten.
    if (waitpid(pid_, &status_, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
}

Finished RunningProgram::stop() {
    if (running()) {
        kill(pid_, SIGTERM);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
    }
    Finished finished;
    // A run ended by a signal did not exit normally and keeps -1.
    if (WIFEXITED(status_)) finished.exitCode = WEXITSTATUS(status_);
    finished.out = engine::FileUtils::readFile(dir_ + "/out.txt").value_or("");
    finished.err = engine::FileUtils::readFile(dir_ + "/err.txt").value_or("");
    return finished;
}

}  // namespace host
