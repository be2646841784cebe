#pragma once

// Constants fixed when the game is built (cmake/GameSettings.cmake sets them).
namespace build_settings {

// The 32-character text whose first 16 bytes key every enciphered preference entry.
// Stores written by one build stay readable by every build with the same key.
const char* aesKeyText();

// The distribution channel the build is made for ("360" unless configured otherwise).
const char* distributionChannel();

}  // namespace build_settings
