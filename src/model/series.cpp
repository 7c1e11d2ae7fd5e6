#include "model/series.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/aperture.h"
#include "model/state.h"

namespace {
constexpr int rowColumns = 7;  // Nr., g, b, G, B, B : G, b : g; the aperture's eight follow
// Files written before the hole's shape and number were recorded have the
// aperture's columns without those two (the eighth and ninth).
constexpr int shapeColumn = rowColumns + 1, holesColumn = rowColumns + 2;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view lineEnd = "\r\n";
constexpr int largestValue = 9999;
constexpr std::string_view hiddenCell = "?";

// "7,10" as "7,1", "6,00" as "6".
std::string WithoutTrailingZeros(std::string text, char mark)
{
    if (text.find(mark) == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == mark) text.pop_back();
    return text;
}

// The file's separator: German spreadsheets take semicolons (their decimal
// mark is the comma), English ones commas.
char SeparatorOf(Language in)
{
    return in == Language::english ? ',' : ';';
}

// A hole's shape as the file names it in its language.
std::string_view ShapeNameOf(HoleShape shape, Language in)
{
    return TextsOf(in).aperture.shapes[static_cast<std::size_t>(shape)];
}

bool AnyWithAperture(const std::vector<ShownRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const ShownRow& row) { return row.withAperture; });
}

bool AnyCovered(const std::vector<ShownRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const ShownRow& row) { return row.cover != HoleCover::none; });
}

// A cover as the file names it in its language: the aperture panel's word.
std::string_view CoverNameOf(HoleCover cover, Language in)
{
    return TextsOf(in).aperture.covers[static_cast<std::size_t>(cover)];
}

bool AnyShownWithLens(const std::vector<ShownRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const ShownRow& row) { return row.withAperture && row.f != 0; });
}

// 1 / x cm in 1/m, three decimals; "?" where x is unknown.
std::string InverseText(int centimetres, char mark)
{
    return centimetres == unknownValue ? std::string(hiddenCell) : centimetres > 0 ? DecimalText(100, centimetres, 3, mark) : "";
}

// Which quantities some row holds a prediction of.
std::array<bool, quantityCount> PredictedQuantities(const std::vector<ShownRow>& rows)
{
    std::array<bool, quantityCount> predicted{};
    for (const ShownRow& row : rows)
        if (row.prediction >= 0) predicted[static_cast<std::size_t>(row.predictedQuantity)] = true;
    return predicted;
}

// The column name of a quantity's predictions: "B vorhergesagt".
std::string PredictedColumn(int quantity, Language in)
{
    return Filled(TextsOf(in).series.predicted, {std::string(QuantitySymbol(quantity, in))});
}

// The short names of the columns every row, the aperture's and the lens's
// have, in the order of their names in the texts.
constexpr std::string_view rowRoles[] = {"n", "g", "b", "G", "B", "BG", "bg", "D", "shape", "holes", "S", "SD", "E",
                                         "f", "sharp"};
constexpr std::string_view lensRoles[] = {"ig", "ib", "fr"};
static_assert(std::size(rowRoles) == std::tuple_size_v<decltype(SeriesTexts::columns)> &&
              std::size(lensRoles) == std::tuple_size_v<decltype(SeriesTexts::lensColumns)>);

// A column's name in the file's header, from its short name.
std::string ColumnName(std::string_view role, Language in)
{
    const SeriesTexts& texts = TextsOf(in).series;
    for (std::size_t i = 0; i < std::size(rowRoles); ++i)
        if (role == rowRoles[i]) return std::string(texts.columns[i]);
    for (std::size_t i = 0; i < std::size(lensRoles); ++i)
        if (role == lensRoles[i]) return std::string(texts.lensColumns[i]);
    if (role == "cover") return std::string(texts.coverColumn);
    const int quantity = role.size() == 2 ? role[1] - '0' : 0;
    return role[0] == 'p' ? PredictedColumn(quantity, in) : std::string(texts.deviation);
}

