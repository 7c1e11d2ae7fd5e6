#include "pictures/series_panel.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/draw.h"
#include "drawing/text.h"
#include "screen/screen.h"
#include "model/gate.h"
#include "model/lesson.h"
#include "model/prediction.h"
#include "model/series.h"
#include "pictures/side_text.h"
#include "model/texts.h"

namespace {
constexpr Colour panelGrey = sidePanelGrey;
constexpr Colour gridGrey = 0xFF808080;
constexpr Colour pointRed = 0xFFC00000;
constexpr Colour fitBlue = 0xFF0060C0;
constexpr Colour predictedGreen = 0xFF008000;
constexpr int tableRows = 12;

// The diagram's frame, in side-page pixels.
constexpr int plotLeft = 40;
constexpr int plotRight = 308;
constexpr int plotTop = 262;
constexpr int plotBottom = 360;  // the tick values and the axis's name below, then the note

void Line(int x1, int y1, int x2, int y2, Colour colour, int shape = lineShape)
{
    DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), colour,
             shape, solidStyle, absolutePoints);
}

std::string RightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string TableLine(const std::string& number, const std::string& g, const std::string& b, const std::string& G,
                      const std::string& B, const std::string& BG, const std::string& bg)
{
    return RightAligned(number, 3) + RightAligned(g, 5) + RightAligned(b, 5) + RightAligned(G, 5) +
           RightAligned(B, 5) + RightAligned(BG, 7) + RightAligned(bg, 7);
}

// With the lens's diagram, the lens's page of columns: g and b with 1/g and
// 1/b in 1/m and the focal length g b / (g + b) each row gives, in cm, as
// the page and the file have them (G and B stay on the other page).
std::string LensTableLine(const std::string& number, const std::string& g, const std::string& b,
                          const std::string& inverseG, const std::string& inverseB, const std::string& focal)
{
    return RightAligned(number, 3) + RightAligned(g, 5) + RightAligned(b, 5) + RightAligned(inverseG, 7) +
           RightAligned(inverseB, 7) + RightAligned(focal, 10);
}

// A step for the axis ticks: 5 of them reach past `largest`.
int TickStep(int largest)
{
    for (const int step : {10, 20, 25, 50, 100, 200, 250, 500, 1000})
        if (5 * step >= largest) return step;
    return 2000;
}

// The same for quotients in thousandths: 0,1 to 2 apart.
int QuotientTickStep(int largest)
{
    for (const int step : {100, 200, 250, 500, 1000})
        if (5 * step >= largest) return step;
    return 2000;
}

// The text rows of the axes' names: above the frame, and under the ticks.
constexpr int diagramAboveRow = (plotTop - 16) / 16 + 1;
constexpr int diagramBelowRow = (plotBottom + 20) / 16 + 2;

// Whether the line under the diagram holds the prediction or the name
// being typed, for this drawing: then the law's quotient stays off it.
bool lineBelowTaken = false;

// Whether a row's point may be drawn: it shows both its b and its B.
bool Plotted(const ShownRow& row)
{
    return row.b != unknownValue && row.B != unknownValue;
}

// A prediction of b or B: its point beside the measured one.
bool PredictedPoint(const ShownRow& row)
{
    return row.prediction >= 0 && (row.predictedQuantity == 1 || row.predictedQuantity == 3);
}

// A value's column and row in the frame whose 5 ticks are `step` apart.
int ColumnOf(double value, int step)
{
    return plotLeft + static_cast<int>(value * (plotRight - plotLeft) / (5 * step) + 0.5);
}

int RowOf(double value, int step)
{
    return plotBottom - static_cast<int>(value * (plotBottom - plotTop) / (5 * step) + 0.5);
}

// A tick's value: whole centimetres, or a quotient in thousandths with as
// many decimals as its step needs.
std::string TickText(int value, int step, bool thousandths)
{
    if (!thousandths) return std::to_string(value);
    return DecimalText(value, 1000, step % 100 ? 2 : step % 1000 ? 1 : 0, DecimalMarkOf(language));
}

