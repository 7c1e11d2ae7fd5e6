#include "simulation/startup.h"

#include <string>

#include "screen/screen.h"
#include "screen/spoken.h"
#include "screen/window_port.h"
#include "simulation/aperture.h"
#include "simulation/aperture_panel.h"
#include "simulation/labels.h"
#include "simulation/measuring.h"
#include "simulation/lesson.h"
#include "simulation/panel.h"
#include "simulation/scene.h"
#include "simulation/series_panel.h"
#include "simulation/state.h"
#include "simulation/texts.h"

namespace {
// The four values of the frame just drawn, as a screen reader says them;
// a value hidden for the lesson is left out.
void SayValues()
{
    std::string said = SaidValues(CurrentTexts().valueWords, {objectDistance, imageDistance, objectSize, imageSize});
    if (ApertureInUse(aperture))
        for (const std::string& line : ApertureValueLines()) said += ", " + line;
    SayStatus(said);
    PublishRevealSwitch(LessonHidesValues(), AnyValueHidden());
}
}  // namespace

void PublishPageTexts()
{
    for (const PageText& text : CurrentTexts().page) PublishPageText(text.name, text.text);
}

void ShowInLanguage(Language chosen)
{
    language = chosen;
    DrawBackdrop();  // the panel's captions and the buttons' names
    PublishPageTexts();
    ShowSeriesAnew();  // its table in the language's words and numbers
    PublishApertureState();
}

void ShowFirstFrame()
{
    PublishPageTexts();
    SetStartValues();
    StartLessonValues();
    aperture = lesson.aperture;
    PublishLessonRanges();
    DrawBackdrop();
    DrawCamera();
    DrawObject();
    DrawImageAndRays();
    DrawMeasurements();
    CopyPage(composePage, visiblePage);
    SayValues();
    PublishApertureSteps();
    PublishApertureState();
}

void RecomposeFrame()
{
    DrawCamera();
    DrawMeasurements();
    DrawObject();
    DrawImageAndRays();
    CopyPage(composePage, visiblePage);
    SayValues();
    PublishApertureState();
    SayPanel("");  // a new frame covers the info panel
}
