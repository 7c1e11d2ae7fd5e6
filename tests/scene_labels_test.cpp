// The composed frames: camera, tree, image, rays and measurement labels.
#include <cstdlib>

#include "drawing/font.h"
#include "frames.h"
#include "pages_fixture.h"
#include "pictures/labels.h"
#include "pictures/panel.h"
#include "pictures/scene.h"
#include "loop/startup.h"
#include "model/state.h"

namespace {
constexpr Colour backdrop = 0xFFDCDCDC;
constexpr Colour black = 0xFF000000;
constexpr Colour borderInk = 0xFF000001;
constexpr Colour labelInk = 0x00808080;
constexpr Colour dimensionGrey = 0xFF808080;
constexpr Colour farWall = 0xFF323232;
constexpr Colour floorGrey = 0xFF505050;
constexpr Colour backWall = 0xFF202020;
constexpr Colour lid = 0xFFFFFF80;
constexpr Colour frontWall = 0xFFDCDCA0;
constexpr Colour brown = 0xFF804040;
constexpr Colour green = 0xFF00E600;

}  // namespace

class Frames : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ShowFirstFrame();
    }

    // The first frame's order for any state: figures first, labels on top.
    static void ComposeInFirstFrameOrder(int b, int G, int X)
    {
        imageDistance = b;
        objectSize = G;
        objectX = X;
        DrawCamera();
        DrawObject();
        DrawImageAndRays();
        DrawMeasurements();
        CopyPage(composePage, visiblePage);
    }

    static void ComposeLaterFrame(int b, int G, int X)
    {
        imageDistance = b;
        objectSize = G;
        objectX = X;
        RecomposeFrame();
    }

    // A label's glyph pixels read the label ink on page 3 and no other pixel
    // of its block does: this pins its top left corner and its size.
    // A heading's last three rows lie on its value's first ones: rows = 12.
    static void ExpectLabel(int x, int y, std::string_view text, int rows = 15)
    {
        for (std::size_t c = 0; c < text.size(); ++c)
            for (int k = 0; k < rows; ++k)
                for (int j = 0; j < 8; ++j) {
                    const int px = x + 8 * static_cast<int>(c) + j;
                    if (GlyphBit(text[c], k, j))
                        ASSERT_EQ(Pixel(3, px, y + k), labelInk) << text << " at " << px << "," << y + k;
                    else
                        ASSERT_NE(Pixel(3, px, y + k), labelInk) << text << " at " << px << "," << y + k;
                }
        for (int k = 0; k < rows; ++k) {
            ASSERT_NE(Pixel(3, x - 1, y + k), labelInk) << text;
            ASSERT_NE(Pixel(3, x + 8 * static_cast<int>(text.size()), y + k), labelInk) << text;
        }
    }
};

TEST_F(Frames, FirstFrameDerivesGAndB)
{
    EXPECT_EQ(objectDistance, 300);
    EXPECT_EQ(imageSize, 80);
    EXPECT_EQ(workPage, composePage);
    EXPECT_EQ(shownPage, visiblePage);
}

TEST_F(Frames, FirstFrameFacesCarryTheirColours)
{
    struct Sample {
        int x, y;
        Colour colour;
        const char* what;
    };
    const Sample samples[] = {
        {480, 150, farWall, "far side wall"}, {500, 330, floorGrey, "floor"},
        {600, 300, backWall, "back wall"},    {560, 140, backWall, "back wall"},
        {480, 75, lid, "lid"},                {353, 43, lid, "lid over the far wall's seed"},
        {385, 210, frontWall, "front wall"},  {385, 250, frontWall, "front wall"},
        {76, 190, brown, "trunk"},            {80, 190, brown, "trunk"},
        {69, 164, green, "crown"},            {80, 150, green, "crown"},
        {580, 202, brown, "image trunk"},     {580, 206, brown, "image trunk"},
        {580, 218, green, "image crown"},     {580, 240, green, "image crown"},
        {380, 197, 0xFF808080, "pinhole"},    {20, 300, backdrop, "backdrop"},
        {630, 20, backdrop, "backdrop"},      {0, 240, black, "column 0"},
    };
    for (const Sample& s : samples) EXPECT_EQ(Pixel(3, s.x, s.y), s.colour) << s.what << " " << s.x << "," << s.y;
}

