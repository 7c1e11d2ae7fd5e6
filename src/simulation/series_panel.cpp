/*
 * Draws the measurement series on the side page: a title with the row count and the limit, a
 * header, the last rows of the table with a note of how many are hidden above, a diagram of B over
 * b with its best line through the origin, a wrapped note and the key line. RedrawSeriesPanel does
 * nothing while the side page is hidden, so ToggleSeriesPanel and ShowSeriesPanel set the
 * visibility first and then redraw. All drawing happens between BeginSidePage and EndSidePage. The
 * words come from CurrentTexts on each redraw, so a change of language shows on the next one.
 */
#include "simulation/series_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/draw.h"
#include "drawing/text.h"
#include "screen/cp437.h"
#include "screen/screen.h"
#include "simulation/measuring.h"
#include "simulation/series.h"
#include "simulation/texts.h"

namespace {
constexpr Colour panelGrey = 0xFFDCDCDC;  // the backdrop's colour
constexpr Colour ink = 0xFF000000;
constexpr Colour gridGrey = 0xFF808080;
constexpr Colour pointRed = 0xFFC00000;
constexpr Colour fitBlue = 0xFF0060C0;
// Each text cell is 8 pixels wide.
constexpr int columns = sidePageWidth / 8;  // text cells across the panel
constexpr int tableRows = 12;

// The diagram's frame, in side-page pixels.
constexpr int plotLeft = 40;
constexpr int plotRight = 308;
constexpr int plotTop = 262;
constexpr int plotBottom = 392;

// Takes integer corners for DrawLine's float ones; with filledBoxShape the two points are the
// corners of a filled box.
void Line(int x1, int y1, int x2, int y2, Colour colour, int shape = lineShape)
{
    DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), colour,
             shape, solidStyle, absolutePoints);
}

// Text at a cell (row and column from 1), from UTF-8, in the panel's colours.
void Print(int row, int column, const std::string& utf8)
{
    // The font has code page 437 glyphs, so the UTF-8 text is converted to those bytes before
    // printing; the colours are set again on every call.
    std::vector<std::uint8_t> bytes;
    AppendCp437FromUtf8(utf8, bytes);
    SetTextColours(ink, panelGrey);
    LocateText(row, column);
    PrintText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Text already as wide as the width, or wider, comes back whole and uncut.
std::string RightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string TableLine(const std::string& number, const std::string& g, const std::string& b, const std::string& G,
                      const std::string& B, const std::string& BG, const std::string& bg)
{
    // Column widths 3, 5, 5, 5, 5, 7 and 7 give a line of 37 cells, for the header and for each
    // row alike.
    return RightAligned(number, 3) + RightAligned(g, 5) + RightAligned(b, 5) + RightAligned(G, 5) +
           RightAligned(B, 5) + RightAligned(BG, 7) + RightAligned(bg, 7);
}

// The note, wrapped at spaces into at most `lines` lines of the panel's width.
std::vector<std::string> Wrapped(const std::string& text, int lines)
{
    std::vector<std::string> out;
    std::string line;
    std::size_t at = 0;
    // Stops once `lines` lines are full; any text left over is dropped.
    while (at < text.size() && static_cast<int>(out.size()) < lines) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // Counted in characters: UTF-8 continuation bytes take no cell.
        const auto cells = [](const std::string& s) {
            // Counts every byte that is not a continuation byte of the form 10xxxxxx.
            return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
        };
        // A line holds at most columns - 2 cells; a single word longer than that still gets a line
        // of its own.
        if (!line.empty() && cells(line) + 1 + cells(word) > columns - 2) {
            out.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // Skips the space after the word. Two spaces in a row give an empty word, which adds an
        // extra space to the line.
        at = end + 1;
    }
    // The last, partly filled line is kept only if there is still room for it.
    if (!line.empty() && static_cast<int>(out.size()) < lines) out.push_back(line);
    return out;
}

// A step for the axis ticks: 5 of them reach past `largest`.
int TickStep(int largest)
{
    // Takes the first step whose five ticks reach `largest`: for 130, 5 * 25 = 125 falls short and
    // 5 * 50 = 250 reaches it, so the step is 50. Anything above 5000 gets 2000.
    for (const int step : {10, 20, 25, 50, 100, 200, 250, 500, 1000})
        if (5 * step >= largest) return step;
    return 2000;
}

void DrawDiagram()
{
    // Starting at 10 gives an empty series, or one with small values, the smallest step, 10.
    int largestB = 10, largestb = 10;
    for (const SeriesRow& row : seriesRows) {
        largestB = std::max(largestB, row.B);
        largestb = std::max(largestb, row.b);
    }
    const int xStep = TickStep(largestb), yStep = TickStep(largestB);
    // Maps 0 to 5 * xStep onto plotLeft to plotRight, rounded to the nearest pixel: with xStep 50,
    // the value 125 goes to 40 + 125 * 268 / 250 + 0.5, which truncates to 174.
    const auto x = [&](double value) { return plotLeft + static_cast<int>(value * (plotRight - plotLeft) / (5 * xStep) + 0.5); };
    // Screen y grows downwards, so a larger value is subtracted from plotBottom.
    const auto y = [&](double value) { return plotBottom - static_cast<int>(value * (plotBottom - plotTop) / (5 * yStep) + 0.5); };
    // One grid line per tick, begun a pixel right of the axis so that the axis stays black.
    for (int i = 1; i <= 5; ++i) Line(plotLeft + 1, y(i * yStep), plotRight, y(i * yStep), gridGrey);
    Line(plotLeft, plotTop - 4, plotLeft, plotBottom, ink);
    Line(plotLeft, plotBottom, plotRight + 4, plotBottom, ink);
    // Text rows (from 1) of 16 pixels: the top label above the frame, the
    // axis labels below it.
    const int aboveRow = (plotTop - 16) / 16 + 1;
    const int belowRow = plotBottom / 16 + 2;
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    Print(aboveRow, 2, std::string(symbol[3]) + " " + std::to_string(5 * yStep) + " cm");
    Print(belowRow, 2, "0");
    Print(belowRow, 25, std::string(symbol[1]) + " " + RightAligned(std::to_string(5 * xStep), 4) + " cm");
    // The line through the origin that fits the points best: B = m * b.
    double xy = 0, xx = 0;
    for (const SeriesRow& row : seriesRows) {
        xy += static_cast<double>(row.b) * row.B;
        xx += static_cast<double>(row.b) * row.b;
    }
    // Skipped when there are no rows, or when every b is zero.
    if (xx > 0 && xy > 0) {
        const double slope = xy / xx;
        // The line ends where it leaves the frame, at its right side or its top: with both steps
        // 50 and slope 2, min(250, 125) = 125, so it ends at the top, at b = 125, B = 250.
        const double end = std::min(5.0 * xStep, 5.0 * yStep / slope);
        Line(x(0), y(0), x(end), y(slope * end), fitBlue);
    }
    // Each point is a 5 by 5 box, drawn after the line so that it lies on top.
    for (const SeriesRow& row : seriesRows)
        Line(x(row.b) - 2, y(row.B) - 2, x(row.b) + 2, y(row.B) + 2, pointRed, filledBoxShape);
}
}  // namespace

