/*
 * Converts between XML property lists and PlistValue trees, with libplist doing the XML work.
 * Reading screens the text first, lets libplist build its node tree, copies that recursively into
 * PlistValues and frees it, so no result refers to libplist memory. Writing goes the other way: a
 * node tree is built, printed and freed. A PlistValue carries a type tag plus one store per kind
 * of value, and its readers check the tag before they touch a store. Failures come back as Null
 * values, empty strings or false.
 */
#include "engine/assets/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// libplist counts dates from 2001-01-01 UTC; PlistValue counts from 1970.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

// Our files are atlases, tables and string lists of a few hundred kilobytes; anything
// far larger is not one of them, and libplist takes a 32-bit length anyway.
constexpr size_t kMaxPlistBytes = 64u * 1024u * 1024u;

// libplist walks nested containers recursively and overflows its stack on a few thousand
// levels; no real file of ours nests more than a handful.
constexpr int kMaxNesting = 256;

// The readers return references, so they need objects that outlive the call when there is nothing
// to return. These are shared by all values and must stay const.
const PlistValue kNull;
const std::string kEmptyString;
const PlistValue::Bytes kEmptyBytes;
const PlistValue::Array kEmptyArray;
const PlistValue::Dict kEmptyDict;

// Frees a node together with everything below it, so only the root of a tree may be held by a
// PlistPtr.
struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// substr cuts the count to what is left, so a text shorter than the prefix compares unequal
// instead of being read past its end.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The deepest container nesting of the text, counted from its <array> and <dict> tags.
// A tag inside a comment counts too, which can only make the answer too large: safe.
int deepestNesting(std::string_view xml) {
    // For <array><dict/><dict></dict></array> the array raises depth to 1, the self-closing dict
    // leaves it there, and the second dict makes it 2, which is the answer.
    int depth = 0;
    int deepest = 0;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        std::string_view tag = xml.substr(at + 1);
        bool closing = startsWith(tag, "/");
        if (closing) tag.remove_prefix(1);
        size_t nameLength = startsWith(tag, "array") ? 5 : startsWith(tag, "dict") ? 4 : 0;
        // The length test also guards the read of tag[nameLength] for text that breaks off right
        // after the name.
        if (nameLength == 0 || tag.size() <= nameLength) continue;
        char after = tag[nameLength];
        if (after != '>' && after != '/' && after != ' ' && after != '\t' && after != '\n' && after != '\r') {
            continue;  // another tag that merely starts with the same letters
        }
        if (closing) {
            --depth;
            continue;
        }
        // The slash must stand directly before the closing bracket: in "dict/>" the bracket is at
        // 5 and the slash at 4.
        size_t end = tag.find('>');
        bool selfClosing = end != std::string_view::npos && end > 0 && tag[end - 1] == '/';
        if (!selfClosing) deepest = std::max(deepest, ++depth);
    }
    return deepest;
}

// Why the text cannot be handed to libplist, or null when it can.
const char* rejectReason(std::string_view xml) {
    if (xml.empty()) return "it is empty";
    // This limit also keeps the size within the 32-bit length that parseFrom passes on.
    if (xml.size() > kMaxPlistBytes) return "it is too large";
    // Tested before the search for zero bytes, so that a binary list gets the more precise reason.
    if (startsWith(xml, "bplist")) return "binary property lists are not read";
    if (xml.find('\0') != std::string_view::npos) return "it is not text";
    std::string_view body = xml;
    // Skips a UTF-8 byte order mark for these tests only; libplist is still given the whole text.
    if (startsWith(body, "\xEF\xBB\xBF")) body.remove_prefix(3);
    size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || body[first] != '<') return "it is not XML";
    // Has to be settled before libplist sees the text, as its own recursion is what the limit
    // protects.
    if (deepestNesting(body) > kMaxNesting) return "its containers nest too deeply";
    return nullptr;
}

PlistValue fromNode(plist_t node, int depth);

