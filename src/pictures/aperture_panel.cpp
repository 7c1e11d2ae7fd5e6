#include "pictures/aperture_panel.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/draw.h"
#include "screen/screen.h"
#include "model/aperture.h"
#include "model/lesson.h"
#include "model/prediction.h"
#include "model/series.h"
#include "pictures/side_text.h"
#include "model/state.h"
#include "model/texts.h"

namespace {
constexpr Colour frameGrey = 0xFF808080;
constexpr int controlsColumn = 10;  // where the buttons of a row begin

// The rows of the controls, from the top of the panel (text rows from 1).
constexpr int diameterRow = 3;
constexpr int shapeRow = 5;
constexpr int holesRow = 7;
constexpr int lensRow = 9;
constexpr int valuesRow = 13;  // under the lenses' second row (11)

using Control = ApertureControl;

// One button: what it does, with which value (a shape's, a count, a focal
// length), where it stands and what it says.
struct PanelButton {
    Control control;
    int value;
    int row;
    int column;
    std::string label;
    bool chosen;
};

std::vector<PanelButton> Buttons()
{
    const ApertureTexts& texts = CurrentTexts().aperture;
    std::vector<PanelButton> buttons;
    buttons.push_back({Control::smaller, 0, diameterRow, controlsColumn, "-", false});
    buttons.push_back({Control::larger, 0, diameterRow, controlsColumn + 14, "+", false});
    using Items = std::vector<std::pair<int, std::string>>;
    // A row of buttons goes on two rows below where the panel ends (the
    // lenses do): buttons are taller than a text row.
    const auto row = [&](Control control, int at, const Items& items, int current) {
        int column = controlsColumn;
        for (const auto& [value, label] : items) {
            if (column + TextCells(label) > sideColumns - 1) column = controlsColumn, at += 2;
            buttons.push_back({control, value, at, column, label, value == current});
            column += static_cast<int>(TextCells(label)) + 3;  // the label, a cell either side, a gap
        }
    };
    // One button per choice of the aperture's table.
    Items shapes, counts, lenses{{0, std::string(texts.lensOff)}};
    for (int shape = 0; shape < holeShapeCount; ++shape) shapes.push_back({shape, std::string(texts.shapes[shape])});
    for (const int count : holeCounts) counts.push_back({count, std::to_string(count)});
    for (const int f : focalLengths) lenses.push_back({f, Filled(texts.lensButton, {std::to_string(f)})});
    row(Control::shape, shapeRow, shapes, static_cast<int>(aperture.shape));
    row(Control::holes, holesRow, counts, aperture.holes);
    row(Control::lens, lensRow, lenses, aperture.focalLength);
    return buttons;
}

// The button's box, in side-page pixels: a cell beyond the label on either side.
void BoxOf(const PanelButton& button, int& left, int& top, int& right, int& bottom)
{
    left = 8 * (button.column - 1) - 6;
    right = 8 * (button.column - 1 + TextCells(button.label)) + 5;
    top = 16 * (button.row - 1) - 3;
    bottom = 16 * button.row + 1;
}

void DrawButton(const PanelButton& button)
{
    int left, top, right, bottom;
    BoxOf(button, left, top, right, bottom);
    const auto f = [](int v) { return static_cast<float>(v); };
    DrawLine(f(left), f(top), f(right), f(bottom), button.chosen ? sideInk : 0xFFFFFFFF, filledBoxShape, solidStyle,
             absolutePoints);
    DrawLine(f(left), f(top), f(right), f(bottom), button.chosen ? sideInk : frameGrey, boxOutlineShape, solidStyle,
             absolutePoints);
    PrintSideText(button.row, button.column, button.label, button.chosen ? 0xFFFFFFFF : sideInk,
                  button.chosen ? sideInk : 0xFFFFFFFF);
}

// A decimal without the zeros that say nothing: "100,00" as "100", "56,50" as "56,5".
std::string ShortDecimal(std::string text, char mark)
{
    if (text.find(mark) == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == mark) text.pop_back();
    return text;
}

}  // namespace

