// Who measured, on the desktop: the series panel's "Name oder Gruppe". F2
// types it beside the picture (Enter takes it, Esc brings back the one
// before); it is kept beside the series and goes into the name of the file
// that Ctrl+S saves the series as ("messreihe-2026-12-13-0945-Ada.csv"),
// and nowhere else. "Neue Stunde" forgets it. The page has its own field.
// The name and whether it is being typed are the panels' state
// (loop/panels.h).
#pragma once

#include <string>

// At start: the name kept beside the series, if any.
void LoadKeptName();

// F2 begins typing the name while the series panel is shown; while it is
// typed, every key is the field's (a letter, Backspace, Enter, Esc), but
// the window's close request. True when the key was taken.
bool ApplyNameKey(const std::string& keyText);

// For the next class.
void ForgetLearnerName();
