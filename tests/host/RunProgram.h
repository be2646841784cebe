#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/assets/FileUtils.h"

namespace host {

// How a run of the `zephrak` program ended: its exit code and what it printed.
struct Finished {
    int exitCode = -1;
    std::string out, err;
};

// Runs the program in `dir`, with `environment` before it ("-u VAR" to unset one, then
// VAR=value words), as a user would from a shell.
inline Finished runProgram(const std::string& dir, const std::string& arguments,
                           const std::string& environment = "") {
    std::string command = "cd '" + dir + "' && env " + environment + " '" + ZEPHRAK_PROGRAM + "' " +
                          arguments + " > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    Finished finished;
    if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
    finished.out = engine::FileUtils::readFile(dir + "/out.txt").value_or("");
    finished.err = engine::FileUtils::readFile(dir + "/err.txt").value_or("");
    return finished;
}

}  // namespace host
