#include "loop/interaction.h"

#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "loop/aperture_controls.h"
#include "pictures/aperture_panel.h"
#include "pictures/side_text.h"
#include "pictures/info_panel.h"
#include "pictures/labels.h"
#include "model/gate.h"
#include "model/lesson.h"
#include "model/prediction.h"
#include "loop/measuring.h"
#include "loop/naming.h"
#include "loop/predicting.h"
#include "loop/saving.h"
#include "model/series.h"
#include "model/texts.h"
#include "pictures/series_panel.h"
#include "pictures/panel.h"
#include "loop/startup.h"
#include "model/state.h"
#include "loop/panels.h"

namespace {
// An idle loop sleeps until input arrives (a key, a button, the close
// request, a change of focus), however long that takes.
constexpr int idleWaitLimit = -1;
// A button held this many passes (a second, at 100 ms each) speeds up.
constexpr int heldPassesBeforeFast = 10;

const std::string closeRequest = KeyTextOf(closeRequestCode);
const std::string removeLastMeasurement = KeyTextOf(removeLastMeasurementCode);
const std::string clearMeasurements = KeyTextOf(clearMeasurementsCode);
const std::string newLessonRequest = KeyTextOf(newLessonCode);
const std::string deleteKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::del, false, false));  // Entf
const std::string germanPicture = KeyTextOf(germanPictureCode);
const std::string englishPicture = KeyTextOf(englishPictureCode);
const std::string backspaceKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::backspace, false, false));
const std::string saveKey = KeyTextOf(KeyCodeForCtrlLetter('s'));  // Strg+S

// Whether a held key's repeat acts: the keys that move or size something,
// the aperture's steps and typing a prediction do; a repeat never records,
// deletes, toggles or answers a question. Backspace repeats only while it
// has digits to take: once the prediction is gone, a new press is needed.
bool RepeatActs(const std::string& keyText)
{
    if (nameTyping) return true;  // a held key types on, as in any field
    static const std::string repeating[] = {"l", "g", "k", "r", "L", "K", "n", "w", "e", "+", "-", closeRequest};
    for (const std::string& key : repeating)
        if (keyText == key) return true;
    if (keyText.size() == 1 && keyText[0] >= '0' && keyText[0] <= '9') return true;
    return keyText == backspaceKey && !predictionTyped.empty();
}

// Made in floating point: the half of an odd height is not truncated.
bool ImageHasRoom()
{
    return imageSize < static_cast<long double>(cameraHeight) / 2;
}

// Nothing changes; stopNote says why.
bool Stopped(std::string_view why)
{
    stopNote = why;
    return false;
}

// The camera's length, by its buttons or the keys L and K: within the
// picture and while the image fits the wall. Whether it changed.
bool CameraLonger(int step)
{
    const StopTexts& stops = CurrentTexts().stops;
    if (imageDistance + pinholeX + 2 >= 640) return Stopped(stops.cameraLongest);
    if (!ImageHasRoom()) return Stopped(stops.longerTooLarge);
    imageDistance += step;
    return true;
}

bool CameraShorter(int step)
{
    if (imageDistance <= 60) return Stopped(CurrentTexts().stops.cameraShortest);
    imageDistance -= step;
    return true;
}

// Said on the open panel (and the page's note), else after the window's
// title: opening a panel would widen the window, which may move it away
// from under a held button.
void SayStop(std::string_view why)
{
    SayRefusal(std::string(why));
    ShowTitleNote(SidePageShown() ? "" : std::string(why));
}

// "Neue Stunde", for the next class: the lesson's start values and its
// aperture (the ideal pinhole unless its link chose one), its hidden values
// hidden again, no panel, and the series cleared (the question was asked).
void StartNewLesson()
{
    StartLessonValues();
    aperture = lesson.aperture;
    constructionShown = lesson.construction;
    valuesRevealed = false;
    lawShown = !lesson.lawHidden;
    checkedState.reset();  // the next class predicts afresh
    seenValues.clear();
    seriesDiagram = SeriesDiagram::image;
    predictionTyped.clear();
    aperturePanelShown = false;
    ShowSidePage(false);
    ClearMeasurements();
    ForgetLearnerName();
    seriesNote = CurrentTexts().series.newLesson;
    ShowSeriesAnew();
}
}  // namespace