// The frame, its grid and ticks with their values (while `labelled`: else
// they would give the scale away), and the axes' names in text rows (from
// 1) of 16 pixels: the vertical one's above the frame, the horizontal one's
// under its tick values, as the page's diagram has them.
void DrawFrame(int xStep, int yStep, bool labelled, bool thousandths, const std::string& yName,
               const std::string& xName)
{
    for (int i = 1; i <= 5; ++i) Line(plotLeft + 1, RowOf(i * yStep, yStep), plotRight, RowOf(i * yStep, yStep), gridGrey);
    Line(plotLeft, plotTop - 4, plotLeft, plotBottom, sideInk);
    Line(plotLeft, plotBottom, plotRight + 4, plotBottom, sideInk);
    SetTextColours(sideInk, panelGrey);
    PrintSideText(diagramAboveRow, 2, yName);
    PrintSideText(diagramBelowRow, sideColumns - 1 - TextCells(xName), xName);
    for (int i = 0; i <= 5; ++i) {
        const std::string yValue = labelled ? TickText(i * yStep, yStep, thousandths) : i == 0 ? "0" : "";
        const std::string xValue = labelled ? TickText(i * xStep, xStep, thousandths) : i == 0 ? "0" : "";
        PrintTextAt(plotLeft - 4 - 8 * static_cast<int>(yValue.size()), RowOf(i * yStep, yStep) - 8, yValue);
        const int column = ColumnOf(i * xStep, xStep);
        if (i > 0) Line(column, plotBottom, column, plotBottom + 3, sideInk);
        // Centred under its tick, but the last one ends inside the panel.
        const int width = 8 * static_cast<int>(xValue.size());
        if (i > 0) PrintTextAt(std::min(column - width / 2, sidePageWidth - 4 - width), plotBottom + 5, xValue);
    }
}

// Steps for points in thousandths: 5 of them reach the largest, at least 0,1.
void ThousandthSteps(const std::vector<std::array<int, 2>>& points, int& xStep, int& yStep)
{
    int largestX = 100, largestY = 100;
    for (const auto& [px, py] : points) {
        largestX = std::max(largestX, px);
        largestY = std::max(largestY, py);
    }
    xStep = QuotientTickStep(largestX), yStep = QuotientTickStep(largestY);
}

// The points as the series' red squares.
void DrawPoints(const std::vector<std::array<int, 2>>& points, int xStep, int yStep)
{
    for (const auto& [px, py] : points) {
        const int column = ColumnOf(px, xStep), row = RowOf(py, yStep);
        Line(column - 2, row - 2, column + 2, row + 2, pointRed, filledBoxShape);
    }
}

// B : G over b : g, in thousandths as the table rounds them, with the line
// where the two are equal: the points lie on it but for the rounding to
// whole centimetres.
void DrawQuotientDiagram()
{
    const auto thousandths = [](int numerator, int denominator) {
        return static_cast<int>((2000LL * numerator + denominator) / (2LL * denominator));
    };
    std::vector<std::array<int, 2>> points;
    for (const ShownRow& row : ShownRows()) {
        if (row.b == unknownValue || row.B == unknownValue || row.g <= 0 || row.G <= 0) continue;
        points.push_back({thousandths(row.b, row.g), thousandths(row.B, row.G)});
    }
    int xStep = 0, yStep = 0;
    ThousandthSteps(points, xStep, yStep);
    const SeriesTexts& texts = CurrentTexts().series;
    DrawFrame(xStep, yStep, !points.empty(), true, std::string(texts.quotients[0]), std::string(texts.quotients[1]));
    if (points.empty()) return;
    const int end = std::min(5 * xStep, 5 * yStep);
    Line(ColumnOf(0, xStep), RowOf(0, yStep), ColumnOf(end, xStep), RowOf(end, yStep), fitBlue);
    const std::string law = lawShown ? std::string(texts.quotients[0]) + " = " + std::string(texts.quotients[1])
                                     : std::string(texts.lawKey);
    PrintSideText(diagramAboveRow, sideColumns - 1 - TextCells(law), law, fitBlue);
    DrawPoints(points, xStep, yStep);
}

