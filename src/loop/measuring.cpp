#include "loop/measuring.h"

#include <cstdio>

#include "loop/page_port.h"
#include "loop/series_store.h"
#include "model/gate.h"
#include "model/lesson.h"
#include "model/prediction.h"
#include "model/report.h"
#include "model/series.h"
#include "pictures/series_panel.h"
#include "model/texts.h"
#include "loop/panels.h"

namespace {
// What is kept could be neither read nor put aside: nothing is written over
// it in this run, and the series lives in memory alone.
bool keepNothing = false;
bool keptBefore = true;  // the last KeepSeries worked: a failure is said once, not on every change
std::string pageNote;    // the note the page's panel shows, until a change replaces it
// The rows this run last read or wrote: a change made elsewhere (a second
// window, a spreadsheet, another tab) shows against them before a save. Rows,
// not text: a spreadsheet that saves the same rows anew changed nothing.
std::vector<SeriesRow> lastKeptRows;
// The rows this run recorded since the last save that worked: they stay,
// whatever happens to the file meanwhile, and join its rows as they are
// when a save next works.
std::vector<SeriesRow> unsavedRows;
// A note true only of the values it was said of ("already in row 9"), and
// those values: it goes once they change.
std::string passingNote;
SeriesRow passingFor;
// Whether this program holds the lock on what is kept for the change being
// made: without it, another program is saving, and this one keeps nothing.
bool seriesLocked = true;
// What is kept could not be opened when the change read it back (a
// spreadsheet holding it, a permission taken away): it is not written over,
// since rows of another program may be in it; the change waits in memory.
bool keptOutOfReach = false;

// The row's values as said aloud, as the table shows it; a value it does
// not show is left out.
std::string Values(const ShownRow& row)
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

// The row just recorded (or given its prediction) is unsaved until a save works.
void NoteUnsaved()
{
    const SeriesRow& row = seriesRows.back();
    SeriesRow plain = row;
    plain.prediction = -1;
    plain.predictedQuantity = 3;
    if (!unsavedRows.empty() && row.prediction >= 0 && unsavedRows.back() == plain) unsavedRows.back() = row;
    else unsavedRows.push_back(row);
}

// The table's text as it may be shown, what its columns hold, and the lens
// law (f only while it is not hidden; the page keeps it back while the
// lesson hides the law), to the page.
void PublishTable(const std::string& spoken)
{
    const std::vector<ShownRow> rows = ShownRows();
    std::string columns;
    for (const std::string& role : SeriesColumns(rows)) columns += (columns.empty() ? "" : ",") + role;
    std::string imageLaws;
    for (const bool overG : {false, true}) {
        const SeriesLaw law = FittedLaw(rows, overG, language);
        imageLaws += law.law + "\n" + law.quotient + "\n" + (law.mixed ? "1" : "") + "\n";
    }
    PublishSeries(SeriesCsv(rows), columns, LensLaw(rows, language), LensFocalUnknown(rows) ? 0 : FitLensLaw(rows).f,
                  imageLaws, spoken, pageNote);
}

// The page's table gets what may be shown: hidden values as "?". What is
// kept has them all, so that they show once revealed. `asNote`: the page
// shows what is said as a note too (a problem, a refused record), not only
// to screen readers (a record, a deletion). A warning that stands is shown
// and said with it.
void PublishShown(const std::string& spoken, bool asNote)
{
    const std::string said = spoken == seriesNote ? NoteWithWarning() : spoken;
    pageNote = asNote || !seriesWarning.empty() ? NoteWithWarning() : "";
    PublishTable(said);
}

// Keeps and publishes the series after a change; says `spoken`, and while
// keeping fails the warning, which names the cause and stands until a save
// works again.
void SeriesChanged(const std::string& spoken, bool asNote = false)
{
    Note(spoken);
    if (keepNothing) {
        PublishShown(seriesNote, asNote);
        return;
    }
    // The browser keeps the compact text: a learning platform has 4096
    // characters for it, and the derived cells follow from the rest.
    const std::string text = SeriesCsv(KeptRows(), KeptSeriesStore() == SeriesStore::file);
    const KeepResult kept = !seriesLocked ? KeepResult::busy : keptOutOfReach ? KeepResult::openElsewhere : KeepSeries(text);
    if (kept == KeepResult::kept) {
        seriesWarning.clear();
        lastKeptRows = seriesRows;
        unsavedRows.clear();
    } else {
        const SeriesTexts& texts = CurrentTexts().series;
        seriesWarning = KeptSeriesStore() == SeriesStore::browser ? std::string(texts.cannotKeepBrowser)
                                                                 : Filled(texts.cannotKeep, {std::string(CauseText(kept))});
        if (keptBefore)
            std::fprintf(stderr, "spektrolin: the series cannot be written to %s; it stays in memory\n",
                         KeptSeriesPlace().c_str());
    }
    keptBefore = kept == KeepResult::kept;
    PublishShown(seriesNote, asNote);
}

// The platform's report gets every row recorded, as the table shows it.
void ReportRow()
{
    PublishInteraction(RowInteractionId(static_cast<int>(seriesRows.size())), "fill-in", RowResponse(ShownRows().back()),
                       "", "", -1);
}

// Before a change: what is kept, if another program changed it since this
// run read or wrote it, is read back first, so that the change is made to
// it and nothing of theirs is written over; something unreadable there is
// put aside, as at the start. True when the rows were taken anew.
bool TakeChangesMadeElsewhere()
{
    if (keepNothing) return false;
    std::string text;
    const KeptSeries found = ReadKeptSeries(text);
    if (found == KeptSeries::none) return false;
    std::vector<SeriesRow> rows;
    if (found == KeptSeries::read && ReadSeriesCsv(text, rows)) {
        if (rows == lastKeptRows) return false;
        lastKeptRows = rows;
        // The file's rows as they are now, and after them this run's rows
        // that no save has kept yet (as many as a series holds).
        for (const SeriesRow& row : unsavedRows)
            if (static_cast<int>(rows.size()) < seriesLimit) rows.push_back(row);
        seriesRows = std::move(rows);
        std::fprintf(stderr, "spektrolin: %s was changed elsewhere and is read again\n", KeptSeriesPlace().c_str());
        return true;
    }
    keptOutOfReach = found == KeptSeries::cannotOpen;
    if (!keptOutOfReach) {
        const std::string aside = PutKeptSeriesAside();
        if (!aside.empty()) std::fprintf(stderr, "spektrolin: %s was changed elsewhere and cannot be read; kept aside as %s\n",
                                         KeptSeriesPlace().c_str(), aside.c_str());
    }
    return false;
}

// A change to the series (one row more, one less, none) made while this
// program holds the lock on what is kept: from reading it back to keeping
// it changed, another program's change waits, so that none is lost.
template <typename Change>
void WithSeriesLocked(Change change)
{
    seriesLocked = keepNothing || LockKeptSeries();
    keptOutOfReach = false;
    change();
    UnlockKeptSeries();
    seriesLocked = true;
}

// What is kept is left as it is: said once, and nothing is kept in this run.
void LeaveKeptSeriesAlone(std::string_view message, const char* why)
{
    keepNothing = true;
    Note(std::string(message));
    seriesWarning = message;
    std::fprintf(stderr, "spektrolin: %s %s and is left as it is; nothing is saved in this run\n",
                 KeptSeriesPlace().c_str(), why);
    PublishShown(seriesNote, true);
}
}  // namespace