std::string Lines(const std::vector<ShownRow>& rows, char separator, bool derived)
{
    const char mark = DecimalMarkOf(language);
    const bool aperture = AnyWithAperture(rows), lens = AnyShownWithLens(rows), covered = AnyCovered(rows);
    const std::array<bool, quantityCount> predicted = PredictedQuantities(rows);
    std::string text;
    for (const std::string& role : SeriesColumns(rows))
        text += (text.empty() ? "" : std::string(1, separator)) + ColumnName(role, language);
    text += lineEnd;
    // A cell that follows from the others: left empty in the compact text, unless unknown.
    const auto cell = [&](const std::string& shown) {
        return separator + (shown == hiddenCell || derived ? shown : "");
    };
    int number = 0;
    for (const ShownRow& row : rows) {
        text += std::to_string(++number);
        for (const int value : {row.g, row.b, row.G, row.B}) text += separator + ValueCell(value);
        text += cell(QuotientCell(row.B, row.G, mark)) + cell(QuotientCell(row.b, row.g, mark));
        if (aperture) {
            const ApertureCells cells = ApertureCellsOf(row, language);
            const bool with = row.withAperture;
            text += separator + (with ? std::to_string(row.D) : "");
            text += separator + (with ? TextCell(ShapeNameOf(row.shape, language), separator) : "");
            text += separator + (with ? std::to_string(row.holes) : "");
            text += cell(cells.spot) + cell(cells.spread) + cell(cells.brightness);
            text += separator + cells.focalLength + cell(cells.sharp);
        }
        if (lens) {
            const LensCells lensCells = LensCellsOf(row, language);
            text += cell(lensCells.inverseG) + cell(lensCells.inverseB) + cell(lensCells.focalLength);
        }
        if (covered) text += separator + std::string(row.withAperture ? CoverNameOf(row.cover, language) : "");
        for (int quantity = 0; quantity < quantityCount; ++quantity) {
            if (!predicted[static_cast<std::size_t>(quantity)]) continue;
            const bool here = row.prediction >= 0 && row.predictedQuantity == quantity;
            text += separator + (here ? std::to_string(row.prediction) : "");
            text += cell(here ? DeviationCell(row) : "");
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
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
    return cell;
}

bool WholeNumber(std::string_view cell, int& value)
{
    if (cell.empty() || cell.size() > 4) return false;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc{} && end == cell.data() + cell.size() && value >= 0 && value <= largestValue;
}
// D, the shape and the number of holes (where the file has them), then S,
// S : D and the brightness (which follow from the values), f and whether
// sharp (which follows too): an empty D is a row without the lesson.
bool ReadApertureCells(std::string_view& line, char separator, Language in, bool withShapes, bool hiddenTaken,
                       SeriesRow& row)
{
    const std::string_view D = NextCell(line, separator);
    const std::string_view shape = withShapes ? NextCell(line, separator) : std::string_view{};
    const std::string_view holes = withShapes ? NextCell(line, separator) : std::string_view{};
    for (int skipped = 0; skipped < 3; ++skipped) NextCell(line, separator);
    const std::string_view f = NextCell(line, separator);
    NextCell(line, separator);
    if (D.empty()) return f.empty() && shape.empty() && holes.empty();
    row.withAperture = true;
    if (withShapes) {
        const auto named = [&](HoleShape candidate) { return shape == ShapeNameOf(candidate, in); };
        if (named(HoleShape::circle)) row.shape = HoleShape::circle;
        else if (named(HoleShape::square)) row.shape = HoleShape::square;
        else if (named(HoleShape::triangle)) row.shape = HoleShape::triangle;
        else return false;
        if (!ReadHoleCount(holes, row.holes)) return false;
    }
    // A lens whose f the lesson hid: -1.
    if (hiddenTaken && f == hiddenCell) row.f = -1;
    return ReadHoleDiameter(D, row.D) && (f.empty() || row.f < 0 || (ReadFocalLength(f, row.f) && row.f > 0));
}

// A row's cover: empty without the aperture lesson, else one of its names.
bool ReadCoverCell(std::string_view cell, Language in, SeriesRow& row)
{
    if (!row.withAperture) return cell.empty();
    for (const HoleCover cover : {HoleCover::none, HoleCover::upper, HoleCover::lower})
        if (cell == CoverNameOf(cover, in)) {
            row.cover = cover;
            return true;
        }
    return false;
}
}  // namespace

SeriesRow CurrentRow()
{
    const bool withAperture = ApertureInUse(aperture);
    SeriesRow row{objectDistance, imageDistance, objectSize, imageSize, withAperture};
    if (withAperture) {
        row.D = aperture.diameter;
        row.f = aperture.focalLength;
        row.shape = aperture.shape;
        row.holes = aperture.holes;
        // A cover takes light only from a hole of some size.
        if (aperture.diameter > 0) row.cover = aperture.cover;
    }
    return row;
}

int ValueOf(const SeriesRow& row, int quantity)
{
    if (quantity == focalQuantity) return row.withAperture && row.f > 0 ? row.f : -1;
    if (quantity == sharpQuantity) {
        if (!row.withAperture || row.f <= 0 || row.g <= row.f) return -1;
        return SharpDistanceOf(row.f, row.g);
    }
    return quantity == 0 ? row.g : quantity == 1 ? row.b : quantity == 2 ? row.G : row.B;
}

std::string_view QuantitySymbol(int quantity, Language in)
{
    if (quantity == focalQuantity) return "f";
    if (quantity == sharpQuantity) return TextsOf(in).series.sharpSymbol;
    return TextsOf(in).symbols[static_cast<std::size_t>(quantity & 3)];
}

std::string ValueCell(int value)
{
    return value == unknownValue ? std::string(hiddenCell) : std::to_string(value);
}

std::string QuotientCell(int numerator, int denominator, char mark)
{
    return numerator == unknownValue || denominator == unknownValue ? std::string(hiddenCell)
                                                                    : QuotientText(numerator, denominator, mark);
}

std::string DeviationCell(const ShownRow& row)
{
    if (row.prediction < 0) return "";
    const int value = ShownValueOf(row, row.predictedQuantity);
    return value == unknownValue ? std::string(hiddenCell) : std::to_string(row.prediction - value);
}

std::string TextCell(std::string_view text, char separator)
{
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const std::string cell = (formula ? "'" : "") + std::string(text);
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n', '\t'}) == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

char DecimalMarkOf(Language in)
{
    return in == Language::english ? '.' : ',';
}

ApertureCells ApertureCellsOf(const ShownRow& row, Language in)
{
    const char mark = DecimalMarkOf(in);
    if (!row.withAperture || row.g == 0 || row.b == 0) return {};
    const std::string unknown(hiddenCell);
    const bool lens = row.f != 0;
    ApertureCells cells;
    if (row.D > 0 && row.b > 0) {
        // Whole from 10 on: its hundredths mean nothing to the eye. A cover
        // leaves its open share of the light, 1, 1/2, 5/9 or 4/9: whole 18ths.
        const long long eighteenths = std::lround(18 * OpenShare(row.shape, row.cover));
        const long long E = 40000LL * row.D * row.D * eighteenths, of = 18LL * row.b * row.b;
        cells.brightness = WithoutTrailingZeros(DecimalText(E, of, E >= 10 * of ? 0 : 2, mark), mark);
    } else if (row.D > 0) {
        cells.brightness = unknown;
    }
    if (lens) cells.focalLength = row.f > 0 ? std::to_string(row.f) : unknown;
    if (!SpotKnown(row)) {
        cells.spot = unknown;
        if (row.D > 0) cells.spread = unknown;
        if (lens) cells.sharp = unknown;
        return cells;
    }
    // The spread factor as a fraction of whole numbers: (g + b) / g, or with
    // a lens 1 - b / bSharp = |f g - b (g - f)| / (f g).
    const long long g = row.g, b = row.b, f = row.f;
    const long long numerator = lens ? std::llabs(f * g - b * (g - f)) : g + b;
    const long long denominator = lens ? f * g : g;
    cells.spot = DecimalText(row.D * numerator, denominator, 1, mark);
    if (row.D > 0) cells.spread = DecimalText(numerator, denominator, 3, mark);  // no spot, no ratio
    if (lens) {
        // Sharp while the spot, in tenths as its cell shows it, stays under
        // half a centimetre: the row never says "0,5" and "sharp" together.
        const long long tenths = (20LL * row.D * numerator + denominator) / (2 * denominator);
        const SeriesTexts& texts = TextsOf(in).series;
        cells.sharp = std::string(g > f && tenths < 5 ? texts.yes : texts.no);
    }
    return cells;
}

RecordResult RecordRow(const SeriesRow& row)
{
    if (!seriesRows.empty()) {
        SeriesRow last = seriesRows.back();
        last.prediction = row.prediction;
        last.predictedQuantity = row.predictedQuantity;
        // A prediction checked in the state just recorded joins its row; a
        // further check there is a row of its own, so that none is lost.
        if (last == row && row.prediction >= 0 && seriesRows.back().prediction < 0) {
            seriesRows.back() = row;
            return RecordResult::predictionAdded;
        }
        if (last == row && row.prediction < 0) return RecordResult::sameAsLast;
    }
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
    const long long units = (2 * scale * n + d) / (2 * d);  // rounded half up
    std::string text = (negative ? "-" : "") + std::to_string(units / scale);
    if (decimals == 0) return text;
    std::string fraction = std::to_string(units % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return text + decimalMark + fraction;
}

SeriesLaw FittedLaw(const std::vector<ShownRow>& rows, bool overG, Language in)
{
    // A point shows both of its values.
    std::vector<const ShownRow*> points;
    long long xy = 0, xx = 0;
    for (const ShownRow& row : rows) {
        const long long x = overG ? row.G : row.b;
        if (x == unknownValue || row.B == unknownValue) continue;
        points.push_back(&row);
        xy += x * row.B;
        xx += x * x;
    }
    if (xx == 0) return {};
    // Over b the slope is G : g, over G it is b : g: each row must share both.
    const auto held = [overG](const ShownRow* row) { return std::array<int, 2>{overG ? row->b : row->G, row->g}; };
    if (std::any_of(points.begin(), points.end(), [&](const ShownRow* row) { return held(row) != held(points[0]); }))
        return {"", "", true};
    const std::array<std::string_view, 4>& symbol = TextsOf(in).symbols;
    const std::string over(symbol[overG ? 2 : 1]);
    const std::string quotient = std::string(symbol[overG ? 1 : 2]) + " : " + std::string(symbol[0]);
    // The slope stands for G : g (b : g): unknown where either is.
    const bool slopeHidden = held(points[0])[0] == unknownValue || held(points[0])[1] == unknownValue;
    const std::string slope = slopeHidden ? "?" : DecimalText(xy, xx, 2, DecimalMarkOf(in));
    const std::string values = slopeHidden ? ""
                                           : " = " + std::to_string(held(points[0])[0]) + " : " +
                                                 std::to_string(held(points[0])[1]);
    return {std::string(symbol[3]) + " = " + slope + " \u00B7 " + over, slope + " = " + quotient + values, false};
}

std::string TwoDigitText(long long numerator, long long denominator, char decimalMark, bool& rounded)
{
    rounded = false;
    if (numerator % denominator == 0) return std::to_string(numerator / denominator);  // 225 is no "etwa 230"
    // value * 10^shift lies in [10, 100): its two digits.
    int shift = 0;
    long long n = numerator, d = denominator;
    while (n < 10 * d) n *= 10, ++shift;
    while (n >= 100 * d) d *= 10, --shift;
    const long long digits = (2 * n + d) / (2 * d);  // rounded half up
    rounded = digits * d != n;
    if (shift <= 0) {
        long long whole = digits;
        for (int i = shift; i < 0; ++i) whole *= 10;
        return std::to_string(whole);
    }
    long long scale = 1;
    for (int i = 0; i < shift; ++i) scale *= 10;
    return WithoutTrailingZeros(DecimalText(digits, scale, shift, decimalMark), decimalMark);
}

LensCells LensCellsOf(const ShownRow& row, Language in)
{
    if (!row.withAperture || row.f == 0 || row.g == 0 || row.b == 0) return {};
    const char mark = DecimalMarkOf(in);
    return {InverseText(row.g, mark), InverseText(row.b, mark),
            RowFocalKnown(row) ? DecimalText(1LL * row.g * row.b, row.g + row.b, 1, mark) : std::string(hiddenCell)};
}

bool AnyWithLens(const std::vector<SeriesRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const SeriesRow& row) { return row.withAperture && row.f != 0; });
}

namespace {
// A row the lens diagram shows as a point and its law fits: a lens, g and b shown.
bool LensPoint(const ShownRow& row)
{
    return row.withAperture && row.f != 0 && row.g > 0 && row.b > 0;
}
}  // namespace

LensFit FitLensLaw(const std::vector<ShownRow>& rows)
{
    LensFit fit;
    double sum = 0, lowest = 0, highest = 0;
    for (const ShownRow& row : rows) {
        if (!LensPoint(row)) continue;
        sum += 1.0 / row.g + 1.0 / row.b;
        const double own = static_cast<double>(row.g) * row.b / (row.g + row.b);
        lowest = fit.rows == 0 ? own : std::min(lowest, own);
        highest = fit.rows == 0 ? own : std::max(highest, own);
        ++fit.rows;
    }
    if (fit.rows == 0) return fit;
    fit.f = fit.rows / sum;
    fit.spread = (highest - lowest) / 2;
    return fit;
}

bool LensFocalUnknown(const std::vector<ShownRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const ShownRow& row) { return LensPoint(row) && row.f < 0; });
}

