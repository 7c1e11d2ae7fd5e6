// Pages without a window, for tests of everything that draws.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <utility>

#include "drawing/font.h"
#include "screen/screen_state.h"

using PixelSet = std::set<std::pair<int, int>>;

// Whether pixel `column` of row `row` of the character's glyph is set.
inline bool GlyphBit(char character, int row, int column)
{
    return (fontGlyphs[16 * static_cast<unsigned char>(character) + row] >> column) & 1;
}

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocateScreen();
        std::lock_guard lock(screenLock);
        keyReadIndex = keyWriteIndex = 0;
        keyArrived = false;
        mouseX = mouseY = 0;
        pointerInside = false;
    }

    static Colour Pixel(int page, int x, int y) { return PageRow(page, y)[x]; }

    static void FillPage(int page, Colour colour) { std::fill_n(pages[page], pageWidth * pageHeight, colour); }

    // Every pixel of the page that does not have the given colour.
    static PixelSet PixelsNot(int page, Colour colour)
    {
        PixelSet found;
        for (int y = 0; y < pageHeight; ++y)
            for (int x = 0; x < pageWidth; ++x)
                if (Pixel(page, x, y) != colour) found.insert({x, y});
        return found;
    }
};
