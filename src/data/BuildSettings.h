#pragma once

// Constants fixed when the game is built (cmake/GameSettings.cmake sets them).
namespace build_settings {

// The 32-character text whose first 16 bytes key every enciphered preference entry.
// Stores written by one build stay readable by every build with the same key.
const char* aesKeyText();

// The distribution channel the build is made for ("360" unless configured otherwise).
const char* distributionChannel();

// What the status check says the game is: its version ("1") and platform ("android").
const char* gameVersion();
const char* platformName();

// The base URL of the update server the status check and the update screen ask.
const char* updateServer();

}  // namespace build_settings
