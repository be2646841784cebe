#include "host/desktop/NetworkRoute.h"

#include <fstream>
#include <sstream>

namespace host {

namespace {

constexpr unsigned long kRouteUp = 0x1;  // RTF_UP

}  // namespace

bool hasNetworkRoute(const std::string& routeFile) {
    std::ifstream routes(routeFile);
    std::string line;
    if (!std::getline(routes, line)) return false;  // not even the header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interface, destination, gateway, flags;
        if (!(fields >> interface >> destination >> gateway >> flags)) continue;
        if (interface == "lo") continue;
        unsigned long bits = 0;
        try {
            bits = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;  // a line this reader does not understand is not a route
        }
        if (bits & kRouteUp) return true;
    }
    return false;
}

}  // namespace host
