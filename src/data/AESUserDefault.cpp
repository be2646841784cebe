#include "data/AESUserDefault.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "data/AES.h"
#include "data/BuildSettings.h"
#include "data/DecimalText.h"
#include "data/GameState.h"
#include "engine/core/Log.h"

namespace {

// Hexadecimal digits of either case read the same.
bool sameHex(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

AESUserDefault* AESUserDefault::sharedUserDefault() {
    return &GameState::current().store();
}

AESUserDefault::AESUserDefault(const std::string& settingsPath, engine::SettingsStore::Access access)
    : settings_(settingsPath, access) {}

AESUserDefault::AESUserDefault(std::map<std::string, std::string> entries) : settings_(std::move(entries)) {}

std::string AESUserDefault::encipher(const std::string& text) {
    // The key is the build's, so a text always enciphers the same way: the profile's field
    // names, and most of its values, are enciphered once a run rather than at every save.
    // Values that keep changing (a score) would fill it without end, so it starts again when
    // it has grown past any profile's size.
    constexpr size_t kKept = 1024;
    thread_local std::unordered_map<std::string, std::string> enciphered;
    if (const auto found = enciphered.find(text); found != enciphered.end()) return found->second;
    if (enciphered.size() >= kKept) enciphered.clear();
    std::string stored =
        AES::s_Encryption(text.data(), static_cast<int>(text.size()), build_settings::aesKeyText());
    enciphered.emplace(text, stored);
    return stored;
}

std::string AESUserDefault::getStringForKey(const std::string& key) {
    const std::string stored = settings_.getString(encipher(key));
    std::string value =
        AES::s_Decryption(stored.data(), static_cast<int>(stored.size()), build_settings::aesKeyText());
    // Nothing back from something stored is a value that does not decipher (damaged, or
    // written with another key), unless it was the empty text itself. Said once a key, and
    // only the key: the value may be all the player has.
    if (value.empty() && !stored.empty() && !sameHex(stored, encipher("")))
        engine::Log::warnOnce("preferences.undecipherable:" + key,
                              engine::format("preferences: the stored value of \"%s\" does not decipher; its "
                                             "default is used",
                                             key.c_str()));
    return value;
}

int AESUserDefault::getIntegerForKey(const std::string& key) {
    return readLeadingInt(getStringForKey(key));
}

bool AESUserDefault::getBoolForKey(const std::string& key) {
    return getIntegerForKey(key) == 1;
}

float AESUserDefault::getFloatForKey(const std::string& key) {
    return readLeadingFloat(getStringForKey(key));
}

void AESUserDefault::setStringForKey(const std::string& key, const std::string& value) {
    const std::string storedValue = encipher(value);
    settings_.setString(encipher(key), storedValue);
}

void AESUserDefault::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

void AESUserDefault::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

void AESUserDefault::setFloatForKey(const std::string& key, float value) {
    setStringForKey(key, formatFloat(value));
}

bool AESUserDefault::flush() {
    if (settings_.flush()) return true;
    if (settings_.isReadOnly()) return false;  // the store has said that nothing will be saved
    engine::Log::warnOnce("preferences.flush",
                          "preferences: the settings store could not be written; the changes stay pending");
    return false;
}
