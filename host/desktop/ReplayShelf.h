#pragma once
#include <string>
#include <vector>

namespace host {

// The replays of the last few battles, kept in the writable directory's "replays" folder as
// replay-000001.txt, replay-000002.txt, ...: each new one takes the next number, and the
// oldest go once there are more than `keep`. Numbers, not the clock, give the order, so two
// battles in the same second keep theirs.
class ReplayShelf {
public:
    static constexpr int kKept = 10;

    explicit ReplayShelf(std::string writableDir, int keep = kKept);

    // Writes a replay whole (never half a file) and drops the oldest beyond the limit. The
    // path written, or empty when it could not be (logged).
    std::string keep(const std::string& text);
    // The kept replays, oldest first.
    std::vector<std::string> replays() const;
    // The newest, or empty when none is kept.
    std::string newest() const;

private:
    std::string dir_;
    int keep_;
};

}  // namespace host