// An item that cannot be converted is stored as Null rather than skipped, so the indexes stay
// those of the file.
PlistValue::Array arrayFromNode(plist_t node, int depth) {
    PlistValue::Array items;
    uint32_t count = plist_array_get_size(node);
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        items.push_back(fromNode(plist_array_get_item(node, i), depth + 1));
    return items;
}

PlistValue::Dict dictFromNode(plist_t node, int depth) {
    PlistValue::Dict entries;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter) return entries;
    for (;;) {
        // libplist allocates a copy of the key on each step and leaves it to the caller, so it is
        // freed on both ways out of the loop body. A null item marks the end.
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &key, &item);
        if (!item) {
            std::free(key);
            break;
        }
        // A repeated key keeps its last value, as Apple's own reader does.
        if (key) entries.insert_or_assign(key, fromNode(item, depth + 1));
        std::free(key);
    }
    std::free(iter);
    return entries;
}

double dateFromNode(plist_t node) {
    int32_t seconds = 0;
    int32_t micros = 0;
    plist_get_date_val(node, &seconds, &micros);
    // libplist splits a negative time into a truncated second and a positive fraction.
    double fraction = micros / 1e6;
    double since2001 = seconds < 0 ? seconds - fraction : seconds + fraction;
    return since2001 + kSecondsFrom1970To2001;
}

// Copies a node and everything below it. The root has depth 0, so a leaf inside 256 nested
// containers sits at depth 256 and is still converted. Missing nodes and node types without a case
// become Null.
PlistValue fromNode(plist_t node, int depth) {
    if (!node || depth > kMaxNesting) return {};
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PlistValue(value != 0);
        }
        case PLIST_UINT: {
            // libplist keeps every integer in 64 bits and writes it back signed.
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // The bits are kept and read as signed, so 2^64 - 1 becomes -1.
            return PlistValue(static_cast<int64_t>(value));
        }
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            return PlistValue(static_cast<int64_t>(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return PlistValue(value);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            uint64_t length = 0;
            // The pointer belongs to the node, so the text is copied out with its length before
            // the tree is freed.
            const char* text = plist_get_string_ptr(node, &length);
            return PlistValue(std::string(text ? text : "", text ? length : 0));
        }
        case PLIST_DATE:
            return PlistValue::date(dateFromNode(node));
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            const auto* begin = reinterpret_cast<const uint8_t*>(bytes);
            return PlistValue(bytes ? PlistValue::Bytes(begin, begin + length) : PlistValue::Bytes{});
        }
        case PLIST_ARRAY:
            return PlistValue(arrayFromNode(node, depth));
        case PLIST_DICT:
            return PlistValue(dictFromNode(node, depth));
        case PLIST_NONE:
            break;
    }
    return {};
}

// libplist's dates are whole seconds since 2001 in 32 bits; its XML keeps whole seconds.
plist_t newDateNode(double secondsSince1970) {
    double since2001 = std::round(secondsSince1970 - kSecondsFrom1970To2001);
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    // Written as a negated test so that NaN, which fails every comparison, lands here too. clamp
    // would pass NaN through and its cast to an integer is undefined, so it becomes 0, the start
    // of 2001.
    if (!(since2001 >= lowest && since2001 <= highest)) {
        Log::warnOnce("plist-date-range", "property list: a date outside the years 1901 to 2069 was clamped");
        since2001 = std::isnan(since2001) ? 0 : std::clamp(since2001, lowest, highest);
    }
    return plist_new_date(static_cast<int32_t>(since2001), 0);
}

