#include "simulation/startup.h"

#include "screen/screen.h"
#include "simulation/labels.h"
#include "simulation/panel.h"
#include "simulation/scene.h"
#include "simulation/state.h"

void ShowFirstFrame()
{
    SetStartValues();
    DrawBackdrop();
    DrawCamera();
    DrawObject();
    DrawImageAndRays();
    DrawMeasurements();
    CopyPage(composePage, visiblePage);
}

void RecomposeFrame()
{
    DrawCamera();
    DrawMeasurements();
    DrawObject();
    DrawImageAndRays();
    CopyPage(composePage, visiblePage);
}