void ApplyKey(const std::string& keyText, InteractionLocals& locals)
{
    const StopTexts& stops = CurrentTexts().stops;
    if (keyText == "l") {
        if (objectX > 20) objectX -= 2;
        else Stopped(stops.treeAtEdge);
    } else if (keyText == "g") {
        if (objectSize < 200) objectSize += 2;
        else Stopped(stops.treeLargest);
    } else if (keyText == "k") {
        if (objectSize > 0) objectSize -= 1;
        else Stopped(stops.treeSmallest);
    } else if (keyText == "L") {
        CameraLonger(2);
    } else if (keyText == "K") {
        CameraShorter(2);
    } else if (keyText == closeRequest) {
        CloseScreen(0);
    } else if (keyText == "m") {
        RecordShownValues();
        // Beside the aperture panel the series is measured on: it says the record.
        if (!aperturePanelShown || !SidePageShown()) ShowSeriesPanel();
    } else if (keyText == "t") {
        ToggleSeriesPanel();
    } else if (keyText == "b") {
        ToggleAperturePanel();
    } else if (keyText == "p") {
        // The picture as a file, where there is a folder (the page saves its own).
        if (SidePageOffered()) SaveShownPicture();
    } else if (keyText == saveKey) {
        if (SidePageOffered()) SaveSeriesAsFile();
    } else if (keyText == "a") {
        // "aufdecken": the values a lesson hides are shown; again, hidden again.
        if (RevealOffered()) {
            ToggleRevealed();
            if (valuesRevealed) NoteRevealed();
            ShowSeriesAnew();
        }
    } else if (keyText == "z") {
        // "Gesetz zeigen": the law a lesson keeps for the class to state first.
        if (lesson.lawHidden) {
            ToggleLawShown();
            ShowSeriesAnew();
        }
    } else if (keyText == removeLastMeasurement) {
        RemoveLastMeasurement();
    } else if (keyText == clearMeasurements) {
        ClearMeasurements();
    } else if (keyText == newLessonRequest) {
        StartNewLesson();
    } else if (keyText == germanPicture || keyText == englishPicture) {
        ShowInLanguage(keyText == englishPicture ? Language::english : Language::german);
    } else if (keyText == "w") {
        if (locals.markX < 640 - imageDistance) locals.markX += 2;
    } else if (keyText == "n") {
        if (locals.markX > objectX + 2) locals.markX -= 2;
    } else if (keyText == "r") {
        // Towards the mark, but never nearer to the pinhole than the buttons go.
        if (objectX < locals.markX - 2 * imageDistance && objectX < pinholeX - 50) objectX += 2;
        else if (objectX >= pinholeX - 50) Stopped(stops.treeAtCamera);
    }
}

namespace {
bool Hits(Button button, int x)
{
    return buttonLayout[button].x < x && x < buttonLayout[button].x + buttonLayout[button].width;
}

}  // namespace

bool ApplyClick(int x, bool fine)
{
    const StopTexts& stops = CurrentTexts().stops;
    const int step = fine ? 1 : 2;
    if (Hits(objectLeft, x)) {
        if (objectX <= 10) return Stopped(stops.treeAtEdge);
        return objectX -= step, true;
    } else if (Hits(objectRight, x)) {
        if (objectX >= pinholeX - 50) return Stopped(stops.treeAtCamera);
        if (!ImageHasRoom()) return Stopped(stops.nearerTooLarge);
        return objectX += step, true;
    } else if (Hits(objectSmaller, x)) {
        if (objectSize > 30) return objectSize -= 1, true;
        return Stopped(stops.treeSmallest);
    } else if (Hits(objectLarger, x)) {
        if (objectSize >= 160) return Stopped(stops.treeLargest);
        if (!ImageHasRoom()) return Stopped(stops.largerTooLarge);
        return objectSize += 1, true;
    } else if (Hits(cameraShorter, x)) {
        return CameraShorter(step);
    } else if (Hits(cameraLonger, x)) {
        return CameraLonger(step);
    } else if (Hits(endButton, x)) {
        CloseScreen(0);
    } else if (Hits(infoButton, x)) {
        ShowInfoPanel();
    } else if (Hits(resetButton, x)) {
        StartLessonValues();  // g 300, b 200, G 120 unless the lesson starts elsewhere
        return true;
    }
    return false;
}