// 1/b over 1/g in 1/m, in thousandths, with the straight line of slope -1
// that fits them, 1/b = 1/f - 1/g, and the law with f and its spread; while
// f is hidden the line and f would give it away: the points alone.
void DrawLensDiagram()
{
    const auto thousandths = [](int centimetres) { return static_cast<int>((200000LL + centimetres) / (2LL * centimetres)); };
    std::vector<std::array<int, 2>> points;
    const std::vector<ShownRow> rows = ShownRows();
    for (const ShownRow& row : rows)
        if (row.withAperture && row.f != 0 && row.g > 0 && row.b > 0) points.push_back({thousandths(row.g), thousandths(row.b)});
    int xStep = 0, yStep = 0;
    ThousandthSteps(points, xStep, yStep);
    const SeriesTexts& texts = CurrentTexts().series;
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    const std::string yName = "1/" + std::string(symbol[1]) + " in 1/m", xName = "1/" + std::string(symbol[0]) + " in 1/m";
    DrawFrame(xStep, yStep, !points.empty(), true, yName, xName);
    if (points.empty()) return;
    const bool focalHidden = LensFocalUnknown(rows);
    const LensFit fit = FitLensLaw(rows);
    if (!focalHidden && fit.f > 0) {
        // From (0, 1/f) to (1/f, 0), within the frame.
        const double intercept = 100000.0 / fit.f;
        const double right = std::min({intercept, 5.0 * xStep}), top = std::min(intercept, 5.0 * yStep);
        const auto column = [&](double v) { return plotLeft + static_cast<int>(v * (plotRight - plotLeft) / (5 * xStep) + 0.5); };
        const auto row = [&](double v) { return plotBottom - static_cast<int>(v * (plotBottom - plotTop) / (5 * yStep) + 0.5); };
        Line(column(intercept - top), row(top), column(right), row(intercept - right), fitBlue);
    }
    // "1/g + 1/b = 1/f" above the frame; f with its spread left of the
    // axis's name under it, where a prediction being typed goes first.
    const std::string law = lawShown ? LensLaw(rows, language) : std::string(texts.lawKey);
    const std::size_t comma = law.find(", ");
    const std::string equation = comma == std::string::npos ? law : law.substr(0, comma);
    PrintSideText(diagramAboveRow, sideColumns - 1 - TextCells(equation), equation, fitBlue);
    if (comma != std::string::npos && !lineBelowTaken) {
        const std::string rest = law.substr(comma + 2);
        PrintSideText(diagramBelowRow, 2, rest.substr(0, rest.find(" (")), fitBlue);
    }
    DrawPoints(points, xStep, yStep);
}

void DrawDiagram()
{
    if (seriesDiagram == SeriesDiagram::quotients) return DrawQuotientDiagram();
    if (seriesDiagram == SeriesDiagram::lens) return DrawLensDiagram();
    // While no point may be drawn, the frame alone.
    bool plotted = false;
    int largestB = 10, largestb = 10;
    const std::vector<ShownRow> rows = ShownRows();
    for (const ShownRow& row : rows) {
        if (!Plotted(row)) continue;
        plotted = true;
        largestB = std::max(largestB, row.B);
        largestb = std::max(largestb, row.b);
        if (PredictedPoint(row) && row.predictedQuantity == 1) largestb = std::max(largestb, row.prediction);
        if (PredictedPoint(row) && row.predictedQuantity == 3) largestB = std::max(largestB, row.prediction);
    }
    const int xStep = TickStep(largestb), yStep = TickStep(largestB);
    const auto x = [&](double value) { return ColumnOf(value, xStep); };
    const auto y = [&](double value) { return RowOf(value, yStep); };
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    DrawFrame(xStep, yStep, plotted, false, std::string(symbol[3]) + " in cm", std::string(symbol[1]) + " in cm");
    if (!plotted) return;
    // The line through the origin that fits the points best: B = m * b.
    double xy = 0, xx = 0;
    for (const ShownRow& row : rows) {
        if (!Plotted(row)) continue;
        xy += static_cast<double>(row.b) * row.B;
        xx += static_cast<double>(row.b) * row.b;
    }
    const SeriesLaw law = FittedLaw(rows, false, language);
    const SeriesTexts& texts = CurrentTexts().series;
    if (law.mixed) {
        // No line through the origin fits rows of another g or G: none is drawn.
        const std::string noLine(texts.noLine);
        PrintSideText(diagramAboveRow, sideColumns - 1 - TextCells(noLine), noLine, fitBlue);
    } else if (xx > 0 && xy > 0) {
        const double slope = xy / xx;
        const double end = std::min(5.0 * xStep, 5.0 * yStep / slope);
        Line(x(0), y(0), x(end), y(slope * end), fitBlue);
        // The law right of B's name above the frame, what its slope stands
        // for under the frame, where a prediction being typed goes first.
        const std::string above = lawShown ? law.law : std::string(texts.lawKey);
        PrintSideText(diagramAboveRow, sideColumns - 1 - TextCells(above), above, fitBlue);
        if (lawShown && !lineBelowTaken) PrintSideText(diagramBelowRow, 2, law.quotient, fitBlue);
    }
    // A predicted point as an open square, where the measured one would be.
    for (const ShownRow& row : rows) {
        if (!Plotted(row) || !PredictedPoint(row)) continue;
        const int px = x(row.predictedQuantity == 1 ? row.prediction : row.b);
        const int py = y(row.predictedQuantity == 3 ? row.prediction : row.B);
        Line(px - 3, py - 3, px + 3, py + 3, predictedGreen, boxOutlineShape);
    }
    for (const ShownRow& row : rows)
        if (Plotted(row)) Line(x(row.b) - 2, y(row.B) - 2, x(row.b) + 2, y(row.B) + 2, pointRed, filledBoxShape);
}
// The text's first `cells` characters, ".." at the end where it was cut.
std::string FirstCells(const std::string& utf8, int cells)
{
    if (TextCells(utf8) <= cells) return utf8;
    std::string cut;
    for (const char c : utf8) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && TextCells(cut) + 2 >= cells) break;
        cut += c;
    }
    return cut + "..";
}

