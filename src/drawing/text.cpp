// Printing with the code page 437 font, and integers as text.
#include "drawing/text.h"

#include <algorithm>

#include <mutex>

#include "drawing/font.h"
#include "screen/screen_state.h"

void SetTextColours(Colour foreground, Colour background)
{
    foregroundColour = foreground;
    backgroundColour = background;
}

void LocateText(int row, int column)
{
    // The cursor moves only when both values are inside the 30 x 80 grid.
    if (row < 1 || row > 30 || column < 1 || column > 80) return;
    cursorRow = row;
    cursorColumn = column;
}

void PrintText(std::string_view text)
{
    std::lock_guard lock(screenLock);
    // Pixel row of the cell's top: row 1 gives 0, row 30 gives 464.
    const int top = 16 * (cursorRow - 1);
    bool wrote = false;
    for (const char character : text) {
        if (cursorColumn <= 80) {
            // Each glyph is 16 bytes, one per pixel row. The cast makes bytes above 0x7F index
            // glyphs 128 to 255.
            const std::uint8_t* glyph = &fontGlyphs[16 * static_cast<unsigned char>(character)];
            const int left = 8 * (cursorColumn - 1);
            for (int k = 0; k < 16; ++k) {
                Colour* const pixel = WorkRow(top + k) + left;
                // Bit j of the row's byte is pixel j counted from the left.
                for (int j = 0; j < 8; ++j) pixel[j] = (glyph[k] >> j) & 1 ? foregroundColour : backgroundColour;
            }
            wrote = true;
        }
        // The column advances past 80 too, so the rest of the text is counted but not drawn.
        ++cursorColumn;
    }
    // Rows are marked only if at least one glyph was drawn.
    if (wrote) MarkWrittenRows(top, top + 15);
    cursorColumn = 1;
    if (cursorRow < 30) ++cursorRow;
}

void PrintTextAt(int left, int top, std::string_view text)
{
    std::lock_guard lock(screenLock);
    for (const char character : text) {
        const std::uint8_t* glyph = &fontGlyphs[16 * static_cast<unsigned char>(character)];
        for (int k = 0; k < 16; ++k) {
            // Rows off the page are skipped, and so are columns, one pixel at a time.
            if (top + k < 0 || top + k >= pageHeight) continue;
            Colour* const row = WorkRow(top + k);
            for (int j = 0; j < 8; ++j)
                if (left + j >= 0 && left + j < pageWidth)
                    row[left + j] = (glyph[k] >> j) & 1 ? foregroundColour : backgroundColour;
        }
        left += 8;
    }
    // The marked rows are clamped to the page: top -5 marks rows 0 to 10.
    MarkWrittenRows(std::max(top, 0), std::min(top + 15, pageHeight - 1));
}

std::string FormatInteger(std::int32_t value)
{
    return std::to_string(value);
}
