#include "simulation/startup.h"

#include <string>

#include "screen/screen.h"
#include "screen/spoken.h"
#include "simulation/labels.h"
#include "simulation/panel.h"
#include "simulation/scene.h"
#include "simulation/state.h"

namespace {
// The four values of the frame just drawn, as a screen reader says them.
void SayValues()
{
    SayStatus("Gegenstandsweite g = " + std::to_string(objectDistance) + " cm, Bildweite b = " +
              std::to_string(imageDistance) + " cm, Gegenstandsgröße G = " + std::to_string(objectSize) +
              " cm, Bildgröße B = " + std::to_string(imageSize) + " cm");
}
}  // namespace

void ShowFirstFrame()
{
    SetStartValues();
    DrawBackdrop();
    DrawCamera();
    DrawObject();
    DrawImageAndRays();
    DrawMeasurements();
    CopyPage(composePage, visiblePage);
    SayValues();
}

void RecomposeFrame()
{
    DrawCamera();
    DrawMeasurements();
    DrawObject();
    DrawImageAndRays();
    CopyPage(composePage, visiblePage);
    SayValues();
    SayPanel("");  // a new frame covers the info panel
}
