#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace engine {

// What a piece of code did in a folder it may read but not write, run in a child process:
// as the user nobody when the tests run as root (whom no permission stops), in the folder
// made read-only otherwise. The folder and everything above it must be readable by all.
struct ReadOnlyRun {
    bool ran = false;    // the child could be set up and finished
    std::string output;  // what it wrote to stderr (the engine's log) and to `report`
};

// `body` writes what the test should check to the stream it is given (one fact a line).
inline ReadOnlyRun runInReadOnlyFolder(const std::string& folder, const std::function<void(FILE*)>& body) {
    ReadOnlyRun run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    bool root = geteuid() == 0;
    if (!root) chmod(folder.c_str(), 0555);
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        dup2(channel[1], STDERR_FILENO);
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        FILE* report = fdopen(channel[1], "w");
        body(report);
        fflush(report);
        _exit(0);
    }
    close(channel[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    run.ran =
        child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!root) chmod(folder.c_str(), 0755);
    return run;
}

}  // namespace engine
