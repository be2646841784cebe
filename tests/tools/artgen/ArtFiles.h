#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Reading back what artgen wrote: atlas plists, their pages (PNG through cairo, or the
// enciphered container through OpenSSL and zlib), independently of artgen's own code.
namespace arttest {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasFile {
    bool ok = false;
    std::string error;
    std::string page;           // metadata textureFileName
    int width = 0, height = 0;  // metadata size
    int format = 0;
    bool premultiplied = false;
    std::map<std::string, PixelRect> frames;
    std::map<std::string, std::string> offsets;
    std::map<std::string, std::string> sourceSizes;
    std::map<std::string, bool> rotated;
};

// Premultiplied RGBA8, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

std::string artDir();  // the packaged HD folder
std::string artPath(const std::string& name);

AtlasFile readAtlas(const std::string& plistPath);

// "{{x,y},{w,h}}" and "{w,h}"; false when the text has another shape.
bool parseRect(const std::string& text, PixelRect& out);
bool parseSize(const std::string& text, int& w, int& h);

std::vector<uint8_t> readBytes(const std::string& path);
bool loadPng(const std::string& path, Image& out);

struct Container {
    uint32_t version = 0, width = 0, height = 0, flags = 0, rawSize = 0, packedSize = 0, crc = 0;
    std::vector<uint8_t> iv;
    std::vector<uint8_t> payload;
};
bool parseContainer(const std::vector<uint8_t>& bytes, Container& out);
// Deciphers and inflates; false when the cipher, the inflation or the sizes fail.
bool openContainer(const Container& c, const std::vector<uint8_t>& key, std::vector<uint8_t>& pixels);
// The build's texture key: four words, each big-endian.
std::vector<uint8_t> buildKey();

// The page of an atlas as pixels, whatever its container.
bool loadPage(const AtlasFile& atlas, Image& out);

std::string base64Decode(const std::string& text);

}  // namespace arttest
