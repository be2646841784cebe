#pragma once
#include <string>

// Texts in the player's language: the profile's `lang` 1 reads "strings.xml" (Chinese),
// anything else "strings_en.xml" (English).
class LangText {
public:
    // The text stored under the key; the empty text (logged once) when the table or the key
    // is missing.
    static std::string LocalString(const std::string& key);
};
