/*
 * Turns the recorded rows into a table and back. Lines builds a header and one line per row, with
 * both quotients and, once any row used the aperture, its columns. SeriesCsv adds a byte order
 * mark and semicolons, and SeriesTabText uses tabs. ReadSeriesCsv accepts only that exact layout
 * and replaces the rows only when every line passes. All fractions are computed by DecimalText in
 * whole-number arithmetic.
 */
#include "simulation/series.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "simulation/aperture.h"
#include "simulation/state.h"

namespace {
// ReadSeriesCsv compares a file's header against these cells one by one, so renaming or reordering
// any of them makes earlier files unreadable.
const char* const headerCells[] = {"Nr.", "g in cm", "b in cm", "G in cm", "B in cm", "B : G", "b : g"};
const char* const apertureHeaderCells[] = {"D in cm", "S in cm", "S : D", "Helligkeit", "f in cm", "scharf"};
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view lineEnd = "\r\n";
// Together with WholeNumber's limit of four characters, every value read lies in 0..9999.
constexpr int largestValue = 9999;

bool AnyWithAperture()
{
    return std::any_of(seriesRows.begin(), seriesRows.end(), [](const SeriesRow& row) { return row.withAperture; });
}

std::string Lines(char separator)
{
    // A single row with the aperture adds its columns to the whole table; the other rows get empty
    // cells there.
    const bool aperture = AnyWithAperture();
    std::string text;
    for (const char* cell : headerCells) {
        if (cell != headerCells[0]) text += separator;
        text += cell;
    }
    if (aperture)
        for (const char* cell : apertureHeaderCells) text += separator + std::string(cell);
    text += lineEnd;
    int number = 0;
    for (const SeriesRow& row : seriesRows) {
        text += std::to_string(++number);
        for (const int value : {row.g, row.b, row.G, row.B}) text += separator + std::to_string(value);
        // The quotients always use a comma, also in the tab text.
        text += separator + QuotientText(row.B, row.G, ',') + separator + QuotientText(row.b, row.g, ',');
        if (aperture) {
            const ApertureCells cells = ApertureCellsOf(row);
            text += separator + (row.withAperture ? std::to_string(row.D) : "");
            for (const std::string* cell : {&cells.spot, &cells.spread, &cells.brightness, &cells.focalLength, &cells.sharp})
                text += separator + *cell;
        }
        text += lineEnd;
    }
    return text;
}

// The next cell of a line up to `separator` (or the line's end).
std::string_view NextCell(std::string_view& line, char separator)
{
    const std::size_t end = line.find(separator);
    const std::string_view cell = line.substr(0, end);
    // Without a further separator, the rest is the last cell and the line becomes empty: "4;5"
    // gives "4", then "5".
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
    return cell;
}

bool WholeNumber(std::string_view cell, int& value)
{
    // from_chars accepts a leading minus, so "-1" is refused by the range check rather than by the
    // parse.
    if (cell.empty() || cell.size() > 4) return false;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc{} && end == cell.data() + cell.size() && value >= 0 && value <= largestValue;
}
// D, then S, S : D and the brightness (which follow from the values), f and
// whether sharp (which follows too): an empty D is a row without the lesson.
bool ReadApertureCells(std::string_view& line, SeriesRow& row)
{
    const std::string_view D = NextCell(line, ';');
    for (int skipped = 0; skipped < 3; ++skipped) NextCell(line, ';');
    const std::string_view f = NextCell(line, ';');
    NextCell(line, ';');
    // A row without the lesson must leave f empty as well; the skipped cells are not checked.
    if (D.empty()) return f.empty();
    row.withAperture = true;
    return ReadHoleDiameter(D, row.D) && (f.empty() || (ReadFocalLength(f, row.f) && row.f > 0));
}
}  // namespace

SeriesRow CurrentRow()
{
    // D and f are zero without the aperture, so RecordRow's comparison with the last row ignores
    // aperture settings that are not in use.
    const bool withAperture = ApertureInUse(aperture);
    return {objectDistance, imageDistance, objectSize, imageSize, withAperture, withAperture ? aperture.diameter : 0,
            withAperture ? aperture.focalLength : 0};
}

