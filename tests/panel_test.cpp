// The backdrop page: fill, labels, buttons, bevels, size icon and info knob.
#include "drawing/font.h"
#include "pages_fixture.h"
#include "pictures/panel.h"
#include "model/state.h"

namespace {
// The opaque light grey that fills the backdrop wherever nothing else is drawn.
constexpr Colour backdrop = 0xFFDCDCDC;
}  // namespace

// Every test reads the page that DrawBackdrop draws for the start values.
class Panel : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        SetStartValues();
        DrawBackdrop();
    }

    // The text's glyph pixels (rows 0 to 14 of its cells) read `ink` at
    // (x, y) on the page; the pixels between them read `between`, or with
    // anyOther, anything but ink.
    static constexpr Colour anyOther = 0x12345678;
    // Each character takes an 8-pixel-wide cell, and bit j of glyph row k is column j. The first
    // wrong pixel stops the check. anyOther works only as long as no real colour equals it.
    static void ExpectText(int page, int x, int y, std::string_view text, Colour ink, Colour between)
    {
        for (std::size_t c = 0; c < text.size(); ++c)
            for (int k = 0; k < 15; ++k)
                for (int j = 0; j < 8; ++j) {
                    // For example "Ende" drawn at 449: its 'd' starts at 449 + 8 = 457.
                    const int px = x + 8 * static_cast<int>(c) + j;
                    if (GlyphBit(text[c], k, j))
                        ASSERT_EQ(Pixel(page, px, y + k), ink) << text << " at " << px << "," << y + k;
                    else if (between == anyOther)
                        ASSERT_NE(Pixel(page, px, y + k), ink) << text << " at " << px << "," << y + k;
                    else
                        ASSERT_EQ(Pixel(page, px, y + k), between) << text << " at " << px << "," << y + k;
                }
    }
};

TEST_F(Panel, BackdropLeavesRowZeroAndColumnZeroBlack)
{
    for (int x = 0; x < pageWidth; ++x) EXPECT_EQ(Pixel(0, x, 0), 0xFF000000u);
    for (int y = 0; y < pageHeight; ++y) EXPECT_EQ(Pixel(0, 0, y), 0xFF000000u);
    EXPECT_EQ(Pixel(0, 1, 1), backdrop);
    EXPECT_EQ(Pixel(0, 639, 479), backdrop);
    // DrawBackdrop leaves page 0 as the work page and page 3 as the shown page.
    EXPECT_EQ(workPage, 0);
    EXPECT_EQ(shownPage, 3);
    EXPECT_EQ(Pixel(2, 639, 479), backdrop) << "the backdrop was copied onto page 2 before the panel";
    EXPECT_EQ(Pixel(2, 200, 465), backdrop);
}

// The label ink has alpha 0, unlike the captions' opaque black checked further down.
TEST_F(Panel, LabelsAreNearBlackGlyphPixelsWithClearedAlpha)
{
    ExpectText(0, 178, 438, "Gegenstand", 0x00000001, backdrop);
    ExpectText(0, 278, 438, "Kamera", 0x00000001, backdrop);
    ExpectText(0, 230, 10, "S P E K T R O L I N", 0x00000001, backdrop);
}

// Every bevelled button stands where its hit test looks: its left bevel ends
// at column x and its right bevel begins at x + width (row y + 1 lies below
// the top bevel and above every bar of the size icon).
TEST_F(Panel, EachButtonsBevelsFrameTheColumnsItsHitTestUses)
{
    constexpr Colour greyLeft = 0xFFEAEAEA, greyRight = 0xFF9A9A9A;
    struct Case {
        Button button;
        int x, width;
        Colour left, right;
    };
    // Gives the x and width each button's hit test must have; Ende alone has magenta bevels.
    const Case cases[] = {
        {objectLeft, 174, 20, greyLeft, greyRight},    {objectRight, 199, 20, greyLeft, greyRight},
        {objectSmaller, 224, 18, greyLeft, greyRight}, {objectLarger, 247, 18, greyLeft, greyRight},
        {cameraShorter, 280, 20, greyLeft, greyRight}, {cameraLonger, 305, 20, greyLeft, greyRight},
        {resetButton, 340, 90, greyLeft, greyRight},   {endButton, 440, 50, 0xFFFC66EA, 0xFFAF009A},
    };
    // Columns x, x - 1 and x - 2 must read the left bevel, and x + width to x + width + 2 the
    // right bevel. SCOPED_TRACE tags each failure with the case's x.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const ButtonPlace& place = buttonLayout[c.button];
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Pixel(0, place.x - i, buttonRowY + 1), c.left);
            EXPECT_EQ(Pixel(0, place.x + place.width + i, buttonRowY + 1), c.right);
        }
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.width, c.width);
    }
}

// The results match the colours used elsewhere: grey channel 220 gives 244, 234, 154 and 110 (F4,
// EA, 9A, 6E). Ende's channels 250 and 0 give FC, FD, AF and 7D, and 66 and B2.
TEST_F(Panel, BevelChannelsInExtendedPrecision)
{
    EXPECT_EQ(TopBevelChannel(220), 244);
    EXPECT_EQ(TopBevelChannel(250), 253);
    EXPECT_EQ(LeftBevelChannel(220), 234);
    EXPECT_EQ(RightBevelChannel(220), 154);
    EXPECT_EQ(BottomBevelChannel(220), 110);
    EXPECT_EQ(LeftBevelChannel(250), 252);
    EXPECT_EQ(LeftBevelChannel(0), 102);
    EXPECT_EQ(TopBevelChannel(0), 178);
    EXPECT_EQ(RightBevelChannel(250), 175);
    EXPECT_EQ(BottomBevelChannel(250), 125);
}