std::vector<std::string> ApertureValueLines()
{
    const ApertureTexts& texts = CurrentTexts().aperture;
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    const char mark = DecimalMarkOf(language);
    // While the lesson hides values, "?" for them and for what gives them away.
    const HiddenCells hidden = HiddenCellsOf(HiddenNow());
    const auto shown = [](bool isHidden, const std::string& text) { return isHidden ? std::string("?") : text; };
    const SeriesRow row{objectDistance, imageDistance, objectSize, imageSize, true, aperture.diameter,
                        aperture.focalLength};
    const ApertureCells cells = ApertureCellsOf(row, language);
    std::vector<std::string> lines;
    lines.push_back(Filled(texts.spot, {shown(hidden.spot, cells.spot)}));
    // S : D says how the spot grows with the hole: there is none at D = 0.
    lines.push_back(Filled(texts.spread, {aperture.diameter == 0 ? "–" : shown(hidden.spot, cells.spread)}));
    // B + S, from B and the spot's exact fraction.
    const long long g = objectDistance, b = imageDistance, f = aperture.focalLength;
    const long long numerator = f > 0 ? std::llabs(f * g - b * (g - f)) : g + b, denominator = f > 0 ? f * g : g;
    lines.push_back(Filled(texts.image, {std::string(symbol[3]), shown(hidden.B, std::to_string(imageSize))}));
    lines.push_back(Filled(texts.imageAndSpot,
                           {std::string(symbol[3]),
                            shown(hidden.imagePlusSpot, DecimalText(imageSize * denominator + aperture.diameter * numerator,
                                                                    denominator, 1, mark))}));
    if (aperture.diameter > 0) {
        lines.push_back(
            Filled(texts.brightness, {shown(hidden.brightness, ShortDecimal(cells.brightness, mark)), std::string(symbol[1])}));
        if (!hidden.brightness && BrightnessFactor(aperture.diameter, imageDistance) >= fullColoursAt)
            lines.push_back(std::string(texts.brightest));
    } else {
        lines.push_back(std::string(texts.fullColours));
    }
    if (f > 0) {
        if (hidden.sharpDistance)
            lines.push_back(Filled(texts.sharpAt, {std::to_string(f), std::string(symbol[1]), "?"}));
        else if (g > f)
            lines.push_back(Filled(texts.sharpAt, {std::to_string(f), std::string(symbol[1]),
                                                   DecimalText(f * g, g - f, 1, mark)}));
        else
            lines.push_back(Filled(texts.noSharp, {std::to_string(f), std::string(symbol[0])}));
        if (!hidden.sharp && cells.sharp == CurrentTexts().series.yes) {
            lines.push_back(std::string(texts.sharpNow));
        } else if (!hidden.sharp && !hidden.sharpDistance && g > f) {
            // How far b is from the sharp distance f g / (g - f), and which way.
            const long long off = b * (g - f) - f * g;
            lines.push_back(Filled(off < 0 ? texts.tooShort : texts.tooLong,
                                   {std::string(symbol[1]), DecimalText(std::llabs(off), g - f, 1, mark)}));
        }
    }
    return lines;
}

void ToggleAperturePanel()
{
    if (SidePageShown() && aperturePanelShown) {
        aperturePanelShown = false;
        ShowSidePage(false);
        return;
    }
    aperturePanelShown = true;
    ShowSidePage(true);
    RedrawAperturePanel();
}

void RedrawAperturePanel()
{
    if (!SidePageShown() || !aperturePanelShown) return;
    const ApertureTexts& texts = CurrentTexts().aperture;
    BeginSidePage();
    DrawLine(0, 0, sidePageWidth - 1, pageHeight - 1, sidePanelGrey, filledBoxShape, solidStyle, absolutePoints);
    DrawLine(0, 0, 0, pageHeight - 1, frameGrey, lineShape, solidStyle, absolutePoints);  // the border to the picture
    PrintSideText(1, 2, std::string(texts.title));
    // The key that saves the picture, at the first line's end.
    const std::string pictureKey(CurrentTexts().series.pictureKey);
    PrintSideText(1, sideColumns - 1 - TextCells(pictureKey), pictureKey);
    PrintSideText(diameterRow, 2, std::string(texts.hole));
    PrintSideText(shapeRow, 2, std::string(texts.shape));
    PrintSideText(holesRow, 2, std::string(texts.holes));
    PrintSideText(lensRow, 2, std::string(texts.lens));
    for (const PanelButton& button : Buttons()) DrawButton(button);
    const std::string diameter = aperture.diameter == 0 ? std::string(texts.ideal) : std::to_string(aperture.diameter) + " cm";
    PrintSideText(diameterRow, controlsColumn + 4 + (8 - TextCells(diameter)) / 2, diameter);
    DrawLine(8, 16 * (valuesRow - 1) - 8, sidePageWidth - 9, 16 * (valuesRow - 1) - 8, frameGrey, lineShape,
             solidStyle, absolutePoints);
    int row = valuesRow;
    for (const std::string& line : ApertureValueLines())
        for (const std::string& part : WrappedSideText(line, 2)) PrintSideText(row++, 2, part);
    row = 22;
    for (const std::string& part : WrappedSideText(seriesNote, sideNoteLines)) PrintSideText(row++, 2, part);  // "m" said so
    row = 26;
    for (const std::string& part : WrappedSideText(std::string(texts.diffraction), 3)) PrintSideText(row++, 2, part);
    PrintSideText(30, 2, std::string(texts.keys));
    EndSidePage();
}

bool ApertureButtonAt(int x, int y, ApertureControl& control, int& value)
{
    for (const PanelButton& button : Buttons()) {
        int left, top, right, bottom;
        BoxOf(button, left, top, right, bottom);
        if (x >= left && x <= right && y >= top && y <= bottom) {
            control = button.control;
            value = button.value;
            return true;
        }
    }
    return false;
}
