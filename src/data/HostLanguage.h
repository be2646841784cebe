#pragma once
#include <functional>

// Where the profile asks which language the device uses, for its first-run setting. The
// application installs the host activity's answer; until it does (and on the desktop) the
// answer comes from the user's locale. 1 means the second language; anything else English.
using HostLanguageQuery = std::function<int()>;

// An empty query restores the desktop answer.
void setHostLanguageQuery(HostLanguageQuery query);
int queryHostLanguage();

// 1 when the locale (LC_ALL, else LC_MESSAGES, else LANG) starts with "zh", else 0.
int desktopHostLanguage();