void LoadKeptSeries()
{
    lastKeptRows.clear();
    unsavedRows.clear();
    keepNothing = false;
    keptBefore = true;
    seriesWarning.clear();
    std::string text;
    const KeptSeries found = ReadKeptSeries(text);
    if (found == KeptSeries::none) return;
    if (found == KeptSeries::cannotOpen) {
        LeaveKeptSeriesAlone(CurrentTexts().series.cannotOpen, "cannot be opened");
        return;
    }
    if (found == KeptSeries::read && ReadSeriesCsv(text, seriesRows)) {
        lastKeptRows = seriesRows;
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
    PublishLawSwitch(lesson.lawHidden, lawShown);
    PublishTable("");  // nothing new is said; the note stays
}

std::string_view CauseText(KeepResult why)
{
    const auto& causes = CurrentTexts().series.causes;
    switch (why) {
    case KeepResult::diskFull: return causes[0];
    case KeepResult::readOnly: return causes[1];
    case KeepResult::openElsewhere: return causes[2];
    case KeepResult::busy: return causes[4];
    default: return causes[3];
    }
}

bool SeriesKeptInThisRun()
{
    return !keepNothing;
}

namespace {
// Each change below reads what is kept back, changes it and keeps it, as
// one step under the lock.
void RecordLocked()
{
    TakeChangesMadeElsewhere();
    const SeriesRow row = CurrentRow();
    switch (RecordRow(row)) {
    case RecordResult::added:
    case RecordResult::predictionAdded:
        NoteUnsaved();
        SeriesChanged(Filled(CurrentTexts().series.recorded, {std::to_string(seriesRows.size()), Values(ShownRows().back())}));
        ReportRow();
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

int RecordCheckedLocked(const SeriesRow& row, const std::string& said)
{
    TakeChangesMadeElsewhere();
    int number = static_cast<int>(seriesRows.size());
    switch (RecordRow(row)) {
    case RecordResult::added:
        NoteUnsaved();
        SeriesChanged(said, true);
        ReportRow();
        number = static_cast<int>(seriesRows.size());
        break;
    case RecordResult::predictionAdded:
        NoteUnsaved();
        SeriesChanged(said, true);
        break;
    case RecordResult::sameAsLast:
        SeriesChanged(said, true);
        break;
    case RecordResult::full:
        Note(said + " " + Filled(CurrentTexts().series.full, {std::to_string(seriesLimit)}));
        PublishShown(seriesNote, true);
        number = static_cast<int>(seriesRows.size()) + 1;
        break;
    }
    // The result is true of this state alone: it goes once the state changes.
    passingNote = seriesNote;
    passingFor = CurrentRow();
    return number;
}

// A series changed elsewhere is shown as it is now, and nothing is removed:
// the learner sees the rows they would remove and presses again.
void RemoveLastLocked()
{
    if (TakeChangesMadeElsewhere()) return SeriesChanged(std::string(CurrentTexts().series.changedElsewhere), true);
    if (seriesRows.empty()) return;
    if (!unsavedRows.empty() && unsavedRows.back() == seriesRows.back()) unsavedRows.pop_back();
    RemoveLastRow();
    SeriesChanged(Filled(CurrentTexts().series.removedLast, {std::to_string(seriesRows.size())}));
}

void ClearLocked()
{
    if (TakeChangesMadeElsewhere()) return SeriesChanged(std::string(CurrentTexts().series.changedElsewhere), true);
    if (seriesRows.empty()) return;
    unsavedRows.clear();
    ClearSeries();
    SeriesChanged(std::string(CurrentTexts().series.cleared));
}

}  // namespace

void RecordShownValues()
{
    WithSeriesLocked(RecordLocked);
}

int RecordCheckedPrediction(const SeriesRow& row, const std::string& said)
{
    int number = 0;
    WithSeriesLocked([&] { number = RecordCheckedLocked(row, said); });
    return number;
}

void SayRefusal(const std::string& note)
{
    Note(note);
    passingNote = seriesNote;
    passingFor = CurrentRow();
    PublishShown(seriesNote, true);
    RedrawSeriesPanel();
}

void RemoveLastMeasurement()
{
    WithSeriesLocked(RemoveLastLocked);
}

void ClearMeasurements()
{
    WithSeriesLocked(ClearLocked);
}

void ForgetPassingNote()
{
    if (passingNote.empty() || seriesNote != passingNote || CurrentRow() == passingFor) return;
    passingNote.clear();
    seriesNote.clear();
    RedrawSeriesPanel();
    if (pageNote.empty()) return;
    pageNote.clear();
    PublishTable("");
}
