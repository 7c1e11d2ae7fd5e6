#include "simulation/measuring.h"

#include <cstdio>

#include "screen/window_port.h"
#include "simulation/lesson.h"
#include "simulation/series.h"

namespace {
bool keptBefore = true;  // the last KeepSeries worked: a failure is said once, not on every change

// The row's values as said aloud; a value the lesson hides is left out.
std::string Values(const SeriesRow& row)
{
    return SaidValues({"g = ", "b = ", "G = ", "B = "}, {row.g, row.b, row.G, row.B});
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
        Note("Die Messreihe kann nicht gespeichert werden (" + KeptSeriesPlace() +
             "): Der Ordner ist schreibgesch\xC3\xBCtzt oder voll. Die Messwerte bleiben erhalten, solange das "
             "Programm l\xC3\xA4uft.");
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
        Note("Die gespeicherte Messreihe (" + KeptSeriesPlace() +
             ") ist nicht lesbar und bleibt unver\xC3\xA4ndert. Neue Messwerte werden nicht gespeichert.");
        std::fprintf(stderr, "spektrolin: %s cannot be read and is left as it is\n", KeptSeriesPlace().c_str());
        return;
    }
    Note("Die gespeicherte Messreihe war nicht lesbar und liegt jetzt in " + aside + ". Eine neue Messreihe beginnt.");
    std::fprintf(stderr, "spektrolin: %s cannot be read; kept aside as %s\n", KeptSeriesPlace().c_str(),
                 aside.c_str());
    PublishSeries(SeriesCsv(), seriesNote);
}

void RecordShownValues()
{
    const SeriesRow row = CurrentRow();
    switch (RecordRow(row)) {
    case RecordResult::added:
        SeriesChanged("Messwert " + std::to_string(seriesRows.size()) + " \xC3\xBC" "bernommen: " + Values(row));
        break;
    case RecordResult::sameAsLast:
        Note("Dieser Messwert steht schon in Zeile " + std::to_string(seriesRows.size()) + ".");
        PublishSeries(SeriesCsv(), seriesNote);
        break;
    case RecordResult::full:
        Note("Die Messreihe ist voll (" + std::to_string(seriesLimit) +
             " Messwerte). L\xC3\xB6sche Messwerte, um weiter zu messen.");
        PublishSeries(SeriesCsv(), seriesNote);
        break;
    }
}

void RemoveLastMeasurement()
{
    if (seriesRows.empty()) return;
    RemoveLastRow();
    SeriesChanged("Letzter Messwert gel\xC3\xB6scht. Noch " + std::to_string(seriesRows.size()) + " Messwerte.");
}

void ClearMeasurements()
{
    if (seriesRows.empty()) return;
    ClearSeries();
    SeriesChanged("Alle Messwerte gel\xC3\xB6scht.");
}
