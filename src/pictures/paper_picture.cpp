#include "pictures/paper_picture.h"

#include <algorithm>

#include "model/state.h"
#include "pictures/figures.h"
#include "pictures/labels.h"
#include "pictures/panel.h"
#include "pictures/scene.h"

namespace {
// The paper's own pages: a backdrop white where the window's is grey, and
// its scratch and compose pages.
constexpr int paperBackdrop = firstOwnPage, paperScratch = firstOwnPage + 1, paperCompose = firstOwnPage + 2;

// The frame in the order the shown one was drawn, on the view's pages.
void ComposeOnly(const SceneView& view)
{
    DrawCamera(view);
    if (!labelsOnTop) DrawMeasurements(view);
    DrawObject(view);
    DrawImageAndRays(view);
    if (labelsOnTop) DrawMeasurements(view);
}

// Columns from..from+width of the paper's compose page into its columns at `to`.
void TakeColumns(std::vector<Colour>& paper, int from, int width, int to)
{
    const std::vector<Colour> box = PageBox(paperCompose, from, 0, width, paperHeight);
    for (int y = 0; y < paperHeight; ++y)
        std::copy_n(box.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    paper.begin() + static_cast<std::ptrdiff_t>(y) * paperWidth + to);
}
}  // namespace

std::vector<Colour> PaperPicture()
{
    BeginOwnDrawing();
    // White where the backdrop's grey (and the page's black first row and
    // column) would be; the title's letters stay, the button bar goes.
    const Colour grey = OpaqueColour(backgroundRed, backgroundGreen, backgroundBlue);
    std::vector<Colour> white = PageBox(backdropPage, 0, 0, pageWidth, pageHeight);
    for (int y = 0; y < pageHeight; ++y)
        for (int x = 0; x < pageWidth; ++x) {
            Colour& pixel = white[static_cast<std::size_t>(y) * pageWidth + x];
            if (y >= paperHeight || x == 0 || y == 0 || pixel == grey) pixel = 0xFFFFFFFF;
        }
    PutPageBox(paperBackdrop, 0, 0, pageWidth, pageHeight, white);

    // The scene is drawn twice: as it stands, for the window's columns, and
    // with the camera and the tree further left by the extra width, for the
    // camera's end beyond them.
    constexpr int shift = paperWidth - pageWidth;
    std::vector<Colour> paper(static_cast<std::size_t>(paperWidth) * paperHeight);
    ComposeOnly({paperBackdrop, paperScratch, paperCompose, pinholeX, objectX, false});
    TakeColumns(paper, 0, pageWidth, 0);
    ComposeOnly({paperBackdrop, paperScratch, paperCompose, pinholeX - shift, objectX - shift, false});
    TakeColumns(paper, pageWidth - shift, shift, pageWidth);
    EndOwnDrawing();
    return paper;
}
