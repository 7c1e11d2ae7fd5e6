#include "frames.h"

#include "display/screen_state.h"
#include "simulation/startup.h"
#include "simulation/state.h"

RgbPicture ShownPage()
{
    RgbPicture picture{pageWidth, pageHeight, {}};
    picture.pixels.reserve(static_cast<std::size_t>(pageWidth) * pageHeight);
    for (int i = 0; i < pageWidth * pageHeight; ++i) picture.pixels.push_back(pages[shownPage][i] & 0xFFFFFF);
    return picture;
}

RgbPicture FirstFrame()
{
    AllocateScreen();
    ShowFirstFrame();
    return ShownPage();
}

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