// Its last `cells` characters: the end being typed stays in sight.
std::string LastCells(const std::string& utf8, int cells)
{
    std::size_t at = utf8.size();
    for (int taken = 0; at > 0 && taken < cells; ++taken)
        do --at;
        while (at > 0 && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80);
    return utf8.substr(at);
}
}  // namespace

void NextSeriesDiagram()
{
    seriesDiagram = seriesDiagram == SeriesDiagram::image       ? SeriesDiagram::quotients
                    : seriesDiagram == SeriesDiagram::quotients && AnyWithLens(seriesRows) ? SeriesDiagram::lens
                                                                                            : SeriesDiagram::image;
}

std::vector<std::string> SeriesTableLines(const std::vector<ShownRow>& rows)
{
    const SeriesTexts& texts = CurrentTexts().series;
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    // With predictions, their two columns take the quotients' place.
    const bool withPredictions = std::any_of(rows.begin(), rows.end(), [](const ShownRow& r) { return r.prediction >= 0; });
    const std::array<std::string_view, 2>& last = withPredictions ? texts.predictionColumns : texts.quotients;
    const bool lensPage = seriesDiagram == SeriesDiagram::lens;
    const std::string g(symbol[0]), b(symbol[1]);
    std::vector<std::string> lines;
    lines.push_back(lensPage ? LensTableLine(std::string(texts.number), g, b, "1/" + g, "1/" + b,
                                             g + b + "/(" + g + "+" + b + ")")
                             : TableLine(std::string(texts.number), g, b, std::string(symbol[2]),
                                         std::string(symbol[3]), std::string(last[0]), std::string(last[1])));
    const char mark = DecimalMarkOf(language);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShownRow& r = rows[i];
        const std::string number = std::to_string(i + 1);
        if (lensPage) {
            const LensCells cells = LensCellsOf(r, language);
            lines.push_back(LensTableLine(number, ValueCell(r.g), ValueCell(r.b), cells.inverseG, cells.inverseB,
                                          cells.focalLength));
            continue;
        }
        const bool here = r.prediction >= 0;
        lines.push_back(TableLine(number, ValueCell(r.g), ValueCell(r.b), ValueCell(r.G), ValueCell(r.B),
                                  withPredictions ? (here ? std::to_string(r.prediction) : "") : QuotientCell(r.B, r.G, mark),
                                  withPredictions ? DeviationCell(r) : QuotientCell(r.b, r.g, mark)));
    }
    return lines;
}