// The keys of the measurement panel while it is shown: digits, Enter and
// Backspace predict while a prediction is offered (loop/predicting.h); else
// "c" copies the table, Backspace removes the last row, Delete twice removes them all
// (the first asks; any other key, or a click, cancels the question). A pass
// that reads no key leaves the question as it is: a person takes a moment
// to press Delete again. True when the prediction took the key.
bool ApplyPanelKey(const std::string& keyText, InteractionLocals& locals)
{
    if (keyText.empty()) return false;
    const bool askedBefore = locals.clearAsked, newLessonAskedBefore = locals.newLessonAsked;
    locals.clearAsked = locals.newLessonAsked = false;
    if (ApplyPredictionKey(keyText)) return true;
    if (!SidePageShown() || aperturePanelShown) return false;
    if (keyText == "N") {
        // Twice: the first asks, as Delete does.
        if (newLessonAskedBefore) {
            StartNewLesson();
            return false;
        }
        locals.newLessonAsked = true;
        seriesNote = CurrentTexts().series.askNewLesson;
        RedrawSeriesPanel();
        return false;
    }
    if (keyText == "d") {
        NextSeriesDiagram();
        if (askedBefore || newLessonAskedBefore) seriesNote.clear();
    } else if (keyText == "c") {
        CopyToClipboard(SeriesTabText(ShownRows()));
        seriesNote = CurrentTexts().series.copied;
    } else if (keyText == backspaceKey) {
        RemoveLastMeasurement();
    } else if (keyText == deleteKey && !seriesRows.empty()) {
        if (askedBefore) {
            ClearMeasurements();
        } else {
            locals.clearAsked = true;
            seriesNote = CurrentTexts().series.askClear;
        }
    } else if (keyText != "m" && keyText != "t") {
        if (!askedBefore && !newLessonAskedBefore) return false;
        seriesNote.clear();
    }
    RedrawSeriesPanel();
    return false;
}

PassResult RunInteractionPass(InteractionLocals& locals)
{
    std::string keyText = ReadKey();
    // A repeat that does not act is no key, yet the pass read one: keys
    // queued behind it are read by the next pass, not after the next input.
    const bool keyRead = !keyText.empty();
    const bool keyRepeated = KeyWasRepeat();
    if (keyRepeated && !RepeatActs(keyText)) keyText.clear();
    stopNote = {};
    // While the name is typed, keys are its letters ("e" too).
    const bool named = ApplyNameKey(keyText);
    if (!named) {
        ApplyKey(keyText, locals);
        // A key the prediction took ("-" after digits) is not the aperture's too.
        if (!ApplyPanelKey(keyText, locals)) ApplyApertureKey(keyText);
    }
    // A click that changes a value stands in for a key: the frame is redrawn,
    // and an "e" read in the same pass no longer ends the loop.
    bool valueChanged = false;
    int sideX = 0, sideY = 0;
    const bool sideClick = TakeSideClick(sideX, sideY);
    if (sideClick) valueChanged = ApplyApertureClick(sideX, sideY);

    int x = 0, y = 0, wheel = 0, buttons = 0, clip = 0;
    ReadMouse(x, y, wheel, buttons, clip);
    if ((buttons == 1 || sideClick) && (locals.clearAsked || locals.newLessonAsked)) {
        locals.clearAsked = locals.newLessonAsked = false;  // a click answers "no"
        seriesNote.clear();
        RedrawSeriesPanel();
    }
    const bool onButtonRow = buttons == 1 && buttonRowY < y && y < buttonRowY + 20;
    locals.heldPasses = onButtonRow && locals.buttonHeld ? locals.heldPasses + 1 : 0;
    if (buttons == 1) {
        DrawMeasurements();  // brings g and B up to date for the limits
        if (onButtonRow) valueChanged = ApplyClick(x, PressWasFine());
        // Held for a second, a button goes four times as fast.
        Pause(locals.heldPasses >= heldPassesBeforeFast ? 25 : 100);
    }
    // Why a press did nothing, once per press: a held key or button says it once.
    if ((keyRead && !keyRepeated) || (buttons == 1 && !locals.buttonHeld) || sideClick) locals.stopSaid = false;
    if (!stopNote.empty() && !locals.stopSaid) {
        locals.stopSaid = true;
        SayStop(stopNote);
    }
    locals.buttonHeld = buttons == 1;
    // The title's note holds only until something changes.
    if ((!keyText.empty() || valueChanged) && stopNote.empty()) ShowTitleNote("");

    if (!keyText.empty() || valueChanged) RecomposeFrame();
    if (keyText == "e" && !valueChanged && !named) return PassResult::finished;
    return !keyRead && buttons != 1 && !sideClick ? PassResult::idle : PassResult::busy;
}

void RunInteraction()
{
    InteractionLocals locals;
    for (;;) {
        const PassResult result = RunInteractionPass(locals);
        if (result == PassResult::finished) return;
        if (result == PassResult::idle) WaitForInput(idleWaitLimit);
    }
}
