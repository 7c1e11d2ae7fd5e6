// Recording the measurement series while the program runs: the key "m"
// takes the shown values, every change is kept (a file on the desktop, the
// browser's storage in the page) and said, and the kept series comes back
// at the next start.
#pragma once

#include <string>

// At start: takes back the kept series. One that cannot be read is put aside
// (never overwritten), said once, and an empty series begins.
void LoadKeptSeries();

// "m": the shown values as a new row, unless they repeat the last row or
// the series is full; either way the learner is told.
void RecordShownValues();
void RemoveLastMeasurement();
void ClearMeasurements();

// What the learner should know about the series now ("" for nothing): the
// last record, a full series, a file put aside or one that cannot be written.
inline std::string seriesNote;
