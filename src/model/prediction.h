// Predicting a hidden value: while a lesson hides values, the learner types
// a prediction of one of them and checks it. The check shows that value for
// the state it was made in and records a row that holds the prediction; any
// change of g, b, G or the aperture hides it again, for the next prediction.
#pragma once

#include <optional>
#include <string>

#include "model/lesson.h"
#include "model/series.h"

// The quantity predicted: B when the lesson hides it, else the last hidden
// of G, b and g (shownValues when nothing is hidden).
ShownValue PredictedValue();

// Right when within the tolerance in % of the value, or within 1 cm where
// that is more: 100 |p - m| <= max(100, tolerance m).
bool PredictionRight(int predicted, int measured, int tolerance);
// How far off in % of the value, rounded half up (0 for a value of 0).
int PercentOff(int predicted, int measured);

// The digits typed so far, at most four.
inline std::string predictionTyped;
inline constexpr std::size_t predictionDigits = 4;

// The state the last prediction was checked in, until it changes.
inline std::optional<SeriesRow> checkedState;

// Whether a prediction can be typed now: a value is hidden and this state's
// is not checked yet.
bool PredictionOffered();
// Whether the check made in this state shows the predicted value now.
bool CheckRevealsNow();
// A frame with another state: its check no longer holds.
void ForgetCheckedState();
