/*
 * Looks up one text by key in the table for the profile's language, asking for the table again on
 * each call, so a changed language shows from the next lookup.
 */
#include "frame/LangText.h"

#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Log.h"

std::string LangText::LocalString(const std::string& key) {
    const char* table = QoUserAppInfo::ShareUserAppInfo()->lang == 1 ? "strings.xml" : "strings_en.xml";
    std::string path = engine::FileUtils::instance().fullPathFor(table);
    // An unresolved path gives an empty value, so it ends in the same warning as a missing key.
    engine::PlistValue texts = path.empty() ? engine::PlistValue() : engine::PropertyList::load(path);
    const engine::PlistValue& text = texts[key];
    if (!text.isString()) {
        engine::Log::warnOnce(std::string("text:") + table + ":" + key,
                              std::string("no text for \"") + key + "\" in " + table);
        return {};
    }
    return text.asString();
}
