/*
 * Reads generated art back for the tests: atlas property lists, PNG pages and encrypted texture
 * containers. readAtlas yields the page name and frame table, and loadPage takes that result and
 * picks a decoder by the page's extension. A container passes through parseContainer, which splits
 * it into fields, and openContainer, which decrypts and inflates the payload with the key from
 * buildKey. Failures come back as false or as an error text, not as exceptions thrown here.
 */
#include "tests/tools/artgen/ArtFiles.h"

#include <cairo.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/assets/PropertyList.h"

namespace arttest {

std::string artDir() {
    return ZEPHRAK_ART_DIR;
}
std::string artPath(const std::string& name) {
    return artDir() + "/" + name;
}

bool parseRect(const std::string& text, PixelRect& out) {
    char tail = 0;
    // The trailing %c catches leftovers: "{{1,2},{3,4}}" converts 4 fields, while the same text
    // with an x after it converts 5 and is refused. On failure, out may be partly filled.
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}%c", &out.x, &out.y, &out.width, &out.height, &tail) ==
           4;
}

bool parseSize(const std::string& text, int& w, int& h) {
    char tail = 0;
    return std::sscanf(text.c_str(), "{%d,%d}%c", &w, &h, &tail) == 2;
}

// Stops at the first bad entry with error set; frames read before it stay in the result, so check
// ok before using them.
AtlasFile readAtlas(const std::string& plistPath) {
    AtlasFile a;
    const engine::PlistValue root = engine::PropertyList::load(plistPath);
    if (!root.isDict()) {
        a.error = "not a readable property list: " + plistPath;
        return a;
    }
    const auto& meta = root["metadata"];
    a.page = meta["textureFileName"].asString();
    a.format = static_cast<int>(meta["format"].asInt());
    a.premultiplied = meta["premultipliedAlpha"].asBool();
    if (!parseSize(meta["size"].asString(), a.width, a.height)) {
        a.error = "bad metadata size in " + plistPath;
        return a;
    }
    for (const auto& [name, entry] : root["frames"].asDict()) {
        PixelRect r;
        if (!parseRect(entry["frame"].asString(), r)) {
            a.error = "bad frame rectangle for " + name;
            return a;
        }
        a.frames[name] = r;
        a.offsets[name] = entry["offset"].asString();
        a.sourceSizes[name] = entry["sourceSize"].asString();
        a.rotated[name] = entry["rotated"].asBool(true);
    }
    a.ok = true;
    return a;
}

// A file that cannot be opened gives an empty vector, which parseContainer then refuses as too
// short.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool loadPng(const std::string& path, Image& out) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    // Normalise to ARGB32 (a PNG without alpha loads as RGB24).
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE replaces the target pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(argb);
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    const uint8_t* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    size_t o = 0;
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride, which may be wider than w * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Each pixel is a native-endian word with alpha on top: 0x80402010 becomes the bytes
            // 40 20 10 80. Cairo keeps colour multiplied by alpha, and the output stays that way.
            const uint32_t p = row[x];
            out.rgba[o++] = static_cast<uint8_t>(p >> 16);
            out.rgba[o++] = static_cast<uint8_t>(p >> 8);
            out.rgba[o++] = static_cast<uint8_t>(p);
            out.rgba[o++] = static_cast<uint8_t>(p >> 24);
        }
    }
    cairo_surface_destroy(argb);
    cairo_surface_destroy(s);
    return true;
}

namespace {

// Little-endian read: bytes 00 01 00 00 give 256. The caller must make sure that at + 3 is in
// range. The cast keeps the top byte from shifting into a sign bit.
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

bool parseContainer(const std::vector<uint8_t>& bytes, Container& out) {
    // Magic, seven 32-bit numbers and a 16-byte IV make 48 bytes, so the IV starts at 32 and the
    // payload at 48.
    const size_t header = 4 + 7 * 4 + 16;
    if (bytes.size() < header || std::memcmp(bytes.data(), "ZTEX", 4) != 0) return false;
    out.version = u32(bytes, 4);
    out.width = u32(bytes, 8);
    out.height = u32(bytes, 12);
    out.flags = u32(bytes, 16);
    out.rawSize = u32(bytes, 20);
    out.packedSize = u32(bytes, 24);
    out.crc = u32(bytes, 28);
    out.iv.assign(bytes.begin() + 32, bytes.begin() + 48);
    out.payload.assign(bytes.begin() + 48, bytes.end());
    return true;
}

bool openContainer(const Container& c, const std::vector<uint8_t>& key, std::vector<uint8_t>& pixels) {
    if (key.size() != 16 || c.iv.size() != 16) return false;
    // CTR is a stream mode: the output is as long as the input, with no padding block to make room
    // for.
    std::vector<uint8_t> packed(c.payload.size());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, tail = 0;
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, key.data(), c.iv.data()) == 1 &&
        EVP_DecryptUpdate(ctx, packed.data(), &n, c.payload.data(), static_cast<int>(c.payload.size())) ==
            1 &&
        EVP_DecryptFinal_ex(ctx, packed.data() + n, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return false;
    pixels.assign(c.rawSize, 0);
    // Goes in as the buffer's capacity and comes back as the bytes written, so the last comparison
    // catches a stream that inflates to less than rawSize.
    uLongf size = c.rawSize;
    if (uncompress(pixels.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK)
        return false;
    return size == c.rawSize;
}

// Turns comma-separated numbers into bytes, highest byte first: 0x01020304 gives 01 02 03 04. Base
// 0 accepts hex and decimal alike. openContainer wants 16 bytes, hence four numbers.
std::vector<uint8_t> buildKey() {
    std::vector<uint8_t> key;
    std::stringstream in(ZEPHRAK_TEXTURE_KEY_TEXT);
    std::string word;
    while (std::getline(in, word, ',')) {
        const unsigned long v = std::strtoul(word.c_str(), nullptr, 0);
        for (int b = 3; b >= 0; --b)
            key.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
    return key;
}

bool loadPage(const AtlasFile& atlas, Image& out) {
    const std::string path = artPath(atlas.page);
    if (atlas.page.size() > 5 && atlas.page.substr(atlas.page.size() - 5) == ".ztex") {
        Container c;
        // The pixels go straight into out.rgba, so a failure can leave it changed while width and
        // height keep their old values.
        if (!parseContainer(readBytes(path), c) || !openContainer(c, buildKey(), out.rgba)) return false;
        out.width = static_cast<int>(c.width);
        out.height = static_cast<int>(c.height);
        return true;
    }
    return loadPng(path, out);
}

std::string base64Decode(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, value = 0;
    for (char ch : text) {
        const size_t i = alphabet.find(ch);
        // Padding, a line break or any other character outside the alphabet ends the decoding;
        // what was decoded so far is returned.
        if (i == std::string::npos) break;
        value = (value << 6) | static_cast<int>(i);
        bits += 6;
        // Each character adds 6 bits, and a byte leaves once 8 are waiting. For "TWE=", T and W
        // make 12 bits and give M, E brings the 4 left over to 10 and gives a, and the last 2 bits
        // are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xff));
        }
    }
    return out;
}

}  // namespace arttest
