// Typed characters to code page 437 bytes, shared by every window layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The byte for a Unicode code point, or -1 when code page 437 has none.
// Control characters (below 0x20 and 0x7F) give -1: they are keys, not text.
int Cp437FromCodePoint(char32_t codePoint);

// Decodes UTF-8 text and appends one byte per representable character;
// characters code page 437 cannot show and malformed bytes are dropped.
void AppendCp437FromUtf8(std::string_view utf8, std::vector<std::uint8_t>& bytes);

// Code page 437 bytes as UTF-8 text (the screen's own text, for screen readers).
std::string Utf8FromCp437(std::string_view bytes);
