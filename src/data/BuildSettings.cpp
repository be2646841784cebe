/*
 * Hands out the values the build defines as macros through plain functions, so callers need only
 * the header and not the definitions. Compilation stops here when a macro is missing or the key
 * text has the wrong length.
 */
#include "data/BuildSettings.h"

#include <string_view>

#ifndef ZEPHRAK_AES_KEY
#error "ZEPHRAK_AES_KEY is not defined: include cmake/GameSettings.cmake for the game library"
#endif
#ifndef ZEPHRAK_CHANNEL
#error "ZEPHRAK_CHANNEL is not defined: include cmake/GameSettings.cmake for the game library"
#endif
#if !defined(ZEPHRAK_GAME_VERSION) || !defined(ZEPHRAK_PLATFORM) || !defined(ZEPHRAK_UPDATE_SERVER)
#error "the status check's settings are not defined: include cmake/GameSettings.cmake for the game library"
#endif

// The view's size leaves out the terminating zero, so 32 counts the characters of the text alone.
static_assert(std::string_view(ZEPHRAK_AES_KEY).size() == 32, "the AES key text must have 32 characters");

namespace build_settings {

const char* aesKeyText() {
    return ZEPHRAK_AES_KEY;
}
const char* distributionChannel() {
    return ZEPHRAK_CHANNEL;
}
const char* gameVersion() {
    return ZEPHRAK_GAME_VERSION;
}
const char* platformName() {
    return ZEPHRAK_PLATFORM;
}
const char* updateServer() {
    return ZEPHRAK_UPDATE_SERVER;
}

}  // namespace build_settings