std::vector<std::string> SeriesNoteLines(const std::string& note, const std::string& warning, const std::string& hint)
{
    const std::string withWarning = warning.empty() || note == warning ? note
                                    : note.empty()                    ? warning
                                                                      : note + " " + warning;
    const std::string said = note.empty() && warning.empty() && !hint.empty() ? hint : withWarning;
    // Where the note and the warning do not fit together, the warning is
    // said in one line (the learner still reads what a check said), and
    // alone where even that does not fit.
    const auto fits = [](const std::vector<std::string>& lines) { return lines.size() <= sideNoteLines; };
    std::vector<std::string> lines = WrappedSideText(said, sideNoteLines + 1);
    if (!fits(lines))
        lines = WrappedSideText(note + " " + std::string(CurrentTexts().series.notKept), sideNoteLines + 1);
    if (!fits(lines)) lines = WrappedSideText(warning, sideNoteLines);
    return lines;
}

void DrawSeriesPanel(const std::string& note, const std::string& warning, const std::string& typed,
                     const std::string& name, bool nameTyped)
{
    if (!SidePageShown() || aperturePanelShown) return;
    BeginSidePage();
    Line(0, 0, sidePageWidth - 1, pageHeight - 1, panelGrey, filledBoxShape);
    Line(0, 0, 0, pageHeight - 1, gridGrey);  // the border to the picture
    const SeriesTexts& texts = CurrentTexts().series;
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    // The keys of the other diagram and of saving the picture, at the first
    // line's end; who measured in the title's place, as much as fits.
    const std::string keys = std::string(texts.diagramKey) + " " + std::string(texts.pictureKey);
    const std::string rowCount = std::to_string(seriesRows.size()), limit = std::to_string(seriesLimit);
    const int nameCells = sideColumns - 4 - TextCells(keys) - TextCells(Filled(texts.titleNamed, {"", rowCount, limit}));
    PrintSideText(1, 2, name.empty() ? Filled(texts.title, {rowCount, limit})
                                     : Filled(texts.titleNamed, {FirstCells(name, nameCells), rowCount, limit}));
    PrintSideText(1, sideColumns - 1 - TextCells(keys), keys);
    const std::vector<std::string> table = SeriesTableLines(ShownRows());
    PrintSideText(2, 2, table[0]);
    const int count = static_cast<int>(seriesRows.size());
    const int first = std::max(0, count - tableRows);
    int row = 4;
    if (first > 0) {
        PrintSideText(3, 2, Filled(texts.moreAbove, {std::to_string(first)}));
    }
    for (int i = first; i < count; ++i, ++row)
        PrintSideText(row - (first > 0 ? 0 : 1), 2, table[static_cast<std::size_t>(i) + 1]);
    if (count == 0) PrintSideText(4, 2, std::string(texts.empty));
    lineBelowTaken = nameTyped || PredictionOffered();
    DrawDiagram();
    // While a prediction is offered: the line being typed, under the diagram,
    // and, until something else is said, how to give it.
    // The name being typed takes that line while it is typed.
    const bool offered = PredictionOffered();
    const std::string predicted(offered ? QuantitySymbol(PredictedValue(), language) : "");
    if (nameTyped) {
        // The whole line, over the axis's name: a long name needs the room.
        const std::string line = Filled(texts.nameLine, {LastCells(name, sideColumns - 4 - TextCells(Filled(texts.nameLine, {""})))});
        PrintSideText(25, 2, line + std::string(static_cast<std::size_t>(sideColumns - 2 - TextCells(line)), ' '));
    }
    else if (offered)
        PrintSideText(25, 2, Filled(texts.myPrediction, {predicted, typed}));
    // Rows of another g or G fit no line: the hint names the diagram that
    // fits them all. With nothing to say, the keys of who measured.
    const bool mixed = seriesDiagram == SeriesDiagram::image && ShownLaw(false).mixed;
    const std::string hint = nameTyped ? std::string(texts.nameHint)
                             : offered ? Filled(texts.predictionHint, {predicted})
                             : mixed   ? Filled(texts.mixedHint, {std::string(symbol[0]), std::string(symbol[2])})
                                       : std::string(texts.nameKeys);
    const std::vector<std::string> lines = SeriesNoteLines(note, warning, hint);
    for (std::size_t i = 0; i < lines.size(); ++i) PrintSideText(30 - sideNoteLines + static_cast<int>(i), 2, lines[i]);
    PrintSideText(30, 2, std::string(texts.keys));
    EndSidePage();
}
