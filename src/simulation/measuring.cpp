#include "simulation/measuring.h"

#include <cstdio>

#include "screen/window_port.h"
#include "simulation/lesson.h"
#include "simulation/series.h"
#include "simulation/texts.h"

namespace {
bool keptBefore = true;  // the last KeepSeries worked: a failure is said once, not on every change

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

// Keeps and publishes the series after a change; says `spoken` unless
// keeping failed, which is said instead (once, until it works again).
void SeriesChanged(const std::string& spoken)
{
    const std::string text = SeriesCsv();
    const bool kept = KeepSeries(text);
    if (!kept && keptBefore) {
        Note(Filled(CurrentTexts().series.cannotKeep, {KeptSeriesPlace()}));
        std::fprintf(stderr, "spektrolin: the series cannot be written to %s; it stays in memory\n",
                     KeptSeriesPlace().c_str());
    } else {
        Note(spoken);
    }
    keptBefore = kept;
    PublishSeries(text, seriesNote);
}
}  // namespace

void LoadKeptSeries()
{
    std::string text;
    if (!ReadKeptSeries(text)) return;
    if (ReadSeriesCsv(text, seriesRows)) {
        PublishSeries(SeriesCsv(), "");
        return;
    }
    const std::string aside = PutKeptSeriesAside();
    if (aside.empty()) {
        // Neither readable nor movable: leave it alone, and keep nothing
        // over it in this run.
        keptBefore = false;
        Note(Filled(CurrentTexts().series.unreadable, {KeptSeriesPlace()}));
        std::fprintf(stderr, "spektrolin: %s cannot be read and is left as it is\n", KeptSeriesPlace().c_str());
        return;
    }
    Note(Filled(CurrentTexts().series.putAside, {aside}));
    std::fprintf(stderr, "spektrolin: %s cannot be read; kept aside as %s\n", KeptSeriesPlace().c_str(),
                 aside.c_str());
    PublishSeries(SeriesCsv(), seriesNote);
}

void RecordShownValues()
{
    const SeriesRow row = CurrentRow();
    switch (RecordRow(row)) {
    case RecordResult::added:
        SeriesChanged(Filled(CurrentTexts().series.recorded, {std::to_string(seriesRows.size()), Values(row)}));
        break;
    case RecordResult::sameAsLast:
        Note(Filled(CurrentTexts().series.sameAsLast, {std::to_string(seriesRows.size())}));
        PublishSeries(SeriesCsv(), seriesNote);
        break;
    case RecordResult::full:
        Note(Filled(CurrentTexts().series.full, {std::to_string(seriesLimit)}));
        PublishSeries(SeriesCsv(), seriesNote);
        break;
    }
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
