#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One node of a property-list tree: the value types an XML property list can hold.
// Dictionaries are ordered by key so that walking one is deterministic.
class PlistValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;
    using Bytes = std::vector<uint8_t>;

    PlistValue() = default;
    PlistValue(bool value);
    PlistValue(int value);
    PlistValue(int64_t value);
    PlistValue(double value);
    PlistValue(const char* value);
    PlistValue(std::string value);
    PlistValue(Bytes value);
    PlistValue(Array value);
    PlistValue(Dict value);
    // Seconds since 1970-01-01 UTC.
    static PlistValue date(double secondsSince1970);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }

    // Readers never fail: a value of another type gives the fallback.
    bool asBool(bool fallback = false) const;
    int64_t asInt(int64_t fallback = 0) const;  // a Real is truncated
    double asReal(double fallback = 0) const;   // an Integer is widened
    const std::string& asString() const;        // empty unless a String
    double asDate() const;                      // 0 unless a Date
    const Bytes& asData() const;
    const Array& asArray() const;  // empty unless an Array
    const Dict& asDict() const;    // empty unless a Dict

    // Lookups that read as Null when the key or index is missing or this is not a container.
    const PlistValue& operator[](const std::string& key) const;
    const PlistValue& operator[](size_t index) const;
    bool contains(const std::string& key) const;
    size_t size() const;  // entries of an Array or Dict, else 0

    // Builders for writers (the tools); they turn a Null value into a container first.
    // Both return the stored child, so a nested container can be filled in place:
    // `auto& frames = root.set("frames", PlistValue::Dict{}); frames.set("a.png", ...);`
    PlistValue& set(const std::string& key, PlistValue value);
    PlistValue& push(PlistValue value);
    Dict& dict();
    Array& array();

    bool operator==(const PlistValue& other) const = default;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0;
    std::string string_;
    Bytes data_;
    Array array_;
    Dict dict_;
};

// Reads and writes XML property lists (through libplist). Anything malformed or missing
// logs one line and reads as a Null value; nothing here throws or crashes on bad input.
// Written text is deterministic (dictionaries in key order). Null values inside containers
// are left out, and dates keep whole seconds between 1901 and 2069 (libplist's range).
class PropertyList {
public:
    static PlistValue parse(std::string_view xml);
    static PlistValue load(const std::string& path);  // a full path; see FileUtils for names
    static std::string toXml(const PlistValue& root);
    static bool save(const PlistValue& root, const std::string& path);
};

}  // namespace engine
