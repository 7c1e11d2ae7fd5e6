// Printing, the font, integers as text, capturing and stamping blocks.
#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "drawing/draw.h"
#include "drawing/font.h"
#include "drawing/text.h"
#include "pages_fixture.h"

namespace {
// Zeroed 32-bit words, so the byte views over them start on a four-byte boundary.
std::vector<std::uint32_t> Buffer(std::size_t words) { return std::vector<std::uint32_t>(words, 0); }
std::span<std::byte> Bytes(std::vector<std::uint32_t>& buffer) { return std::as_writable_bytes(std::span(buffer)); }
std::span<const std::byte> ConstBytes(const std::vector<std::uint32_t>& buffer) { return std::as_bytes(std::span(buffer)); }
}  // namespace

using Text = PagesTest;

TEST_F(Text, TellingGlyphRowsOfTheFont)
{
    struct Glyph {
        int byte;
        std::array<std::uint8_t, 16> rows;
    };
    const Glyph glyphs[] = {
        {0x20, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x41, {0x00, 0x00, 0x08, 0x1C, 0x36, 0x63, 0x63, 0x7F, 0x63, 0x63, 0x63, 0x63, 0x00, 0x00, 0x00, 0x00}},
        {0x67, {0x00, 0x00, 0x00, 0x00, 0x00, 0x6E, 0x33, 0x33, 0x33, 0x33, 0x33, 0x3E, 0x30, 0x33, 0x1E, 0x00}},
        {0x3D, {0x00, 0x00, 0x00, 0x00, 0x00, 0x7E, 0x00, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0x94, {0x00, 0x00, 0x63, 0x00, 0x00, 0x3E, 0x63, 0x63, 0x63, 0x63, 0x63, 0x3E, 0x00, 0x00, 0x00, 0x00}},
        {0xE1, {0x00, 0x00, 0x1E, 0x33, 0x33, 0x33, 0x1B, 0x33, 0x63, 0x63, 0x63, 0x33, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Glyph& glyph : glyphs) {
        // The font keeps 16 row bytes per glyph, starting at 16 times the byte's value.
        for (int k = 0; k < 16; ++k) EXPECT_EQ(fontGlyphs[16 * glyph.byte + k], glyph.rows[k]) << glyph.byte << " row " << k;
        // Drawn: bit j of row k is pixel (j, k).
        LocateText(1, 1);
        SetTextColours(0xFFFFFFFF, 0xFF000000);
        PrintText(std::string(1, static_cast<char>(glyph.byte)));
        // Bit 0 of a row is the leftmost pixel of the cell.
        for (int k = 0; k < 16; ++k)
            for (int j = 0; j < 8; ++j)
                EXPECT_EQ(Pixel(0, j, k), (glyph.rows[k] >> j) & 1 ? 0xFFFFFFFFu : 0xFF000000u);
    }
    // Row 15 is blank for every printable byte from 0x20 to 0x7E and for the three listed ones.
    for (int byte = 0x20; byte <= 0x7E; ++byte) EXPECT_EQ(fontGlyphs[16 * byte + 15], 0) << byte;
    for (int byte : {0x84, 0x94, 0xE1}) EXPECT_EQ(fontGlyphs[16 * byte + 15], 0) << byte;
}

TEST_F(Text, PrintingPaintsWholeCellsInTheTextColoursAndEndsTheLine)
{
    SetPages(1, 3);
    SetTextColours(0xFF000001, 0xFFFF00FF);
    LocateText(1, 1);
    PrintText("Ende");
    // Character c fills the 8 x 16 cell at x = 8c; every pixel is either the foreground or the
    // background, so the whole cell is painted.
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 16; ++k)
            for (int j = 0; j < 8; ++j) {
                const bool set = (fontGlyphs[16 * static_cast<unsigned char>("Ende"[c]) + k] >> j) & 1;
                EXPECT_EQ(Pixel(1, 8 * c + j, k), set ? 0xFF000001u : 0xFFFF00FFu);
            }
    // The pixel just right of the fourth cell keeps the cleared page's opaque black.
    EXPECT_EQ(Pixel(1, 32, 0), 0xFF000000u);
    EXPECT_EQ(cursorRow, 2);
    EXPECT_EQ(cursorColumn, 1);

    SetTextColours(0x000000FF, 0x00FFFFAA);
    PrintText(" ");
    EXPECT_EQ(Pixel(1, 0, 16), 0x00FFFFAAu) << "alpha 0 is written as it is";
    // Even an empty print ends a line: the space moves the cursor from row 2 to 3, the empty text
    // from 3 to 4.
    PrintText("");
    EXPECT_EQ(cursorRow, 4);
    // The four cells of the word plus the space's cell, 128 pixels each; the empty print paints
    // nothing.
    EXPECT_EQ(PixelsNot(1, 0xFF000000).size(), 4u * 128 + 128);
}

TEST_F(Text, LocateTextPlacesCellsAndIgnoresRowsAndColumnsBeyondTheGrid)
{
    SetTextColours(0xFFFFFFFF, 0xFF00FF00);
    struct Case {
        int row, column, x, y;
    };
    // A cell starts at x = 8 (column - 1) and y = 16 (row - 1): row 8, column 30 gives (232, 112).
    for (const Case c : {Case{8, 30, 232, 112}, Case{20, 16, 120, 304}, Case{30, 80, 632, 464}}) {
        AllocateScreen();
        SetTextColours(0xFFFFFFFF, 0xFF00FF00);
        LocateText(c.row, c.column);
        PrintText(" ");
        EXPECT_EQ(Pixel(0, c.x, c.y), 0xFF00FF00u);
        EXPECT_EQ(Pixel(0, c.x + 7, c.y + 15), 0xFF00FF00u);
        EXPECT_EQ(PixelsNot(0, 0xFF000000).size(), 128u);
    }
    // Rows 31 and 0 and column 81 lie outside the 30 x 80 grid, so those three calls leave the
    // cursor at row 5, column 5.
    LocateText(5, 5);
    LocateText(31, 1);
    LocateText(5, 81);
    LocateText(0, 3);
    EXPECT_EQ(cursorRow, 5);
    EXPECT_EQ(cursorColumn, 5);

    // Past column 80 nothing is drawn; below row 30 the cursor stays there.
    AllocateScreen();
    SetTextColours(0xFFFFFFFF, 0xFF00FF00);
    LocateText(30, 79);
    PrintText("abcdef");
    // Columns 79 and 80 of row 30 are x 624 to 639 and y 464 to 479, 256 pixels.
    PixelSet lastTwoCells;
    for (int y = 464; y < 480; ++y)
        for (int x = 624; x < 640; ++x) lastTwoCells.insert({x, y});
    EXPECT_EQ(PixelsNot(0, 0xFF000000), lastTwoCells) << "\"a\" and \"b\" in columns 79 and 80, nothing else";
    EXPECT_EQ(cursorRow, 30);
}

TEST_F(Text, FormatIntegerHasNoBlankAndNoPlus)
{
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-7), "-7");
    EXPECT_EQ(FormatInteger(300), "300");
    EXPECT_EQ(FormatInteger(INT32_MIN), "-2147483648");
    // Eleven characters: a minus sign and ten digits.
    EXPECT_EQ(FormatInteger(INT32_MIN).size(), 11u);
}

