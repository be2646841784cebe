#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/host/RunProgram.h"

namespace host {

// The `zephrak` program started in the background, for a test that acts on it while it runs
// (a window it opens, the focus it loses). It prints into out.txt and err.txt in its
// directory; it is stopped with the object at the latest.
class RunningProgram {
public:
    // `environment`: "VAR=value" sets one, "-VAR" unsets one.
    RunningProgram(const std::string& dir, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Whether it has not ended yet.
    bool running();
    // Asks it to end as a desktop does (SIGTERM, which SDL turns into a quit), gives it a few
    // seconds and kills it after them; then how it ended. A killed run has exit code -1.
    Finished stop();

private:
    std::string dir_;
    pid_t pid_ = -1;
    int status_ = -1;  // as waitpid gives it, once it has ended
};

}  // namespace host