std::string NearestCentimetre(double length)
{
    return std::to_string(static_cast<long long>(std::floor(length + 0.5)));
}

std::string LensLaw(const std::vector<ShownRow>& rows, Language in)
{
    const LensFit fit = FitLensLaw(rows);
    if (fit.rows == 0) return "";
    const bool focalHidden = LensFocalUnknown(rows);
    // f to the nearest cm, its spread up to the next: never less than the rows' own.
    const std::string f = NearestCentimetre(fit.f);
    const std::string spread = std::to_string(static_cast<long long>(std::ceil(fit.spread - 1e-9)));
    const SeriesTexts& texts = TextsOf(in).series;
    return Filled(fit.rows == 1 ? texts.lensLawOne : texts.lensLaw,
                  {focalHidden ? "?" : f, focalHidden ? "?" : spread, std::to_string(fit.rows)});
}

std::vector<std::string> SeriesColumns(const std::vector<ShownRow>& rows)
{
    const std::size_t shown = AnyWithAperture(rows) ? std::size(rowRoles) : rowColumns;
    std::vector<std::string> roles(std::begin(rowRoles), std::begin(rowRoles) + shown);
    if (AnyShownWithLens(rows)) roles.insert(roles.end(), std::begin(lensRoles), std::end(lensRoles));
    if (AnyCovered(rows)) roles.push_back("cover");
    const std::array<bool, quantityCount> predicted = PredictedQuantities(rows);
    for (int quantity = 0; quantity < quantityCount; ++quantity) {
        if (!predicted[static_cast<std::size_t>(quantity)]) continue;
        roles.push_back("p" + std::to_string(quantity));
        roles.push_back("d" + std::to_string(quantity));
    }
    return roles;
}

