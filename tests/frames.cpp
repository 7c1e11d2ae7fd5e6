/*
 * Renders the program's pages into RGB pictures for tests and the frame dumper. Each frame routine
 * allocates the screen and shows the first frame. It then sets state through globals such as
 * imageDistance, seriesRows or seriesNote and redraws. Last, it copies the shown page with the top
 * byte masked off. The comparison helpers count differing pixels and return -1 when the sizes do
 * not match. Enlarged and BlockDifferences treat each picture pixel as a k×k block. The routines
 * change shared globals, so a caller must reset whatever it relies on.
 */
#include "frames.h"

#include "pictures/paper_picture.h"
#include "screen/screen_state.h"
#include "loop/startup.h"
#include "model/state.h"
#include "pictures/series_panel.h"
#include "screen/screen.h"
#include "loop/panels.h"

RgbPicture ShownPage()
{
    RgbPicture picture{pageWidth, pageHeight, {}};
    picture.pixels.reserve(static_cast<std::size_t>(pageWidth) * pageHeight);
    // The mask drops the top byte, so pictures compare by their RGB value alone.
    for (int i = 0; i < pageWidth * pageHeight; ++i) picture.pixels.push_back(pages[shownPage][i] & 0xFFFFFF);
    return picture;
}

RgbPicture FirstFrame()
{
    AllocateScreen();
    ShowFirstFrame();
    return ShownPage();
}

// Any value not set here keeps its first-frame value.
RgbPicture LaterFrame(int b, int G, int X)
{
    AllocateScreen();
    ShowFirstFrame();
    imageDistance = b;
    objectSize = G;
    objectX = X;
    RecomposeFrame();
    return ShownPage();
}

RgbPicture ShownPaper()
{
    RgbPicture picture{paperWidth, paperHeight, PaperPicture()};
    for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
    return picture;
}

// Places the page, scaled by k, at (left, top) on a black picture. Nothing is clipped, so left +
// page.width*k must not exceed width, and the same holds for the height.
RgbPicture Enlarged(const RgbPicture& page, int k, int width, int height, int left, int top)
{
    RgbPicture out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0)};
    for (int y = 0; y < page.height * k; ++y)
        for (int x = 0; x < page.width * k; ++x)
            out.pixels[static_cast<std::size_t>(top + y) * width + left + x] =
                page.pixels[static_cast<std::size_t>(y / k) * page.width + x / k];
    return out;
}

int Differences(const RgbPicture& shown, const RgbPicture& expected)
{
    if (shown.width != expected.width || shown.height != expected.height ||
        shown.pixels.size() != static_cast<std::size_t>(expected.width) * expected.height ||
        expected.pixels.size() != shown.pixels.size())
        return -1;
    int count = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) count += shown.pixels[i] != expected.pixels[i];
    return count;
}

// rgb holds 3 bytes per pixel, red first. With factor 2, the byte triple at (5, 3) is compared
// with the picture pixel at (2, 1).
int BlockDifferences(const unsigned char* rgb, int width, int height, const RgbPicture& picture, int factor)
{
    if (width != picture.width * factor || height != picture.height * factor) return -1;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t want = picture.pixels[static_cast<std::size_t>(y / factor) * picture.width + x / factor];
            const unsigned char* got = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            if (got[0] != (want >> 16 & 0xFF) || got[1] != (want >> 8 & 0xFF) || got[2] != (want & 0xFF)) ++wrong;
        }
    return wrong;
}

RgbPicture PanelOf(const std::vector<SeriesRow>& rows, const std::string& note)
{
    AllocateScreen();
    seriesRows = rows;
    seriesNote = note;
    ShowSidePage(true);
    RedrawSeriesPanel();
    RgbPicture panel{sidePageWidth, pageHeight, {}};
    for (int row = 0; row < pageHeight; ++row)
        for (int column = 0; column < sidePageWidth; ++column)
            panel.pixels.push_back(PageRow(sidePage, row)[column] & 0xFFFFFF);
    return panel;
}

// The sizes are fixed: a 640×480 frame and a 320×480 panel give one row of 960 pixels.
RgbPicture PictureBesidePanel(const RgbPicture& frame, const RgbPicture& panel)
{
    RgbPicture both{960, 480, {}};
    for (int row = 0; row < 480; ++row) {
        for (int column = 0; column < 640; ++column) both.pixels.push_back(frame.pixels[row * 640 + column]);
        for (int column = 0; column < 320; ++column) both.pixels.push_back(panel.pixels[row * 320 + column]);
    }
    return both;
}
