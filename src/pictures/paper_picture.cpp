#include "pictures/paper_picture.h"

#include <algorithm>

#include "model/state.h"
#include "pictures/figures.h"
#include "pictures/labels.h"
#include "pictures/loupe.h"
#include "pictures/panel.h"
#include "pictures/scene.h"

namespace {
// The frame in the order the shown one was drawn, on the compose page.
void ComposeOnly()
{
    DrawCamera();
    if (!labelsOnTop) DrawMeasurements();
    DrawObject();
    DrawImageAndRays();
    if (labelsOnTop) DrawMeasurements();
}

// Columns from..from+width of the compose page into the paper's columns at `to`.
void TakeColumns(std::vector<Colour>& paper, int from, int width, int to)
{
    const std::vector<Colour> box = PageBox(composePage, from, 0, width, paperHeight);
    for (int y = 0; y < paperHeight; ++y)
        std::copy_n(box.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    paper.begin() + static_cast<std::ptrdiff_t>(y) * paperWidth + to);
}
}  // namespace

std::vector<Colour> PaperPicture()
{
    const std::vector<Colour> backdrop = PageBox(backdropPage, 0, 0, pageWidth, pageHeight);
    const std::vector<Colour> composed = PageBox(composePage, 0, 0, pageWidth, pageHeight);
    const std::vector<Colour> loupe = loupePixels;

    // White where the backdrop's grey (and the page's black first row and
    // column) would be; the title's letters stay, the button bar goes.
    const Colour grey = OpaqueColour(backgroundRed, backgroundGreen, backgroundBlue);
    std::vector<Colour> white = backdrop;
    for (int y = 0; y < pageHeight; ++y)
        for (int x = 0; x < pageWidth; ++x) {
            Colour& pixel = white[static_cast<std::size_t>(y) * pageWidth + x];
            if (y >= paperHeight || x == 0 || y == 0 || pixel == grey) pixel = 0xFFFFFFFF;
        }
    PutPageBox(backdropPage, 0, 0, pageWidth, pageHeight, white);

    // The scene is drawn twice: as it stands, for the window's columns, and
    // moved left by the extra width, for the camera's end beyond them.
    constexpr int shift = paperWidth - pageWidth;
    std::vector<Colour> paper(static_cast<std::size_t>(paperWidth) * paperHeight);
    ComposeOnly();
    TakeColumns(paper, 0, pageWidth, 0);
    pinholeX -= shift;
    objectX -= shift;
    ComposeOnly();
    TakeColumns(paper, pageWidth - shift, shift, pageWidth);
    pinholeX += shift;
    objectX += shift;
    RecomputeDerivedValues();

    PutPageBox(backdropPage, 0, 0, pageWidth, pageHeight, backdrop);
    PutPageBox(composePage, 0, 0, pageWidth, pageHeight, composed);
    loupePixels = loupe;
    return paper;
}
