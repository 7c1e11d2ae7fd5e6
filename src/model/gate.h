// The one gate for what a learner sees. Every output a learner can see or
// carry away is made from these views of the lesson, never from the true
// values: the picture's labels, the panels, notes and spoken words, the
// series' table, diagrams, fits and laws, the files, the clipboard, the
// printed page, the platform's report and the page around the picture. In
// them a value the lesson hides is unknown, and so is every value worked out
// from it (model/shown_row.h). Only the picture's physics (the image is the
// experiment) and the check of a prediction read the true values; what is
// kept (the series file, the browser's storage, the platform's
// suspend_data) holds them all, so that they show once revealed.
#pragma once

#include <vector>

#include "model/series.h"
#include "model/shown_row.h"

// The series' rows as they may be shown now: what the lesson hides, unless
// revealed, each row's own checked prediction showing its value.
std::vector<ShownRow> ShownRows();
// The frame shown now: what the lesson hides, unless revealed, and the value
// a check made in this state showed.
ShownRow ShownState();
// The law of the series as the diagram over b (or over G) states it, from
// the rows as shown.
SeriesLaw ShownLaw(bool overG);

// Whether the lens's construction may be drawn: it marks F and F' at f
// before and behind the lens, so not while f is hidden.
bool ConstructionOffered();

// Nothing hidden: what is kept of the series, and a reveal's or a check's
// report, which may state the value it showed.
std::vector<ShownRow> KeptRows();
ShownRow WholeRowOf(const SeriesRow& row);
// Rows read from a learner's file, whose "?" stay unknown (the class view).
std::vector<ShownRow> WholeRowsOf(const std::vector<SeriesRow>& rows);
