#pragma once
#include <string>

// Where the status check and the resource update go: the update server's base URL (the
// build's, or the one the host was given for this run) and the paths under it that the
// deployed server answers on. They are fixed: a server already in the field relies on them.
// What is set here is forgotten with the rest of the game's shared state.
namespace update_endpoints {

// The base URL in use, without a trailing '/'. Setting the empty text goes back to the build's.
std::string server();
void setServer(const std::string& baseUrl);

std::string statusUrl();  // ".../update/com.quarlo.zephrak/status.aspx"
// For the installed version text v (a checked one: it becomes part of the path).
std::string versionFileUrl(const std::string& version);  // ".../version1_<v>.txt"
std::string packageUrl(const std::string& version);      // ".../update1_<v>.zip"

// The publisher key (raw Ed25519, hex) an update's version file must be signed with; empty
// means the key the build was made with. Set for a server that signs with a key of its own,
// such as a test's or the one the desktop's --update-key names.
std::string publicKey();
void setPublicKey(const std::string& hex);

}  // namespace update_endpoints
