#pragma once
#include <string>

namespace engine {

// A fresh temporary directory for one test, removed with everything in it afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& label = "scratch");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace engine
