// The panels beside the picture as the loop shows them: what it has to say
// under them and the prediction being typed, which are the loop's state,
// and the routines that show, hide and redraw the panels with them (the
// pictures draw them; pictures/series_panel.h, pictures/aperture_panel.h).
#pragma once

#include <string>

// What the learner should know about the series now ("" for nothing): the
// last record, a full series, a file put aside or one that cannot be written.
inline std::string seriesNote;
// What stands while nothing can be kept (a save failed, the kept series is
// left alone): said with every note until a save works again.
inline std::string seriesWarning;
// The note with the warning that stands.
std::string NoteWithWarning();

// What is typed so far, as typed (a slip such as "80,5" included, which the
// check refuses).
inline std::string predictionTyped;
// Who measured, as the series panel shows it (UTF-8; loop/naming.h), and
// whether it is being typed: F2 was pressed, and neither Enter nor Esc since.
inline std::string learnerName;
inline bool nameTyping = false;

// "t" shows and hides the series panel; "m" shows it; "b" shows the
// aperture panel in its place, or hides it.
void ToggleSeriesPanel();
void ShowSeriesPanel();
void ToggleAperturePanel();

// Draws the shown panel anew after any change of the series, its note or
// the aperture.
void RedrawSeriesPanel();
void RedrawAperturePanel();
