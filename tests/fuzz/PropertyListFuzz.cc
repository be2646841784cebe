// Any bytes given to the property-list reader: it must not crash, and whatever it accepts
// must write back to text that reads as the same tree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/PropertyList.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::PlistValue tree =
        engine::PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (tree.isNull()) return 0;
    engine::PlistValue again = engine::PropertyList::parse(engine::PropertyList::toXml(tree));
    if (!(again == tree)) std::abort();
    return 0;
}
