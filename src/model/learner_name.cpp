#include "model/learner_name.h"

namespace {
// The code point of the UTF-8 character at `at`, and where the next one
// starts; a malformed byte is a character of its own that is no letter.
char32_t NextCharacter(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return ++at, 0xFFFD;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + static_cast<std::size_t>(i)) & 0xC0) != 0x80) return ++at, 0xFFFD;
        point = point << 6 | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return point;
}

// Letters and digits of every script: any character beyond ASCII but the
// blocks of signs (Latin-1's, modifiers and combining marks, punctuation,
// symbols, arrows, boxes, CJK punctuation, private use, variation
// selectors, full-width signs, emoji), so that a name in Cyrillic, Arabic or
// Chinese keeps its letters. Every sign a file system refuses is ASCII.
bool LetterOrDigit(char32_t c)
{
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return !(in(0x80, 0xBF) || c == 0xD7 || c == 0xF7 || in(0x2B0, 0x36F) || in(0x370, 0x385) || c == 0x387 ||
             in(0x2000, 0x2BFF) || in(0x3000, 0x303F) || in(0xD800, 0xF8FF) || in(0xFE00, 0xFE6F) ||
             in(0xFF00, 0xFF0F) || in(0xFF1A, 0xFF20) || in(0xFF3B, 0xFF40) || in(0xFF5B, 0xFF65) ||
             in(0xFFF0, 0xFFFF) || c >= 0x1F000);
}
}  // namespace

std::string FieldName(std::string_view text)
{
    text = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return "";
    text = text.substr(start, text.find_last_not_of(" \t") + 1 - start);
    std::size_t at = 0;
    for (int count = 0; at < text.size() && count < learnerNameLimit; ++count) NextCharacter(text, at);
    return std::string(text.substr(0, at));
}

std::string FileNamePart(std::string_view name)
{
    std::string part;
    bool gap = false;
    int count = 0;
    for (std::size_t at = 0; at < name.size() && count < learnerNameLimit;) {
        const std::size_t start = at;
        if (!LetterOrDigit(NextCharacter(name, at))) {
            gap = true;
            continue;
        }
        // A hyphen only with a letter after it: the part never ends in one.
        if (gap && !part.empty()) {
            if (count + 2 > learnerNameLimit) break;
            part += '-', ++count;
        }
        gap = false;
        part.append(name.substr(start, at - start)), ++count;
    }
    return part;
}

std::string SeriesFileStem(std::string_view stamp, std::string_view name)
{
    const std::string part = FileNamePart(name);
    return "messreihe-" + std::string(stamp) + (part.empty() ? "" : "-" + part);
}