ApertureCells ApertureCellsOf(const SeriesRow& row)
{
    if (!row.withAperture || row.g <= 0 || row.b <= 0) return {};
    // The spread factor as a fraction of whole numbers: (g + b) / g, or with
    // a lens 1 - b / bSharp = |f g - b (g - f)| / (f g).
    const long long g = row.g, b = row.b, f = row.f;
    // With a lens, f = 10, g = 20, b = 10 gives |200 - 100| / 200, a spread of "0,500". Without a
    // lens, g = 20, b = 10 gives 30 / 20 = "1,500".
    const long long numerator = f > 0 ? std::llabs(f * g - b * (g - f)) : g + b;
    const long long denominator = f > 0 ? f * g : g;
    ApertureCells cells;
    cells.spot = DecimalText(row.D * numerator, denominator, 1, ',');
    cells.spread = DecimalText(numerator, denominator, 3, ',');
    if (row.D > 0) cells.brightness = DecimalText(40000LL * row.D * row.D, b * b, 2, ',');
    if (f > 0) {
        cells.focalLength = std::to_string(f);
        // Sharp while the spot stays under half a centimetre: S < 0.5.
        cells.sharp = g > f && 2 * row.D * numerator < denominator ? "ja" : "nein";
    }
    return cells;
}

RecordResult RecordRow(const SeriesRow& row)
{
    // The duplicate test comes first, so repeating the last row of a full series reports
    // sameAsLast.
    if (!seriesRows.empty() && seriesRows.back() == row) return RecordResult::sameAsLast;
    if (static_cast<int>(seriesRows.size()) >= seriesLimit) return RecordResult::full;
    seriesRows.push_back(row);
    return RecordResult::added;
}

void RemoveLastRow()
{
    if (!seriesRows.empty()) seriesRows.pop_back();
}

void ClearSeries()
{
    seriesRows.clear();
}

std::string QuotientText(int numerator, int denominator, char decimalMark)
{
    return DecimalText(numerator, denominator, 3, decimalMark);
}

std::string DecimalText(long long numerator, long long denominator, int decimals, char decimalMark)
{
    if (denominator == 0) return "";
    const bool negative = (numerator < 0) != (denominator < 0) && numerator != 0;
    const long long n = std::llabs(numerator), d = std::llabs(denominator);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The sign is removed first, so halves round away from zero. For example, 2 / 3 with three
    // decimals gives (4000 + 3) / 6 = 667 units, or "0,667".
    const long long units = (2 * scale * n + d) / (2 * d);  // rounded half up
    std::string text = (negative ? "-" : "") + std::to_string(units / scale);
    if (decimals == 0) return text;
    std::string fraction = std::to_string(units % scale);
    // Zeros pad the fraction to its width: 1 / 20 with three decimals is 50 units, giving "050".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return text + decimalMark + fraction;
}

std::string SeriesCsv()
{
    return std::string(byteOrderMark) + Lines(';');
}

std::string SeriesTabText()
{
    return Lines('\t');
}

bool ReadSeriesCsv(std::string_view text, std::vector<SeriesRow>& rows)
{
    // The byte order mark is optional, lines may end in \n or \r\n, and blank lines are skipped
    // anywhere.
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    std::vector<SeriesRow> read;
    bool header = true;
    bool withApertureColumns = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (header) {
            for (const char* cell : headerCells)
                if (NextCell(line, ';') != cell) return false;
            // Whatever follows the seven base cells decides whether the file has aperture columns.
            withApertureColumns = !line.empty();
            if (withApertureColumns)
                for (const char* cell : apertureHeaderCells)
                    if (NextCell(line, ';') != cell) return false;
            if (!line.empty()) return false;
            header = false;
            continue;
        }
        // Every row has the header's cells, no more and no fewer.
        const auto separators = std::count(line.begin(), line.end(), ';');
        // A row needs six separators without aperture columns and twelve with them.
        if (separators != std::ssize(headerCells) - 1 + (withApertureColumns ? std::ssize(apertureHeaderCells) : 0))
            return false;
        int number = 0;
        SeriesRow row;
        // Row numbers must run 1, 2, 3 without gaps.
        if (!WholeNumber(NextCell(line, ';'), number) || number != static_cast<int>(read.size()) + 1) return false;
        for (int* value : {&row.g, &row.b, &row.G, &row.B})
            if (!WholeNumber(NextCell(line, ';'), *value)) return false;
        // The quotients follow from the values; they are written, not read.
        NextCell(line, ';');
        NextCell(line, ';');
        if (withApertureColumns && !ReadApertureCells(line, row)) return false;
        // Extra cells, g = 0 or a row beyond seriesLimit each make the whole text unreadable.
        if (!line.empty() || row.g == 0 || static_cast<int>(read.size()) >= seriesLimit) return false;
        read.push_back(row);
    }
    // A text that is empty or only blank lines is refused; a header alone reads as an empty
    // series, and any failure leaves rows untouched.
    if (header) return false;
    rows = std::move(read);
    return true;
}
