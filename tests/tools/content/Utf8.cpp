/*
 * Reads the text one sequence at a time: the lead byte tells how many continuation bytes follow,
 * and each of those adds six bits. One bad sequence rejects the whole text, while an empty text
 * gives an empty list.
 */
#include "tests/tools/content/Utf8.h"

std::optional<std::vector<uint32_t>> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            // A continuation byte with no lead before it, or a byte from 0xF8 up.
            return std::nullopt;
        }
        if (i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // For 0xE2 0x82 0xAC the lead leaves 0x2, the next byte makes 0x82 and the last
            // 0x20AC.
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8.
        static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (point < kMinimum[extra] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
            return std::nullopt;
        points.push_back(point);
        i += static_cast<size_t>(extra) + 1;
    }
    return points;
}
