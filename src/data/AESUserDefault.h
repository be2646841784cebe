#pragma once
#include <map>
#include <string>

#include "engine/services/SettingsStore.h"

// The game's preference store: typed values kept in the engine's settings store with both
// the key name and the value enciphered (AES-128, hexadecimal text), so the settings file
// holds nothing readable. Sets stay in memory until flush(). The game's state owns the one
// store of a run; closing it drops what was set and not flushed.
class AESUserDefault {
public:
    // The store of the current game state.
    static AESUserDefault* sharedUserDefault();

    // Opens (or starts) the settings file at `settingsPath`; with ReadOnly it is read as it
    // is and never written, nor made.
    explicit AESUserDefault(const std::string& settingsPath,
                            engine::SettingsStore::Access access = engine::SettingsStore::Access::ReadWrite);
    // A store in memory only, holding `entries` as the settings file would (enciphered names
    // and values): read and changed, never written.
    explicit AESUserDefault(std::map<std::string, std::string> entries);
    AESUserDefault(const AESUserDefault&) = delete;
    AESUserDefault& operator=(const AESUserDefault&) = delete;

    // The deciphered value; empty when never written or unreadable.
    std::string getStringForKey(const std::string& key);
    // The leading decimal number of the value, clamped to the int range; 0 when none.
    int getIntegerForKey(const std::string& key);
    // True exactly when the stored number is 1.
    bool getBoolForKey(const std::string& key);
    // The leading decimal number of the value, read the same in every locale; 0 when there is
    // none or it is not a finite float.
    float getFloatForKey(const std::string& key);

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);

    // Writes every set since the last flush to disk in one step; false when that failed
    // (the sets are kept and go with the next flush).
    bool flush();

    // The stored form of a key name or value: what the settings file holds.
    static std::string encipher(const std::string& text);

    // The settings file under the enciphered names and values.
    engine::SettingsStore& settings() { return settings_; }

private:
    engine::SettingsStore settings_;
};