TEST_F(Frames, FirstFrameOutlinesPassThroughTheRoundedCorners)
{
    struct Corner {
        int x, y;
        Colour colour;
    };
    const Corner corners[] = {
        {343, 38, black},     {543, 38, black},     {618, 113, black},    {418, 113, black},  // lid
        {343, 288, black},    {418, 363, black},                                            // front wall
        {543, 288, borderInk}, {618, 363, borderInk},                                        // floor, back wall
        {74, 194, black},     {86, 206, black},     {86, 182, black},     {74, 170, black},   // trunk
        {68, 164, black},     {92, 188, black},     {80, 80, black},                         // crown
        {584, 204, black},    {576, 196, black},    {576, 212, black},    {584, 220, black},  // image trunk
        {588, 224, black},    {572, 208, black},    {580, 280, black},                       // image crown
    };
    for (const Corner& c : corners) EXPECT_EQ(Pixel(3, c.x, c.y), c.colour) << c.x << "," << c.y;
    // The pinhole ring spans columns 377 to 382.
    EXPECT_EQ(Pixel(3, 377, 200), black);
    EXPECT_EQ(Pixel(3, 382, 200), black);
    EXPECT_EQ(Pixel(3, 379, 196), black);
}

TEST_F(Frames, RaysAreDashDottedAndEndWhereTheyShould)
{
    // Axis ray outside: from (82, 200); pixel i is drawn where bit 15 - i of
    // 0x047F is set: 5 and 9 to 15 of every 16. Up to x 86 it runs through
    // the trunk, whose fill lies under it.
    for (int i = 5; i < 37; ++i) {
        const bool on = (0x047F >> (15 - i % 16)) & 1;
        EXPECT_EQ(Pixel(3, 82 + i, 200) == brown, on) << "axis ray pixel " << i;
    }
    // Inside: from 420 (419.5 rounded) to 579, one pixel short of the back wall's line.
    EXPECT_EQ(Pixel(3, 425, 200), brown);
    EXPECT_EQ(Pixel(3, 420 + 9, 200), brown);
    EXPECT_NE(Pixel(3, 420 + 6, 200), brown);
}

TEST_F(Frames, LabelsOfTheDefaultState)
{
    ExpectLabel(190, 368, "g = 300 cm");
    ExpectLabel(440, 368, "b = 200 cm");
    ExpectLabel(95, 128, "G =", 12);
    ExpectLabel(95, 140, "120 cm");
    ExpectLabel(535, 220, "B =", 12);
    ExpectLabel(535, 236, "80 cm");
}

TEST_F(Frames, DimensionLinesInRow384WithTicks)
{
    for (int x = 81; x <= 379; ++x) EXPECT_EQ(Pixel(3, x, 384), dimensionGrey) << x;
    for (int x = 381; x <= 579; ++x) EXPECT_EQ(Pixel(3, x, 384), dimensionGrey) << x;
    EXPECT_EQ(Pixel(3, 380, 384), backdrop) << "the column of the pinhole stays free";
    EXPECT_EQ(Pixel(3, 80, 384), backdrop);
    EXPECT_EQ(Pixel(3, 580, 384), backdrop);
    for (int x : {81, 379, 381, 579}) {
        for (int y = 380; y <= 388; ++y) EXPECT_EQ(Pixel(3, x, y), dimensionGrey) << x << "," << y;
        EXPECT_EQ(Pixel(3, x, 379), backdrop);
        EXPECT_EQ(Pixel(3, x, 389), backdrop);
    }
}

TEST_F(Frames, ImageSizeRoundsHalvesToEven)
{
    struct Case {
        int b, G, X, B;
    };
    for (const Case c : {Case{62, 75, 80, 16}, Case{66, 75, 80, 16}, Case{200, 120, 80, 80}, Case{258, 200, 330, 1032},
                         Case{60, 30, 10, 5}, Case{200, 60, 280, 120}}) {
        imageDistance = c.b;
        objectSize = c.G;
        objectX = c.X;
        RecomputeDerivedValues();
        EXPECT_EQ(imageSize, c.B) << c.b << " " << c.G << " " << c.X;
    }
}

TEST_F(Frames, LabelsGoUnderTheFiguresInLaterFrames)
{
    // b 200, G 60, g 100: the B value 120 cm at (535, 256); its "m" lies in
    // columns 575 to 582, inside the image's crown.
    auto inkInTheM = [] {
        int count = 0;
        for (int y = 256; y <= 270; ++y)
            for (int x = 575; x <= 582; ++x) count += Pixel(3, x, y) == labelInk;
        return count;
    };
    ComposeInFirstFrameOrder(200, 60, 280);
    ExpectLabel(535, 256, "120 cm");
    EXPECT_GT(inkInTheM(), 0);
    ComposeLaterFrame(200, 60, 280);
    EXPECT_EQ(inkInTheM(), 0);
    EXPECT_EQ(Pixel(3, 578, 262), green);
    ExpectLabel(535, 240, "B =", 12);
}

TEST_F(Frames, LabelPositionsFollowTheValues)
{
    ComposeLaterFrame(60, 121, 80);
    ExpectLabel(370, 368, "b = 60 cm");
    ExpectLabel(95, 128, "G =", 12);
    ExpectLabel(95, 140, "121 cm");
    ComposeLaterFrame(60, 123, 80);
    ExpectLabel(95, 126, "G =", 12);
    ExpectLabel(95, 138, "123 cm");
}

