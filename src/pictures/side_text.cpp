/*
 * Puts UTF-8 text on the side page, and measures and wraps it by character cells. PrintSideText
 * converts the text to the font's code page before printing, so the printed bytes differ from the
 * UTF-8 ones. TextCells counts lead bytes. WrappedSideText uses TextCells and HoldsToNext to break
 * lines only at spaces that keep a value together with its "=" and its unit.
 */
#include "pictures/side_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "drawing/text.h"
#include "screen/cp437.h"

void PrintSideText(int row, int column, const std::string& utf8, Colour ink, Colour paper)
{
    std::vector<std::uint8_t> bytes;
    AppendCp437FromUtf8(utf8, bytes);
    SetTextColours(ink, paper);
    LocateText(row, column);
    PrintText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int TextCells(const std::string& utf8)
{
    // Continuation bytes have the form 10xxxxxx, so a two-byte "é" counts as one cell.
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

namespace {
// A value stays whole: no break beside "=" or before its unit ("b = 248 cm").
bool HoldsToNext(const std::string& text, std::size_t space)
{
    const auto next = [&](std::string_view word) { return text.compare(space + 1, word.size(), word) == 0; };
    // The unit must end the text or be followed by a space, comma, full stop or ")", so "b = 248
    // cm." holds together but "cmx" does not.
    const bool unitFollows = (next("cm") || next("mm")) &&
                             (space + 3 >= text.size() || text[space + 3] == ' ' || text[space + 3] == ',' ||
                              text[space + 3] == '.' || text[space + 3] == ')');
    return (space > 0 && text[space - 1] == '=') || next("=") || unitFollows;
}
}  // namespace

std::vector<std::string> WrappedSideText(const std::string& text, int lines, int cells)
{
    std::vector<std::string> out;
    std::string line;
    std::size_t at = 0;
    // Once `lines` lines are full, the rest of the text is dropped.
    while (at < text.size() && static_cast<int>(out.size()) < lines) {
        std::size_t end = text.find(' ', at);
        while (end != std::string::npos && HoldsToNext(text, end)) end = text.find(' ', end + 1);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        // A word longer than a line (a file's name) fills the line it
        // starts on and goes on in the next.
        while (TextCells(word) > cells - (line.empty() ? 0 : TextCells(line) + 1) && static_cast<int>(out.size()) < lines) {
            const int room = cells - (line.empty() ? 0 : TextCells(line) + 1);
            if (TextCells(word) <= cells || room < 8) {
                out.push_back(line);
                line.clear();
                continue;
            }
            std::size_t cut = 0;
            // The cut moves forward by `room` characters, skipping continuation bytes. For
            // example, with room 10 and a word of 25 cells, 10 cells end this line and 15 remain.
            for (int taken = 0; taken < room; ++taken)
                do ++cut;
                while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80);
            out.push_back(line + (line.empty() ? "" : " ") + word.substr(0, cut));
            line.clear();
            word.erase(0, cut);
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty() && static_cast<int>(out.size()) < lines) out.push_back(line);
    return out;
}
