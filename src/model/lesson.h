// A lesson's settings: the start values a teacher chooses, and the values
// that stay hidden ("?") until the learner reveals them, so that a class can
// predict B first. Given as options (--g 250 --verdeckt B) to the desktop
// programs, and as the page address's query (?g=250&verdeckt=B), which the
// page hands over as the same options. Without settings everything is as it
// always was: g = 300 cm, b = 200 cm, G = 120 cm, nothing hidden.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/aperture.h"
#include "model/series.h"
#include "model/texts.h"

enum ShownValue { valueG, valueb, valueObjectSize, valueImageSize, shownValues };  // g, b, G, B

struct LessonSettings {
    int g = 300;
    int b = 200;
    int G = 120;
    std::array<bool, shownValues> hidden{};
    Language language = Language::german;
    ApertureSettings aperture;  // blende, form, loecher, linse
    int tolerance = 5;          // toleranz: a prediction within this many % (or 1 cm) counts as right
    bool revealLocked = false;  // aufdecken=nein: learners cannot reveal what the lesson hides
    bool lawHidden = false;     // gesetz=verdeckt: the diagrams' law waits until "Gesetz zeigen"
    bool focalHidden = false;   // verdeckt=f: the lens's f and all that gives it away
    bool sharpHidden = false;   // verdeckt=bscharf: where the lens's image is sharp
    bool sharpShown = false;    // scharf=zeigen: the panel and the table say where it is sharp
    bool construction = false;  // konstruktion=1: the lens's construction shows from the start
    std::string task;           // aufgabe: the worksheet's task ("" for the standard one)
};

// The longest task a worksheet takes, in bytes of UTF-8: a few lines on paper.
inline constexpr std::size_t taskLimit = 400;

inline LessonSettings lesson;

// The ranges the buttons reach from the start values: what the settings g,
// b and G accept, and what the teacher's form offers.
struct LessonRange {
    std::string_view name;
    int lowest, highest;
};
inline constexpr LessonRange lessonRanges[] = {{"g", 50, 370}, {"b", 60, 258}, {"G", 30, 160}};
// A lens lesson's tree unless the lesson gives G: the smallest the buttons
// reach, so that with f = 50 cm the images from g = 63 cm on fit the wall.
inline constexpr int lensObjectSize = 30;
// The tolerance of predictions, in %.
inline constexpr LessonRange toleranceRange = {"toleranz", 1, 50};

// Whether `name` (without the leading "--") is a lesson setting: g, b, G,
// verdeckt (g, b, G, B and the lens's f) and toleranz (the predictions'),
// aufdecken (ja or nein) and
// gesetz (sichtbar or verdeckt), the picture's language, sprache (also
// lang): de or en, or the aperture's blende (D in cm), form, loecher and
// linse (f in cm, or aus), abdeckung (keine, oben, unten),
// konstruktion (1 or 0), scharf (zeigen or suchen), aufgabe (the worksheet's task: UTF-8 text
// without control characters, up to taskLimit bytes) and werte (the start
// values and the lens a lesson hides, out of sight: the hex digits of
// "g=250&linse=60", which the teacher's view writes into a link).
bool IsLessonSetting(std::string_view name);

// Takes one setting into `settings`; false when its value is not one it
// accepts (settings unchanged then).
bool ReadLessonSetting(std::string_view name, std::string_view value, LessonSettings& settings);

// The steps as a list, "1, 2, 3 or 20" (with `lastWord` "or"), or joined by
// `separator` alone when `lastWord` is empty ("80|100|120").
std::string StepList(std::span<const int> steps, std::string_view lastWord, std::string_view separator = ", ");

// What a setting accepts, for messages: in English for the command line,
// in German for the page's note.
std::string LessonSettingAccepts(std::string_view name, bool german);

// A setting given with a value it does not accept (its default stays).
struct LessonProblem {
    std::string name;
    std::string value;
};

// The options from argv[first] on that are lesson settings ("--g 250" or
// "--g=250"), into `settings`; `others` gets every argument that is none.
// Start values that the buttons could never reach together (an image
// taller than half the camera) are refused as one problem named "start",
// and the usual g, b and G hold.
void ReadLessonOptions(int argc, const char* const* argv, int first, LessonSettings& settings,
                       std::vector<LessonProblem>& problems, std::vector<std::string>& others);

// A problem as the page's short note (and the Windows program's message
// box) says it, in the given language.
std::string LessonProblemNote(const LessonProblem& problem, Language in);

// The image's size from start values, as the picture rounds it, and whether
// the buttons could reach them: the image at most half the camera's height.
int StartImageSize(int g, int b, int G);
bool StartValuesInReach(int g, int b, int G);

// The lesson's start values into the state (the first frame and "Startwerte").
void StartLessonValues();



// The values the lesson hides stay hidden until the learner reveals them
// ("Werte aufdecken", the key a); the same switch hides them again.
inline bool valuesRevealed = false;

// Which are hidden in the series' tables, where every row shows what its own
// prediction revealed. What the picture hides now, where a check shows its
// value, is model/prediction.h's HiddenNow. Outputs take neither: they take
// the gate's views (model/gate.h), which pass the lesson through them.
HiddenValues HiddenInSeries();
bool AnyValueHidden();
// Whether the lesson hides any value, revealed or not: the switch is offered.
bool LessonHidesValues();
// Whether, with a lens, where the image is sharp stays out of sight: the
// sharp distance, "scharf" and the spot S, f staying in view. The learner
// finds the place by eye on the ground glass, unless the lesson shows it
// (scharf=zeigen); a lesson that hides it for a prediction (bscharf)
// shows it once revealed.
bool SharpPlaceHidden();
// Whether it stays out of sight for the learner to find, not to predict.
bool SharpPlaceWithheld();
// Whether the lesson's lens's f is hidden now, with all that gives it away:
// the sharp distance, "scharf", the spot S, each row's g b / (g + b). The
// lens cannot be changed meanwhile, or trying each would tell.
bool FocalLengthHidden();
// Reveals what the lesson hides, or hides it again.
void ToggleRevealed();
// Whether a learner may reveal: the lesson hides values and does not lock them.
bool RevealOffered();

// The diagrams' law and the label of their line of equality show unless the
// lesson hides them (gesetz=verdeckt) and nobody has shown them yet ("Gesetz
// zeigen", the key z); the same switch hides them again.
inline bool lawShown = true;
void ToggleLawShown();