TEST_F(Frames, LongestCameraIsClippedAndItsFillsStayOnThePage)
{
    ComposeLaterFrame(258, 120, 80);
    EXPECT_EQ(Pixel(3, 639, 300), backWall);
    EXPECT_EQ(Pixel(3, 639, 95), lid);
    EXPECT_EQ(Pixel(3, 639, 60), backdrop) << "above the lid's slanted right end";
    EXPECT_EQ(Pixel(3, 630, 10), backdrop);
    EXPECT_EQ(Pixel(3, 20, 300), backdrop);
    EXPECT_EQ(Pixel(3, 500, 150), farWall);
}

TEST_F(Frames, AHugeImageIsClippedAndFilledWhereItShows)
{
    ComposeLaterFrame(258, 200, 330);
    EXPECT_EQ(imageSize, 1032);
    EXPECT_EQ(Pixel(3, 620, 300), brown);
    EXPECT_EQ(Pixel(3, 638, 450), green);
    EXPECT_EQ(Pixel(3, 630, 450), green);
    EXPECT_EQ(Pixel(3, 20, 300), backdrop);
    EXPECT_EQ(Pixel(3, 500, 150), farWall);
    // The B rows lie below the page: no label ink anywhere right of the camera's front.
    for (int y = 0; y < pageHeight; ++y)
        for (int x = 430; x < pageWidth; ++x)
            if (y < 368 || y > 382) {
                ASSERT_NE(Pixel(3, x, y), labelInk) << x << "," << y;
            }
}

TEST_F(Frames, TheCameraDependsOnlyOnItsOwnValues)
{
    auto cameraPixels = [] {
        std::vector<Colour> pixels;
        for (int y = 30; y < 370; y += 7)
            for (int x = 420; x < 640; x += 5) pixels.push_back(Pixel(2, x, y));
        return pixels;
    };
    SetPages(composePage, visiblePage);
    DrawCamera();
    const auto before = cameraPixels();
    objectX = 30;
    objectSize = 41;
    DrawCamera();
    EXPECT_EQ(cameraPixels(), before);
}

// Small figures keep their fill inside their outline: the backdrop, the
// camera's faces and everything away from the figure stay as they were.
TEST_F(Frames, SmallTreesNeverFloodTheirSurroundings)
{
    for (int G = 0; G <= 30; ++G) {
        ComposeLaterFrame(200, G, 80);
        ASSERT_EQ(Pixel(3, 20, 300), backdrop) << "objectSize " << G;
        ASSERT_EQ(Pixel(3, 60, 195), backdrop) << "objectSize " << G;
        ASSERT_EQ(Pixel(3, 480, 150), farWall) << "objectSize " << G;
        ASSERT_EQ(Pixel(3, 500, 330), floorGrey) << "objectSize " << G;
        ASSERT_EQ(Pixel(3, 600, 300), backWall) << "objectSize " << G;
    }
    ComposeLaterFrame(200, 31, 80);
    EXPECT_EQ(Pixel(3, 80, 197), brown) << "from 31 on the trunk seed lies inside";
}

TEST_F(Frames, SmallImagesNeverFloodTheirSurroundings)
{
    // b 60 and g 370: B = 60 G / 370 runs through 0 to 11 as G grows.
    int seen = 0;
    for (int G = 0; G <= 70; ++G) {
        ComposeLaterFrame(60, G, 10);
        if (imageSize > 11) break;
        seen |= 1 << imageSize;
        ASSERT_EQ(Pixel(3, 20, 300), backdrop) << "imageSize " << imageSize;
        ASSERT_EQ(Pixel(3, 430, 150), backWall) << "imageSize " << imageSize;
        ASSERT_EQ(Pixel(3, 440, 355), floorGrey) << "imageSize " << imageSize;
        ASSERT_EQ(Pixel(3, 470, 240), backWall) << "imageSize " << imageSize;
        ASSERT_EQ(Pixel(3, 460, 300), backWall) << "imageSize " << imageSize;
    }
    EXPECT_EQ(seen, (1 << 12) - 1) << "every size from 0 to 11 was drawn";
}

// A regression guard over the whole first frame, kept after the checks above
// had pinned its key pixels. SPEKTROLIN_UPDATE_GOLDEN=1 writes it anew.
TEST_F(Frames, FirstFrameEqualsTheGoldenPicture)
{
    const RgbPicture frame = ShownPage();
    const std::string path = std::string(SPEKTROLIN_TEST_DATA) + "/first_frame.png";
    if (std::getenv("SPEKTROLIN_UPDATE_GOLDEN")) {
        // Comparing a file with what was just written into it proves nothing.
        ASSERT_TRUE(WritePng(path, frame));
        GTEST_SKIP() << "wrote " << path << "; look at it before keeping it";
    }
    const std::optional<RgbPicture> golden = ReadPng(path);
    ASSERT_TRUE(golden.has_value()) << path;
    EXPECT_TRUE(*golden == frame);
}