std::string SeriesCsv(const std::vector<ShownRow>& rows, bool derived)
{
    return std::string(byteOrderMark) + Lines(rows, SeparatorOf(language), derived);
}

std::string SeriesTabText(const std::vector<ShownRow>& rows)
{
    return Lines(rows, '\t', true);
}

bool ReadSeriesCsv(std::string_view text, std::vector<SeriesRow>& rows, bool hiddenTaken, SeriesFault* fault)
{
    SeriesFault ignored;
    SeriesFault& why = fault ? *fault : ignored;
    why = SeriesFault::notSeries;
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    std::vector<SeriesRow> read;
    bool header = true;
    bool withApertureColumns = false, withShapes = false, withLensColumns = false, withCoverColumn = false;
    std::vector<int> predictedColumns;  // the quantity of each pair of prediction columns
    Language fileLanguage = Language::german;
    char separator = ';';
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (header) {
            // Written in either language: its first cell says which.
            const Language in = line.substr(0, 4) == "No.," ? Language::english : Language::german;
            const auto& cells = TextsOf(in).series.columns;
            separator = SeparatorOf(in);
            fileLanguage = in;
            for (int column = 0; column < rowColumns; ++column)
                if (NextCell(line, separator) != cells[column]) return false;
            why = SeriesFault::damaged;  // a series' header: what fails from here on is damage
            std::vector<std::string_view> rest;
            while (!line.empty()) rest.push_back(NextCell(line, separator));
            const auto begins = [&](const std::vector<std::string_view>& names) {
                return rest.size() >= names.size() && std::equal(names.begin(), names.end(), rest.begin());
            };
            std::vector<std::string_view> written(cells.begin() + rowColumns, cells.end());
            std::vector<std::string_view> older = written;
            older.erase(older.begin() + (shapeColumn - rowColumns), older.begin() + (holesColumn - rowColumns + 1));
            withShapes = begins(written);
            withApertureColumns = withShapes || begins(older);
            rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(
                                                       withShapes ? written.size() : withApertureColumns ? older.size() : 0));
            const auto& lensNames = TextsOf(in).series.lensColumns;
            withLensColumns = withShapes && begins({lensNames.begin(), lensNames.end()});
            if (withLensColumns) rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(lensNames.size()));
            withCoverColumn = withShapes && !rest.empty() && rest.front() == TextsOf(in).series.coverColumn;
            if (withCoverColumn) rest.erase(rest.begin());
            // Then a pair for each quantity predicted, in the order g, b, G, B.
            for (std::size_t pair = 0; pair < rest.size(); pair += 2) {
                int quantity = predictedColumns.empty() ? 0 : predictedColumns.back() + 1;
                while (quantity < quantityCount && rest[pair] != PredictedColumn(quantity, in)) ++quantity;
                if (quantity == quantityCount || pair + 1 == rest.size() || rest[pair + 1] != TextsOf(in).series.deviation)
                    return false;
                predictedColumns.push_back(quantity);
            }
            header = false;
            continue;
        }
        // Every row has the header's cells, no more and no fewer.
        const auto separators = std::count(line.begin(), line.end(), separator);
        const int columns = (!withApertureColumns ? rowColumns : withShapes ? 15 : 13) + (withLensColumns ? 3 : 0) +
                            (withCoverColumn ? 1 : 0) + 2 * static_cast<int>(predictedColumns.size());
        if (separators != columns - 1) return false;
        int number = 0;
        SeriesRow row;
        if (!WholeNumber(NextCell(line, separator), number) || number != static_cast<int>(read.size()) + 1)
            return false;
        for (int* value : {&row.g, &row.b, &row.G, &row.B}) {
            const std::string_view cell = NextCell(line, separator);
            if (hiddenTaken && cell == hiddenCell) *value = -1;
            else if (!WholeNumber(cell, *value)) return false;
        }
        // The quotients follow from the values; they are written, not read.
        NextCell(line, separator);
        NextCell(line, separator);
        if (withApertureColumns && !ReadApertureCells(line, separator, fileLanguage, withShapes, hiddenTaken, row))
            return false;
        // 1/g, 1/b and g b / (g + b) follow from the values too.
        if (withLensColumns)
            for (int skipped = 0; skipped < 3; ++skipped) NextCell(line, separator);
        if (withCoverColumn && !ReadCoverCell(NextCell(line, separator), fileLanguage, row)) return false;
        for (const int quantity : predictedColumns) {
            const std::string_view prediction = NextCell(line, separator);
            NextCell(line, separator);  // the deviation follows from it
            if (prediction.empty()) continue;
            if (row.prediction >= 0 || !WholeNumber(prediction, row.prediction)) return false;
            row.predictedQuantity = quantity;
        }
        if (!line.empty() || row.g == 0 || static_cast<int>(read.size()) >= seriesLimit) return false;
        read.push_back(row);
    }
    if (header) return false;
    rows = std::move(read);
    why = SeriesFault::none;
    return true;
}
