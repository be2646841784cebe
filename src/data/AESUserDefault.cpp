#include "data/AESUserDefault.h"

#include "data/AES.h"
#include "data/BuildSettings.h"
#include "data/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"

AESUserDefault* AESUserDefault::sharedUserDefault() {
    static AESUserDefault* instance = new AESUserDefault();
    return instance;
}

std::string AESUserDefault::encipher(const std::string& text) {
    return AES::s_Encryption(text.data(), static_cast<int>(text.size()), build_settings::aesKeyText());
}

std::string AESUserDefault::getStringForKey(const std::string& key) {
    const std::string stored = engine::SettingsStore::shared().getString(encipher(key));
    return AES::s_Decryption(stored.data(), static_cast<int>(stored.size()), build_settings::aesKeyText());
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
    engine::SettingsStore::shared().setString(encipher(key), storedValue);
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
    if (engine::SettingsStore::shared().flush()) return true;
    engine::Log::warnOnce("preferences.flush",
                          "preferences: the settings store could not be written; the changes stay pending");
    return false;
}
