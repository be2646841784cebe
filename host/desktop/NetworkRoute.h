#pragma once
#include <string>

namespace host {

// Whether the machine can reach a network: the kernel's IPv4 routing table (the format of
// /proc/net/route: a header line, then one route a line, its interface, destination, gateway
// and flags in hexadecimal) holds a route that is up on an interface other than loopback.
// A file that cannot be read counts as no network.
bool hasNetworkRoute(const std::string& routeFile = "/proc/net/route");

}  // namespace host