// The face starts at row 456 and ends at 456 + 17. The bevels are three pixels deep on every side,
// and the corners go to the top, right and bottom bevels as checked below.
TEST_F(Panel, BevelsOfAGreyButtonAndOfEnde)
{
    struct Case {
        int x, width;
        Colour face, left, top, right, bottom;
    };
    const Case cases[] = {
        {174, 20, 0xFFDCDCDC, 0xFFEAEAEA, 0xFFF4F4F4, 0xFF9A9A9A, 0xFF6E6E6E},
        {440, 50, 0xFFFA00DC, 0xFFFC66EA, 0xFFFDB2F4, 0xFFAF009A, 0xFF7D006E},
    };
    const int y = 456;
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Pixel(0, c.x - i, y + 9), c.left) << c.x;
            EXPECT_EQ(Pixel(0, c.x + c.width / 2, y - i), c.top) << c.x;
            EXPECT_EQ(Pixel(0, c.x + c.width + i, y + 9), c.right) << c.x;
            EXPECT_EQ(Pixel(0, c.x + c.width / 2, y + 18 + i), c.bottom) << c.x;
        }
        EXPECT_EQ(Pixel(0, c.x - 2, y - 2), c.top);
        EXPECT_EQ(Pixel(0, c.x + c.width + 2, y - 2), c.right);
        EXPECT_EQ(Pixel(0, c.x - 2, y + 20), c.bottom);
        EXPECT_EQ(Pixel(0, c.x + c.width + 2, y + 20), c.bottom);
        EXPECT_EQ(Pixel(0, c.x + 1, y + 1), c.face);
        EXPECT_EQ(Pixel(0, c.x + c.width - 1, y + 17), c.face);
    }
    // 174 - 3 = 171 and 440 + 50 + 3 = 493 lie just outside the footprints of the first grey
    // button and of Ende.
    EXPECT_EQ(Pixel(0, 171, 465), backdrop) << "a footprint begins at x - 2";
    EXPECT_EQ(Pixel(0, 493, 465), backdrop) << "and ends at x + width + 2";
}

TEST_F(Panel, CaptionsAreCentredWithHalvesToEven)
{
    struct Case {
        int x;
        const char* caption;
        int offset;
        Colour face;
    };
    const Case cases[] = {
        {174, "<-", 2, 0xFFDCDCDC}, {199, "->", 2, 0xFFDCDCDC},     {280, "<-", 2, 0xFFDCDCDC},
        {305, "->", 2, 0xFFDCDCDC}, {440, "Ende", 9, 0xFFFA00DC}, {340, "Startwerte", 5, 0xFFDCDCDC},
    };
    // Offsets are (width - 8 * characters) / 2. For example "Ende" gives (50 - 32) / 2 = 9 and
    // "Startwerte" gives (90 - 80) / 2 = 5. The text starts two rows below the face's top.
    for (const Case& c : cases) ExpectText(0, c.x + c.offset, 456 + 2, c.caption, 0xFF000000, c.face);
}

TEST_F(Panel, SizeIconHasSevenBarsRisingToTheRight)
{
    const int columns[] = {228, 233, 238, 243, 248, 253, 258};
    // Bar i is two columns wide, starting 5 columns after the bar before, and spans rows 465 - i
    // to 466 + i. That makes heights of 2, 4 and so on up to 14.
    for (int i = 0; i < 7; ++i) {
        const int top = 465 - i;
        const int bottom = 466 + i;
        for (int x = columns[i]; x <= columns[i] + 1; ++x) {
            for (int y = top; y <= bottom; ++y) EXPECT_EQ(Pixel(0, x, y), 0xFF000000u) << i << ": " << x << "," << y;
            EXPECT_NE(Pixel(0, x, top - 1), 0xFF000000u) << i;
            EXPECT_NE(Pixel(0, x, bottom + 1), 0xFF000000u) << i;
        }
        EXPECT_NE(Pixel(0, columns[i] + 2, 466), 0xFF000000u) << i;
    }
    // Bar 3 covers columns 243 and 244, and 244 = 224 + 18 + 2 is the outer column of the smaller
    // button's right bevel.
    EXPECT_EQ(Pixel(0, 244, 460), 0xFF9A9A9Au) << "bar 3 stands on the right bevel of the smaller button";
    EXPECT_EQ(Pixel(0, 245, 460), 0xFFEAEAEAu) << "and the larger button's bevel begins beside it";
}

TEST_F(Panel, InfoKnobIsAFilledRingWithTheLetterI)
{
    // The ring pixels at columns 148 and 164 on row 465 and at row 457 in column 156 are
    // opaque-free black. The inside has the fill 0x00FFFFAA, and column 147 is backdrop again.
    EXPECT_EQ(Pixel(0, 148, 465), 0x00000000u);
    EXPECT_EQ(Pixel(0, 164, 465), 0x00000000u);
    EXPECT_EQ(Pixel(0, 156, 457), 0x00000000u);
    EXPECT_EQ(Pixel(0, 150, 465), 0x00FFFFAAu);
    EXPECT_EQ(Pixel(0, 161, 468), 0x00FFFFAAu);
    EXPECT_EQ(Pixel(0, 147, 465), backdrop);
    // The letter covers columns 152 to 159 and rows 459 to 473, inside the ring.
    ExpectText(0, 152, 459, "i", 0x00000001, anyOther);
}
