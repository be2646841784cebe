/*
 * Turns encoded images in memory into tightly packed RGBA bytes, and writes such bytes out as a
 * PNG. Decoding checks the size a PNG states, lets SDL_image decode, converts the result to one
 * pixel layout and copies it row by row into an Image. decodeImage reports failure with nullopt
 * and a message in error, savePng with false alone.
 */
#include "engine/assets/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Built from shifts, so the result does not depend on the machine's byte order: the bytes 0, 0, 2,
// 0 give 512. The caller must make sure that four bytes can be read.
uint32_t bigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// A PNG names its size in its first chunk: refuse absurd sizes before the decoder allocates.
bool pngHeaderSizeIsSane(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes cover the signature, the first chunk's length and type, and the two sizes at
    // offsets 16 and 20. Shorter data and other formats pass here and are left to the decoder and
    // the size check after it.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;  // not a PNG
    uint32_t width = bigEndian32(bytes.data() + 16), height = bigEndian32(bytes.data() + 20);
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string& error) {
    if (!pngHeaderSizeIsSane(bytes)) {
        error = "image larger than 8192 pixels or empty";
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it on failure as well, so it must not be
    // closed here.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        error = std::string("not a readable image: ") + IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is the layout
    // Image promises its users.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = std::string("cannot convert the image to RGBA: ") + SDL_GetError();
        return std::nullopt;
    }
    std::optional<Image> image;
    // Catches formats other than PNG, whose size is known only after decoding. The image then
    // stays empty, and the surface is still freed below.
    if (rgba->w < 1 || rgba->h < 1 || rgba->w > kMaxImageSide || rgba->h > kMaxImageSide) {
        error = "image larger than 8192 pixels or empty";
    } else {
        image.emplace();
        image->width = rgba->w;
        image->height = rgba->h;
        size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
        image->rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
        SDL_LockSurface(rgba);
        // Copied one row at a time because a surface's pitch may be larger than width times 4,
        // while the Image has no gaps between rows.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(image->rgba.data() + rowBytes * static_cast<size_t>(y),
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                        rowBytes);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             PngCompression compression) {
    if (width < 1 || height < 1 || !rgba) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Reached with png null or with png made but not its info; the call accepts both.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    // The pixels must be packed without padding: at width 10, row 3 starts at byte 120. The rows
    // point into the caller's buffer, which has to stay valid until the write is done.
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = rgba + y * static_cast<size_t>(width) * 4;
    // libpng reports its errors by jumping back here; nothing above needs unwinding but the
    // structures, the file and the row list, which outlive the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (compression == PngCompression::Fast) {
        // The "up" filter alone: nearly the size of the row-by-row choice on drawn pictures,
        // at a fraction of its cost.
        png_set_compression_level(png, Z_BEST_SPEED);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    }
    // The cast only satisfies libpng's signature; writing does not change the rows.
    png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // Data may still sit in the stdio buffer, so flushing here brings out late errors such as a
    // full disk, which the closing deleter would ignore.
    return std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
}

}  // namespace engine