using Blocks = PagesTest;

TEST_F(Blocks, CaptureWritesTheHeaderAndThePixelsRowByRow)
{
    SetPages(1, 3);
    SetTextColours(0xFF808080, 0xFFFF00FF);
    LocateText(1, 1);
    PrintText("Hallo");
    // 41 x 15 words hold the one header word and the 600 pixels of a 40 x 15 block.
    auto buffer = Buffer((8 * 5 + 1) * 15);
    EXPECT_EQ(CaptureBlock(0, 0, 39, 14, secondPointRelative, Bytes(buffer)), 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
    // The header word reads 0x000F0144: its low half is 8 x 40 + 4 = 324 (width and bytes per
    // pixel), its high half the height 15, the same packing the lying headers below use.
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 0x0F);
    EXPECT_EQ(bytes[3], 0x00);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 40; ++x) {
            Colour pixel;
            // The pixels follow the header as four-byte words, row by row.
            std::memcpy(&pixel, bytes + 4 + 4 * (y * 40 + x), 4);
            ASSERT_EQ(pixel, Pixel(1, x, y));
        }
    // Relative to (0, 0), the second point is (39, 14), and the pen ends there.
    EXPECT_EQ(penX, 39.0f);
    EXPECT_EQ(penY, 14.0f);
}

