#include "loop/startup.h"

#include <string>

#include "screen/screen.h"
#include "screen/spoken.h"
#include "loop/page_port.h"
#include "model/aperture.h"
#include "loop/aperture_controls.h"
#include "pictures/aperture_panel.h"
#include "pictures/labels.h"
#include "loop/measuring.h"
#include "loop/predicting.h"
#include "model/lesson.h"
#include "model/gate.h"
#include "model/prediction.h"
#include "pictures/panel.h"
#include "pictures/paper_picture.h"
#include "pictures/scene.h"
#include "pictures/series_panel.h"
#include "model/state.h"
#include "model/texts.h"

namespace {
// The four values of the frame just drawn, as a screen reader says them;
// a value hidden for the lesson is left out.
void SayValues()
{
    const ShownRow shown = ShownState();
    std::string said = SaidValues(CurrentTexts().valueWords, {shown.g, shown.b, shown.G, shown.B});
    if (ApertureInUse(aperture))
        for (const std::string& line : ApertureValueLines()) said += ", " + line;
    SayStatus(said);
    PublishRevealSwitch(RevealOffered(), AnyValueHidden());
}
}  // namespace

void PublishLessonRanges()
{
    const LessonSettings standard;
    for (const LessonRange& range : lessonRanges)
        PublishLessonRange(range.name, range.lowest, range.highest,
                           range.name == "g" ? standard.g : range.name == "b" ? standard.b : standard.G);
    PublishLessonRange(toleranceRange.name, toleranceRange.lowest, toleranceRange.highest, standard.tolerance);
    // The image that start values make together, at most half the camera.
    PublishLessonRange("B", 0, startCameraHeight / 2, StartImageSize(standard.g, standard.b, standard.G));
    // The task's length in bytes of UTF-8.
    PublishLessonRange("aufgabe", 1, static_cast<int>(taskLimit), 0);
    // With a lens: the tree's start size, and the hole an ideal pinhole becomes.
    PublishLessonRange("Glinse", 0, 0, lensObjectSize);
    PublishLessonRange("blendelinse", 0, 0, lensDiameter);
}

void ShowInLanguage(Language chosen)
{
    language = chosen;
    DrawBackdrop();  // the panel's captions and the buttons' names
    PublishPageTexts();
    ShowSeriesAnew();  // its table in the language's words and numbers
    PublishPredictionState();
    PublishApertureState();
}

void ShowFirstFrame()
{
    PublishPageTexts();
    SetStartValues();
    StartLessonValues();
    aperture = lesson.aperture;
    constructionShown = lesson.construction;
    lawShown = !lesson.lawHidden;
    PublishLawSwitch(lesson.lawHidden, lawShown);
    PublishLessonRanges();
    DrawBackdrop();
    DrawCamera();
    DrawObject();
    DrawImageAndRays();
    DrawMeasurements();
    labelsOnTop = true;
    CopyPage(composePage, visiblePage);
    SayValues();
    NoteStateShown();
    PublishApertureSteps();
    PublishApertureState();
}

void RecomposeFrame()
{
    DrawCamera();
    DrawMeasurements();
    DrawObject();
    DrawImageAndRays();
    labelsOnTop = false;
    CopyPage(composePage, visiblePage);
    SayValues();
    NoteStateShown();
    ForgetPassingNote();
    PublishApertureState();
    SayPanel("");  // a new frame covers the info panel
}
