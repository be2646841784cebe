#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

// Starts a program with its arguments, each passed as it is (no shell sees them), and does
// not wait for it. False when it could not be started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& command)>;

// An address the desktop will hand to a browser: http:// or https://, something after it,
// and no spaces or control characters.
bool isWebUrl(const std::string& url);

// The directory on $PATH holding an executable `program`, or empty.
std::string findProgram(const std::string& program);

// The real launcher: finds the program on $PATH and runs it detached (fork twice, execvp),
// so it neither blocks the game nor is left a zombie. False, and a log line, when the
// program is not installed or cannot be started.
bool launchDetached(const std::vector<std::string>& command);

// Opens the page in the user's browser with `xdg-open URL`. `what` names the page in log
// lines. False (and a log line) for an address that is not a web page or when xdg-open
// could not be started.
bool openWebPage(const std::string& what, const std::string& url, const ProgramLauncher& launch);

}  // namespace host