TEST_F(Blocks, CaptureRefusesRectanglesOffThePageAndSmallBuffers)
{
    auto buffer = Buffer(16);
    // Each refused call returns 1 and leaves the buffer as it was.
    EXPECT_EQ(CaptureBlock(0, 0, -1, 14, absolutePoints, Bytes(buffer)), 1) << "the empty text's rectangle";
    EXPECT_EQ(buffer, Buffer(16));
    // x 640 is one past the page's last column.
    EXPECT_EQ(CaptureBlock(600, 0, 640, 3, absolutePoints, Bytes(buffer)), 1);
    EXPECT_EQ(buffer, Buffer(16));
    EXPECT_EQ(CaptureBlock(0, 0, 3, 3, absolutePoints, Bytes(buffer)), 1) << "16 pixels need 68 bytes";
    // 4 x 3 pixels need 52 bytes, which fit in the 64 the buffer has.
    EXPECT_EQ(CaptureBlock(0, 0, 3, 2, absolutePoints, Bytes(buffer)), 0);
    std::vector<std::uint32_t> tiny;
    // An empty buffer cannot even hold the header.
    EXPECT_EQ(CaptureBlock(0, 0, 0, 0, absolutePoints, std::as_writable_bytes(std::span(tiny))), 1);
}

TEST_F(Blocks, TransparentStampSkipsMagentaAndClearsAlpha)
{
    FillPage(1, 0xFFFF00FF);
    SetPages(1, 3);
    DrawLine(0, 0, 39, 0, 0xFF000001, lineShape, solidStyle, absolutePoints);
    DrawLine(0, 14, 0, 14, 0x80808080, lineShape, solidStyle, absolutePoints);
    // Written straight into page 1, whose fill is magenta.
    DrawLine(5, 5, 5, 5, 0x00FF00FF, lineShape, solidStyle, absolutePoints);  // magenta with alpha 0: still a hole
    auto buffer = Buffer((8 * 5 + 1) * 15);
    ASSERT_EQ(CaptureBlock(0, 0, 39, 14, secondPointRelative, Bytes(buffer)), 0);
    FillPage(0, 0xFFDCDCDC);
    SetPages(0, 3);
    // Magenta pixels, whatever their alpha, are skipped; the others are written with alpha
    // cleared.
    EXPECT_EQ(StampBlock(178, 438, ConstBytes(buffer), transparentStamp), 0);
    EXPECT_EQ(Pixel(0, 178, 438), 0x00000001u);
    EXPECT_EQ(Pixel(0, 217, 438), 0x00000001u);
    EXPECT_EQ(Pixel(0, 178, 452), 0x00808080u);
    // Block pixel (5, 5) is magenta with alpha 0, so the page keeps its grey there.
    EXPECT_EQ(Pixel(0, 183, 443), 0xFFDCDCDCu);
    // The 40 pixels of the top row plus the one at (0, 14).
    EXPECT_EQ(PixelsNot(0, 0xFFDCDCDC).size(), 41u);
}