void ToggleSeriesPanel()
{
    ShowSidePage(!SidePageShown());
    RedrawSeriesPanel();
}

void ShowSeriesPanel()
{
    // Already shown: nothing is drawn again.
    if (SidePageShown()) return;
    ShowSidePage(true);
    RedrawSeriesPanel();
}

void RedrawSeriesPanel()
{
    if (!SidePageShown()) return;
    BeginSidePage();
    // Clears the whole side page to the backdrop grey before any text.
    Line(0, 0, sidePageWidth - 1, pageHeight - 1, panelGrey, filledBoxShape);
    Line(0, 0, 0, pageHeight - 1, gridGrey);  // the border to the picture
    const SeriesTexts& texts = CurrentTexts().series;
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    Print(1, 2, Filled(texts.title, {std::to_string(seriesRows.size()), std::to_string(seriesLimit)}));
    Print(2, 2, TableLine(std::string(texts.number), std::string(symbol[0]), std::string(symbol[1]),
                          std::string(symbol[2]), std::string(symbol[3]), std::string(texts.quotients[0]),
                          std::string(texts.quotients[1])));
    const int count = static_cast<int>(seriesRows.size());
    // For 15 rows and 12 table rows, first is 3: rows 4 to 15 list entries 4 to 15, and row 3 says
    // that 3 more lie above.
    const int first = std::max(0, count - tableRows);
    int row = 4;
    if (first > 0) {
        Print(3, 2, Filled(texts.moreAbove, {std::to_string(first)}));
    }
    for (int i = first; i < count; ++i, ++row) {
        const SeriesRow& r = seriesRows[static_cast<std::size_t>(i)];
        // With nothing hidden, the table moves up one row and starts at row 3.
        Print(row - (first > 0 ? 0 : 1), 2,
              TableLine(std::to_string(i + 1), std::to_string(r.g), std::to_string(r.b), std::to_string(r.G),
                        std::to_string(r.B), QuotientText(r.B, r.G, ','), QuotientText(r.b, r.g, ',')));
    }
    // Row 4 is left blank by an empty table, so this message goes there.
    if (count == 0) Print(4, 2, std::string(texts.empty));
    DrawDiagram();
    // The note takes rows 28 and 29, and the keys take row 30.
    const std::vector<std::string> note = Wrapped(seriesNote, 2);
    for (std::size_t i = 0; i < note.size(); ++i) Print(28 + static_cast<int>(i), 2, note[i]);
    Print(30, 2, std::string(texts.keys));
    EndSidePage();
}
