// Code page 437 from Unicode: ASCII as it is, the upper half by table.
#include "screen/cp437.h"

#include <array>

namespace {
// Unicode code point of each byte 0x80 to 0xFF.
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
}  // namespace

// Printable ASCII maps to itself. Everything else below 0xA0 is refused before the table is
// searched: control bytes, 0x7F and 0x80 to 0x9F. From 0xA0 up, the answer is 0x80 plus the index
// of the entry equal to the code point, found by a linear search of all 128 entries.
int Cp437FromCodePoint(char32_t codePoint)
{
    if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<int>(codePoint);
    if (codePoint < 0xA0) return -1;
    for (int i = 0; i < 128; ++i)
        if (upperHalf[i] == codePoint) return 0x80 + i;
    return -1;
}

void AppendCp437FromUtf8(std::string_view utf8, std::vector<std::uint8_t>& bytes)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx 2,
        // 1110xxxx 3 and 11110xxx 4. A continuation byte, or anything from 0xF8 up, gives 0 and is
        // skipped.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) {
            ++i;  // a stray or truncated byte: skip it
            continue;
        }
        // The lead keeps only its payload bits, masked with 0x7F >> length: 0x1F for two bytes,
        // 0x0F for three, 0x07 for four. E.g. C3 A9 keeps 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        bool wellFormed = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) wellFormed = false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (!wellFormed) {
            // Only the lead is skipped, so the bytes after it are examined again, each as a lead
            // of its own.
            ++i;
            continue;
        }
        i += length;
        const int byte = Cp437FromCodePoint(codePoint);
        if (byte >= 0) bytes.push_back(static_cast<std::uint8_t>(byte));
    }
}

std::string Utf8FromCp437(std::string_view bytes)
{
    std::string utf8;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // The table is char16_t, so every code point here is below 0x10000 and at most three UTF-8
        // bytes are needed. Bytes below 0x80, control bytes included, pass through unchanged.
        const char32_t codePoint = value < 0x80 ? value : upperHalf[value - 0x80];
        if (codePoint < 0x80) {
            utf8 += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
            utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return utf8;
}