// Builds a new node that the caller owns, or returns null for a value to be left out. Appending or
// setting a child hands it to its container, so freeing the root frees everything.
plist_t toNode(const PlistValue& value, int depth) {
    if (depth > kMaxNesting) {
        Log::warnOnce("plist-write-depth", "property list: containers nested too deeply were left out");
        return nullptr;
    }
    switch (value.type()) {
        case PlistValue::Type::Null:
            return nullptr;
        case PlistValue::Type::Bool:
            return plist_new_bool(value.asBool() ? 1 : 0);
        case PlistValue::Type::Integer:
            return plist_new_uint(static_cast<uint64_t>(value.asInt()));
        case PlistValue::Type::Real:
            return plist_new_real(value.asReal());
        case PlistValue::Type::String:
            return plist_new_string(value.asString().c_str());
        case PlistValue::Type::Date:
            return newDateNode(value.asDate());
        case PlistValue::Type::Data: {
            const auto& bytes = value.asData();
            return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        case PlistValue::Type::Array: {
            plist_t array = plist_new_array();
            for (const auto& item : value.asArray()) {
                // Skipping a child closes the gap: an array of 1, Null, 2 is written with two
                // items, and the 2 moves from index 2 to 1.
                if (plist_t child = toNode(item, depth + 1)) plist_array_append_item(array, child);
            }
            return array;
        }
        case PlistValue::Type::Dict: {
            plist_t dict = plist_new_dict();
            for (const auto& [key, item] : value.asDict()) {
                if (plist_t child = toNode(item, depth + 1)) plist_dict_set_item(dict, key.c_str(), child);
            }
            return dict;
        }
    }
    return nullptr;
}

// Parses text that came from `origin` (a path, or "text" for an in-memory string).
PlistValue parseFrom(std::string_view xml, const std::string& origin, bool once) {
    auto complain = [&](const char* why) {
        std::string line = format("property list %s is unreadable: %s", origin.c_str(), why);
        // A file may be asked for again and again, so its complaint is keyed by path and logged
        // once. In-memory texts share one origin, so a key would silence all but the first.
        if (once) {
            Log::warnOnce("plist:" + origin, line);
        } else {
            Log::warn(line);
        }
        return PlistValue();
    };
    if (const char* why = rejectReason(xml)) return complain(why);
    plist_t raw = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &raw);
    // Takes ownership at once, so the tree is freed on each return below. raw stays null when
    // libplist cannot parse the text.
    PlistPtr root(raw);
    if (!root) return complain("malformed XML");
    return fromNode(root.get(), 0);
}

}  // namespace

// Each constructor sets the tag and one store and leaves the rest at their defaults. The defaulted
// == compares all members, so a leftover in an unused store would make equal values differ.
PlistValue::PlistValue(bool value) : type_(Type::Bool), bool_(value) {}
PlistValue::PlistValue(int value) : type_(Type::Integer), int_(value) {}
PlistValue::PlistValue(int64_t value) : type_(Type::Integer), int_(value) {}
PlistValue::PlistValue(double value) : type_(Type::Real), real_(value) {}
// Without this overload a string literal would turn into a Bool, because pointer to bool is a
// built-in conversion and wins over the one to std::string. A null pointer gives an empty String.
PlistValue::PlistValue(const char* value) : type_(Type::String), string_(value ? value : "") {}
PlistValue::PlistValue(std::string value) : type_(Type::String), string_(std::move(value)) {}
PlistValue::PlistValue(Bytes value) : type_(Type::Data), data_(std::move(value)) {}
PlistValue::PlistValue(Array value) : type_(Type::Array), array_(std::move(value)) {}
PlistValue::PlistValue(Dict value) : type_(Type::Dict), dict_(std::move(value)) {}

// A Date shares real_ with Real and differs only in its tag, so asReal on a Date gives the
// fallback.
PlistValue PlistValue::date(double secondsSince1970) {
    PlistValue value;
    value.type_ = Type::Date;
    value.real_ = secondsSince1970;
    return value;
}

// Numbers are not converted: an Integer 1 gives the fallback, not true.
bool PlistValue::asBool(bool fallback) const {
    return type_ == Type::Bool ? bool_ : fallback;
}

