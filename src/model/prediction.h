// Predicting a hidden value: while a lesson hides values, the learner types
// a prediction of one of them and checks it. The check shows that value for
// the state it was made in and records a row that holds the prediction; any
// change of g, b, G or the aperture hides it again, for the next prediction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/lesson.h"
#include "model/series.h"

// The quantity predicted (series.h's numbers): B when the lesson hides it,
// else with a lens in f, else the sharp distance, else the last hidden of
// G, b and g; quantityCount when nothing is hidden.
int PredictedValue();
int PredictedQuantityOf(const LessonSettings& settings);

// Right when within the tolerance in % of the value, or within 1 cm where
// that is more: 100 |p - m| <= max(100, tolerance m).
bool PredictionRight(int predicted, int measured, int tolerance);
// How far off in % of the value, rounded half up (0 for a value of 0).
int PercentOff(int predicted, int measured);
// The same as shown beside the verdict, which it never contradicts: whole
// per cent, unless a wrong prediction would read as within the tolerance
// ("10 %" for 10.4 % at 10 %); then tenths, rounded up ("10,5").
std::string PercentShown(int predicted, int measured, int tolerance, char decimalMark);
// The deviation allowed, in whole cm (the values are whole cm).
int AllowedOff(int measured, int tolerance);

// A prediction has at most four digits.
inline constexpr std::size_t predictionDigits = 4;

// The state the last prediction was checked in, until it changes.
inline std::optional<SeriesRow> checkedState;
// A value the learner has seen in this lesson, by a reveal or a check: its
// quantity and the values it stands for, not the whole state (g, b and G
// each stand alone; B is one value per g, b and G; f one for the lesson;
// the sharp distance one per g and f). A check of a seen value knew its
// answer: it is shown, reported neutral and said so, and does not count.
struct SeenValue {
    int quantity = 0;
    std::array<int, 3> of{};
    bool operator==(const SeenValue&) const = default;
};
inline std::vector<SeenValue> seenValues;
SeenValue SeenValueOf(const SeriesRow& state, int quantity);
bool ValueSeen(const SeriesRow& state, int quantity);
void NoteValueSeen(const SeriesRow& state, int quantity);
// A reveal shows every value the lesson hides, in the state shown.
void NoteRevealedValuesSeen(const SeriesRow& state);

// Whether a value is hidden now, and which are (g, b, G, B): in the picture
// and its labels, where a checked prediction shows its value for the state
// it was checked in.
bool ValueHidden(ShownValue value);
HiddenValues HiddenNow();

// The four values as said aloud, "g = 300 cm, b = 200 cm, ...": each one's
// words (in the order g, b, G, B) with its number and " cm", an unknown one
// (hidden: the gate's view, model/gate.h) left out.
std::string SaidValues(const std::array<std::string_view, shownValues>& words,
                       const std::array<int, shownValues>& numbers);

// Whether a prediction can be typed now: a value is hidden, this state has
// it (a sharp distance needs g > f), and it is not checked yet.
bool PredictionOffered();
// Whether the check made in this state shows the predicted value now.
bool CheckRevealsNow();
// A frame with another state: its check no longer holds.
void ForgetCheckedState();
