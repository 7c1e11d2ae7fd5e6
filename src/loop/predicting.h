// Predicting a hidden value and checking it: digits typed beside the
// picture (or sent by the page's field), Enter (or "Prüfen") checks.
#pragma once

#include <string>

// A key of predicting: a digit, Backspace while digits are typed, or Enter,
// while a prediction is offered beside the picture; or one of the page's
// field's codes. True when it took the key.
bool ApplyPredictionKey(const std::string& keyText);

// The learner revealed the hidden values: the state is remembered (a check
// in it later does not count) and the reveal reported to the platform.
void NoteRevealed();

// A frame was shown: a new state starts the time a prediction takes, and
// a check made in another state no longer holds.
void NoteStateShown();

// Tells the page whether its field is offered, and for which quantity.
void PublishPredictionState();
