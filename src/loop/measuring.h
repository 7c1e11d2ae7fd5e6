// Recording the measurement series while the program runs: the key "m"
// takes the shown values, every change is kept (a file on the desktop, the
// browser's storage in the page) and said, and the kept series comes back
// at the next start.
#pragma once

#include <string>
#include <string_view>

#include "loop/series_store.h"
#include "model/series.h"

// At start: takes back the kept series. One that cannot be read is put aside
// (never overwritten), said once, and an empty series begins; one that can
// be neither read nor put aside, or not even opened, is left as it is, said
// once, and nothing is kept in this run: the series lives in memory.
void LoadKeptSeries();
// Why something could not be kept, in the learner's words.
std::string_view CauseText(KeepResult why);
// False when LoadKeptSeries left what is kept alone for this run.
bool SeriesKeptInThisRun();

// The series shown anew (the desktop panel, the page's table) after the
// hidden values were revealed or hidden again, or the language changed.
void ShowSeriesAnew();

// "m": the shown values as a new row, unless they repeat the last row or
// the series is full; either way the learner is told.
void RecordShownValues();
// A frame with other values: a note that held only for the old ones
// ("already in row 9") goes, on the desktop panel and on the page.
void ForgetPassingNote();
// A checked prediction's row (see RecordRow), said as `said`, which the
// page shows as its note too; returns the number of the row that holds it
// (the next one when the series is full).
int RecordCheckedPrediction(const SeriesRow& row, const std::string& said);
// Why a press did nothing, on the panel and the page's note, and said: it
// goes once the frame's values change.
void SayRefusal(const std::string& note);
// Why a press in this pass did nothing (a button or key at its end, an
// image that would outgrow the wall), or empty; the loop says it once per
// press, so that a held button does not repeat it.
inline std::string_view stopNote;
void RemoveLastMeasurement();
void ClearMeasurements();

