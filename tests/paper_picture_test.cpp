// The picture for paper: the scene on white, without the button bar, and
// the whole camera even where the window cuts it off.
#include <algorithm>

#include "drawing/text.h"
#include "loop/startup.h"
#include "model/aperture.h"
#include "model/state.h"
#include "pages_fixture.h"
#include "pictures/loupe.h"
#include "pictures/paper_picture.h"
#include "pictures/labels.h"
#include "pictures/scene.h"
#include "screen/screen_state.h"

namespace {
constexpr Colour white = 0xFFFFFFFF;
constexpr Colour backdropGrey = 0xFFDCDCDC;
constexpr Colour endMagenta = 0xFFFA00DC;
constexpr Colour borderInk = 0xFF000001;
constexpr Colour backWall = 0xFF202020;
constexpr Colour floorGrey = 0xFF505050;

class Paper : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ShowFirstFrame();
    }
    static void Compose(int b, int G, int X)
    {
        imageDistance = b;
        objectSize = G;
        objectX = X;
        RecomposeFrame();
    }
    static Colour At(const std::vector<Colour>& paper, int x, int y)
    {
        return paper[static_cast<std::size_t>(y) * paperWidth + x];
    }
};
}  // namespace

// Where the window shows the frame, the paper shows the same pixels, the
// grey backdrop (and the page's black first row and column) white; below
// row 400, where the button bar stands, nothing.
TEST_F(Paper, IsTheShownFrameOnWhiteWithoutTheButtonBar)
{
    for (const auto& [b, G, X] : {std::array{200, 120, 80}, {60, 30, 10}, {230, 160, 330}}) {
        Compose(b, G, X);
        const std::vector<Colour> shown = PageBox(visiblePage, 0, 0, pageWidth, pageHeight);
        const std::vector<Colour> paper = PaperPicture();
        ASSERT_EQ(paper.size(), static_cast<std::size_t>(paperWidth) * paperHeight);
        for (int y = 0; y < paperHeight; ++y)
            for (int x = 0; x < pageWidth; ++x) {
                const Colour screen = shown[static_cast<std::size_t>(y) * pageWidth + x];
                const Colour expected = screen == backdropGrey || x == 0 || y == 0 ? white : screen;
                ASSERT_EQ(At(paper, x, y), expected) << x << ", " << y << " at b " << b;
            }
        EXPECT_EQ(std::count(paper.begin(), paper.end(), endMagenta), 0);
        EXPECT_EQ(std::count(paper.begin(), paper.end(), backdropGrey), 0);
        EXPECT_EQ(PageBox(visiblePage, 0, 0, pageWidth, pageHeight), shown) << "the window's picture is untouched";
    }
}

// At b = 258 the back wall stands from x = 380 + 258 - 37,5 to 380 + 258 +
// 37,5 = 675,5: the window ends at 639, the paper shows its right edge in
// column 676 (halves away from zero) from row 113 to 362, the wall's grey
// left of it and white right of it; the floor's near edge runs along row
// 363 (200 + 0,65 * 250 = 362,5) up to that corner.
TEST_F(Paper, ShowsTheWholeCameraWhereTheWindowCutsItOff)
{
    Compose(258, 120, 80);
    const std::vector<Colour> composed = PageBox(composePage, 0, 0, pageWidth, pageHeight);
    const std::vector<Colour> loupe = loupePixels;
    const std::vector<Colour> paper = PaperPicture();
    for (int y = 114; y <= 361; y += 8) {
        EXPECT_EQ(At(paper, 676, y), borderInk) << y;
        EXPECT_EQ(At(paper, 677, y), white) << y;
    }
    EXPECT_EQ(At(paper, 670, 340), backWall);
    EXPECT_EQ(At(paper, 660, 150), backWall);
    EXPECT_EQ(At(paper, 650, 363), borderInk);
    EXPECT_EQ(At(paper, 620, 340), floorGrey);
    EXPECT_EQ(At(paper, 679, 380), white);
    EXPECT_EQ(pinholeX, 380);
    EXPECT_EQ(objectX, 80);
    EXPECT_EQ(PageBox(composePage, 0, 0, pageWidth, pageHeight), composed) << "what the loop composed stays";
    EXPECT_EQ(loupePixels, loupe);
    EXPECT_EQ(PageBox(backdropPage, 1, 1, 1, 1)[0], backdropGrey);
}

// The page asks for the picture whenever it prints, perhaps while a frame is
// half drawn: the frame then goes on as if nothing had been asked. A lens
// with its construction uses every page the scene draws on and the loupe.
TEST_F(Paper, AskedForWithinAFrameItLeavesThatFrameAsItWouldBe)
{
    Compose(150, 60, 120);
    aperture = {10, HoleShape::circle, 1, 100};
    constructionShown = true;
    const auto frame = [](bool askedBetween) {
        DrawCamera();
        DrawMeasurements();
        SetTextColours(0xFF123456, 0xFF654321);
        LocateText(7, 9);
        const std::vector<Colour> paper = askedBetween ? PaperPicture() : std::vector<Colour>{};
        EXPECT_EQ(workPage, composePage);
        EXPECT_EQ(foregroundColour, 0xFF123456u);
        EXPECT_EQ(backgroundColour, 0xFF654321u);
        EXPECT_EQ(cursorRow, 7);
        EXPECT_EQ(cursorColumn, 9);
        DrawObject();
        DrawImageAndRays();
        return std::pair{PageBox(composePage, 0, 0, pageWidth, pageHeight), loupePixels};
    };
    const auto plain = frame(false);
    const auto asked = frame(true);
    EXPECT_TRUE(plain.first == asked.first) << "the frame changed";
    EXPECT_EQ(plain.second, asked.second) << "the loupe changed";
    aperture = {};
    constructionShown = false;
}