TEST_F(Blocks, OpaqueStampsOverhangingAnEdgeLoseTheirOuterPart)
{
    auto buffer = Buffer((8 * 5 + 1) * 15);
    // A block whose pixel (x, y) is y * 40 + x + 1, so every source is known.
    SetPages(1, 3);
    // Each value is distinct, so every stamped pixel shows which block pixel it came from.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 40; ++x) PageRow(1, y)[x] = static_cast<Colour>(y * 40 + x + 1);
    ASSERT_EQ(CaptureBlock(0, 0, 39, 14, secondPointRelative, Bytes(buffer)), 0);
    SetPages(0, 3);

    EXPECT_EQ(StampBlock(620, 470, ConstBytes(buffer), opaqueStamp), 0);
    PixelSet changed = PixelsNot(0, 0xFF000000);
    // From (620, 470) only 640 - 620 = 20 columns and 480 - 470 = 10 rows fall on the page.
    EXPECT_EQ(changed.size(), 20u * 10u);
    for (const auto& [x, y] : changed) EXPECT_EQ(Pixel(0, x, y), static_cast<Colour>((y - 470) * 40 + (x - 620) + 1));
    EXPECT_EQ(penX, 620.0f);

    AllocateScreen();
    EXPECT_EQ(StampBlock(-10, 0, ConstBytes(buffer), opaqueStamp), 0);
    changed = PixelsNot(0, 0xFF000000);
    // The block's first ten columns fall left of x 0, leaving 30 of its 40.
    EXPECT_EQ(changed.size(), 30u * 15u);
    for (const auto& [x, y] : changed) EXPECT_EQ(Pixel(0, x, y), static_cast<Colour>(y * 40 + (x + 10) + 1));

    AllocateScreen();
    EXPECT_EQ(StampBlock(5, -12, ConstBytes(buffer), opaqueStamp), 0);
    // Page pixel (5, 0) is block pixel (0, 12), which has the value 12 x 40 + 1.
    EXPECT_EQ(Pixel(0, 5, 0), static_cast<Colour>(12 * 40 + 1)) << "the top rows are cut off, not the bottom ones";
    EXPECT_EQ(PixelsNot(0, 0xFF000000).size(), 40u * 3u);
    // Blocks wholly left or right of the page draw nothing and are not refused; the count stays
    // 120.
    EXPECT_EQ(StampBlock(-40, 100, ConstBytes(buffer), opaqueStamp), 0);
    EXPECT_EQ(StampBlock(640, 100, ConstBytes(buffer), opaqueStamp), 0);
    EXPECT_EQ(PixelsNot(0, 0xFF000000).size(), 40u * 3u);
}

TEST_F(Blocks, OpaqueRoundTripIsBitExactAndBrokenHeadersDrawNothing)
{
    // A fixed seed keeps the random page the same on every run.
    std::mt19937 random(7);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) PageRow(2, y)[x] = static_cast<Colour>(random());
    SetPages(2, 3);
    // One header word and 100 x 60 pixels, the rectangle from (300, 200) to (399, 259).
    auto buffer = Buffer(1 + 100 * 60);
    ASSERT_EQ(CaptureBlock(300, 200, 399, 259, absolutePoints, Bytes(buffer)), 0);
    SetPages(0, 3);
    ASSERT_EQ(StampBlock(300, 200, ConstBytes(buffer), opaqueStamp), 0);
    for (int y = 200; y < 260; ++y)
        for (int x = 300; x < 400; ++x) ASSERT_EQ(Pixel(0, x, y), Pixel(2, x, y));

    AllocateScreen();
    auto zero = Buffer(64);
    // A zero header describes an empty block: both stamps return 0 and draw nothing.
    EXPECT_EQ(StampBlock(10, 10, ConstBytes(zero), opaqueStamp), 0);
    EXPECT_EQ(StampBlock(10, 10, ConstBytes(zero), transparentStamp), 0);
    auto lying = Buffer(64);
    // Far more pixels than the 64-word buffer holds.
    lying[0] = (4000u * 8 + 4) | (3000u << 16);  // claims 4000 x 3000 pixels
    EXPECT_EQ(StampBlock(10, 10, ConstBytes(lying), opaqueStamp), 1);
    lying[0] = (2u * 8 + 3) | (2u << 16);  // three bytes per pixel
    EXPECT_EQ(StampBlock(10, 10, ConstBytes(lying), opaqueStamp), 1);
    lying[0] = 0xFFFFFFFF;
    EXPECT_EQ(StampBlock(10, 10, ConstBytes(lying), transparentStamp), 1);
    // An empty span has no header, so the stamp is refused.
    EXPECT_EQ(StampBlock(10, 10, std::span<const std::byte>(), transparentStamp), 1);
    // None of the zero, lying or empty blocks drew anything.
    EXPECT_TRUE(PixelsNot(0, 0xFF000000).empty());
}
