#include "data/HostLanguage.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "data/SharedState.h"

namespace {

HostLanguageQuery& installedQuery() {
    static HostLanguageQuery query;
    return query;
}

}  // namespace

void setHostLanguageQuery(HostLanguageQuery query) {
    installedQuery() = std::move(query);
    shared_state::onReset([] { installedQuery() = nullptr; });
}

int queryHostLanguage() {
    const HostLanguageQuery& query = installedQuery();
    return query ? query() : desktopHostLanguage();
}

int desktopHostLanguage() {
    // The first of these that is set and not empty names the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string_view(value).starts_with("zh") ? 1 : 0;
    }
    return 0;
}
