#include "loop/measuring.h"

#include <cstdio>

#include "loop/page_port.h"
#include "loop/series_store.h"
#include "model/lesson.h"
#include "model/report.h"
#include "model/series.h"
#include "pictures/series_panel.h"
#include "model/texts.h"

namespace {
// What is kept could be neither read nor put aside: nothing is written over
// it in this run, and the series lives in memory alone.
bool keepNothing = false;
bool keptBefore = true;  // the last KeepSeries worked: a failure is said once, not on every change
std::string pageNote;    // the note the page's panel shows, until a change replaces it
// A note true only of the values it was said of ("already in row 9"), and
// those values: it goes once they change.
std::string passingNote;
SeriesRow passingFor;

// The row's values as said aloud; a value the lesson hides is left out.
std::string Values(const SeriesRow& row)
{
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    const std::array<std::string, 4> words = {std::string(symbol[0]) + " = ", std::string(symbol[1]) + " = ",
                                              std::string(symbol[2]) + " = ", std::string(symbol[3]) + " = "};
    std::string said = SaidValues({words[0], words[1], words[2], words[3]}, {row.g, row.b, row.G, row.B});
    // With the aperture: the hole, and the lens if there is one.
    if (row.withAperture) said += ", D = " + std::to_string(row.D) + " cm";
    if (row.withAperture && row.f > 0) said += ", f = " + std::to_string(row.f) + " cm";
    return said;
}

void Note(const std::string& text)
{
    seriesNote = text;
}

// The page's table gets what may be shown: hidden values as "?". What is
// kept has them all, so that they show once revealed. `asNote`: the page
// shows what is said as a note too (a problem, a refused record), not only
// to screen readers (a record, a deletion).
void PublishShown(const std::string& spoken, bool asNote)
{
    pageNote = asNote ? spoken : "";
    PublishSeries(SeriesCsv(HiddenInSeries()), spoken, pageNote);
}

// Keeps and publishes the series after a change; says `spoken` unless
// keeping failed, which is said instead (once, until it works again).
void SeriesChanged(const std::string& spoken, bool asNote = false)
{
    if (keepNothing) {
        Note(spoken);
        PublishShown(seriesNote, asNote);
        return;
    }
    // The browser keeps the compact text: a learning platform has 4096
    // characters for it, and the derived cells follow from the rest.
    const std::string text = SeriesCsv({}, KeptSeriesStore() == SeriesStore::file);
    const bool kept = KeepSeries(text);
    const bool failedNow = !kept && keptBefore;
    if (failedNow) {
        const SeriesTexts& texts = CurrentTexts().series;
        Note(std::string(KeptSeriesStore() == SeriesStore::browser ? texts.cannotKeepBrowser : texts.cannotKeep));
        std::fprintf(stderr, "spektrolin: the series cannot be written to %s; it stays in memory\n",
                     KeptSeriesPlace().c_str());
    } else {
        Note(spoken);
    }
    keptBefore = kept;
    PublishShown(seriesNote, failedNow || asNote);
}

// The platform's report gets every row recorded.
void ReportRow(const SeriesRow& row)
{
    PublishInteraction(RowInteractionId(static_cast<int>(seriesRows.size())), "fill-in", RowResponse(row), "", "", -1);
}

// What is kept is left as it is: said once, and nothing is kept in this run.
void LeaveKeptSeriesAlone(std::string_view message, const char* why)
{
    keepNothing = true;
    Note(std::string(message));
    std::fprintf(stderr, "spektrolin: %s %s and is left as it is; nothing is saved in this run\n",
                 KeptSeriesPlace().c_str(), why);
    PublishShown(seriesNote, true);
}
}  // namespace

void LoadKeptSeries()
{
    keepNothing = false;
    keptBefore = true;
    std::string text;
    const KeptSeries found = ReadKeptSeries(text);
    if (found == KeptSeries::none) return;
    if (found == KeptSeries::cannotOpen) {
        LeaveKeptSeriesAlone(CurrentTexts().series.cannotOpen, "cannot be opened");
        return;
    }
    if (found == KeptSeries::read && ReadSeriesCsv(text, seriesRows)) {
        PublishShown("", false);
        return;
    }
    const std::string aside = PutKeptSeriesAside();
    if (aside.empty()) {
        LeaveKeptSeriesAlone(CurrentTexts().series.unreadable, "cannot be read nor put aside");
        return;
    }
    const SeriesTexts& texts = CurrentTexts().series;
    // The file's name alone (it lies beside the old one): a path would not fit the panel.
    const bool inBrowser = KeptSeriesStore() == SeriesStore::browser;
    Note(Filled(inBrowser ? texts.putAsideBrowser : texts.putAside,
                {inBrowser ? aside : aside.substr(aside.find_last_of("/\\") + 1)}));
    std::fprintf(stderr, "spektrolin: %s cannot be read; kept aside as %s\n", KeptSeriesPlace().c_str(),
                 aside.c_str());
    PublishShown(seriesNote, true);
}

void ShowSeriesAnew()
{
    RedrawSeriesPanel();
    PublishSeries(SeriesCsv(HiddenInSeries()), "", pageNote);  // nothing new is said; the note stays
}

bool SeriesKeptInThisRun()
{
    return !keepNothing;
}

void RecordShownValues()
{
    const SeriesRow row = CurrentRow();
    switch (RecordRow(row)) {
    case RecordResult::added:
    case RecordResult::predictionAdded:
        SeriesChanged(Filled(CurrentTexts().series.recorded, {std::to_string(seriesRows.size()), Values(row)}));
        ReportRow(row);
        break;
    case RecordResult::sameAsLast:
        Note(Filled(CurrentTexts().series.sameAsLast, {std::to_string(seriesRows.size())}));
        passingNote = seriesNote;
        passingFor = row;
        PublishShown(seriesNote, true);
        break;
    case RecordResult::full:
        Note(Filled(CurrentTexts().series.full, {std::to_string(seriesLimit)}));
        PublishShown(seriesNote, true);
        break;
    }
}

int RecordCheckedPrediction(const SeriesRow& row, const std::string& said)
{
    switch (RecordRow(row)) {
    case RecordResult::added:
        SeriesChanged(said, true);
        ReportRow(row);
        break;
    case RecordResult::predictionAdded:
    case RecordResult::sameAsLast:
        SeriesChanged(said, true);
        break;
    case RecordResult::full:
        Note(said + " " + Filled(CurrentTexts().series.full, {std::to_string(seriesLimit)}));
        PublishShown(seriesNote, true);
        return static_cast<int>(seriesRows.size()) + 1;
    }
    return static_cast<int>(seriesRows.size());
}

void RemoveLastMeasurement()
{
    if (seriesRows.empty()) return;
    RemoveLastRow();
    SeriesChanged(Filled(CurrentTexts().series.removedLast, {std::to_string(seriesRows.size())}));
}

void ClearMeasurements()
{
    if (seriesRows.empty()) return;
    ClearSeries();
    SeriesChanged(std::string(CurrentTexts().series.cleared));
}

void ForgetPassingNote()
{
    if (passingNote.empty() || seriesNote != passingNote || CurrentRow() == passingFor) return;
    passingNote.clear();
    seriesNote.clear();
    RedrawSeriesPanel();
    if (pageNote.empty()) return;
    pageNote.clear();
    PublishSeries(SeriesCsv(HiddenInSeries()), "", pageNote);
}
