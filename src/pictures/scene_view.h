// Where a scene is drawn and where it stands in it: the window's frame, or
// the picture for paper on pages of its own with the camera moved left to
// show its end. The scene's routines take it as a value and read neither
// page nor position elsewhere, so that drawing one scene leaves the other's
// pages and the state as they were.
#pragma once

#include <cstdint>

#include "model/state.h"

struct SceneView {
    int backdrop;   // the page the frame starts from
    int scratch;    // where its labels and the aperture's sharp image are drawn first
    int compose;    // where it is composed
    std::int32_t pinholeX, objectX;  // the front wall's and the tree's x on these pages
    bool takesLoupe;  // the window's frame gives the loupe the wall it shows
};

// The window's pages, the front wall and the tree where they stand.
inline SceneView WindowScene()
{
    return {backdropPage, scratchPage, composePage, pinholeX, objectX, true};
}