// Fractions are cut toward zero, so -2.7 gives -2. NaN gives the fallback, while infinities end up
// at the nearest limit.
int64_t PlistValue::asInt(int64_t fallback) const {
    if (type_ == Type::Integer) return int_;
    if (type_ != Type::Real || std::isnan(real_)) return fallback;
    // Truncating a double outside the 64-bit range is undefined, so clamp first.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // 2^63 is one more than the largest int64_t, so equality must clamp here. -2^63 is itself a
    // valid result, so the lower test is strict.
    if (real_ >= limit) return std::numeric_limits<int64_t>::max();
    if (real_ < -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(real_);
}

// Integers beyond 2^53 may be rounded, since a double cannot hold them all exactly.
double PlistValue::asReal(double fallback) const {
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Integer) return static_cast<double>(int_);
    return fallback;
}

// The reference points into this value, or to the shared empty string on a type mismatch, so it
// must not be kept after the value changes or dies. The container and data readers below work
// alike.
const std::string& PlistValue::asString() const {
    return type_ == Type::String ? string_ : kEmptyString;
}
double PlistValue::asDate() const {
    return type_ == Type::Date ? real_ : 0;
}
const PlistValue::Bytes& PlistValue::asData() const {
    return type_ == Type::Data ? data_ : kEmptyBytes;
}
const PlistValue::Array& PlistValue::asArray() const {
    return type_ == Type::Array ? array_ : kEmptyArray;
}
const PlistValue::Dict& PlistValue::asDict() const {
    return type_ == Type::Dict ? dict_ : kEmptyDict;
}

// A miss gives a real Null value that can be indexed again, so root["a"]["b"] needs no check in
// between.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Dict) return kNull;
    auto found = dict_.find(key);
    return found == dict_.end() ? kNull : found->second;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    return type_ == Type::Array && index < array_.size() ? array_[index] : kNull;
}

bool PlistValue::contains(const std::string& key) const {
    return type_ == Type::Dict && dict_.count(key) > 0;
}

size_t PlistValue::size() const {
    if (type_ == Type::Array) return array_.size();
    if (type_ == Type::Dict) return dict_.size();
    return 0;
}

// An existing entry is overwritten. The returned reference survives later additions under other
// keys, as map entries do not move.
PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
    return dict().insert_or_assign(key, std::move(value)).first->second;
}

// Unlike with set, a later push may move the items and leave the returned reference dangling, so
// finish filling one child before adding the next.
PlistValue& PlistValue::push(PlistValue value) {
    return array().emplace_back(std::move(value));
}

// A value of another type loses its content here. Assigning a whole new value also resets the old
// store, which keeps == right.
PlistValue::Dict& PlistValue::dict() {
    if (type_ != Type::Dict) {
        if (type_ != Type::Null)
            Log::warnOnce("plist-retype", "property list: a value was replaced by a dict");
        *this = PlistValue(Dict{});
    }
    return dict_;
}

PlistValue::Array& PlistValue::array() {
    if (type_ != Type::Array) {
        if (type_ != Type::Null)
            Log::warnOnce("plist-retype", "property list: a value was replaced by an array");
        *this = PlistValue(Array{});
    }
    return array_;
}

PlistValue PropertyList::parse(std::string_view xml) {
    return parseFrom(xml, "text", false);
}

PlistValue PropertyList::load(const std::string& path) {
    auto text = FileUtils::readFile(path, kMaxPlistBytes);
    // Gives Null without a log line from this function when the file could not be read.
    if (!text) return {};
    return parseFrom(*text, path, true);
}

// An empty result means failure, and save relies on that.
std::string PropertyList::toXml(const PlistValue& root) {
    if (root.isNull()) {
        Log::warn("property list: a null value has no XML form");
        return {};
    }
    PlistPtr node(toNode(root, 0));
    if (!node) return {};
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    if (!xml) {
        Log::warn("property list: libplist could not write XML");
        return {};
    }
    // The buffer belongs to libplist, so the text is copied before it is released with the
    // matching free function.
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

bool PropertyList::save(const PlistValue& root, const std::string& path) {
    std::string xml = toXml(root);
    // Stops before the file is touched, so a tree that cannot be written leaves an existing file
    // as it was.
    if (xml.empty()) return false;
    return FileUtils::writeFileAtomically(path, xml);
}

}  // namespace engine
