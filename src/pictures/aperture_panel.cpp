#include "pictures/aperture_panel.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/draw.h"
#include "screen/screen.h"
#include "model/aperture.h"
#include "model/gate.h"
#include "model/lesson.h"
#include "model/series.h"
#include "pictures/loupe.h"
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
constexpr int lensRow = 9;       // and its second row, 11, which ends in the construction's switch
constexpr int coverRow = 13;
constexpr int valuesRow = 15;    // up to 8 rows
// Without a lens: the diffraction's note, the series' note and the keys.
constexpr int diffractionRow = 22, noteRow = 25, keysRow = 29;
// With a lens, the loupe takes the lower right under its caption, and the
// series' note and the keys go beside it.
constexpr int loupeRow = 24;
constexpr int loupeX = sidePageWidth - 8 - loupeWidth * loupeZoom;
constexpr int besideLoupeCells = (loupeX - 8) / 8 - 2;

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
    const auto row = [&](Control control, int at, const Items& items, int current, int first = controlsColumn) {
        int column = first;
        for (const auto& [value, label] : items) {
            if (column + TextCells(label) > sideColumns - 1) column = controlsColumn, at += 2;
            buttons.push_back({control, value, at, column, label, value == current});
            column += static_cast<int>(TextCells(label)) + 3;  // the label, a cell either side, a gap
        }
    };
    // One button per choice of the aperture's table; while the lesson hides
    // f, the lens in use is "?" and no other is offered.
    Items shapes, counts, lenses, covers;
    for (int shape = 0; shape < holeShapeCount; ++shape) shapes.push_back({shape, std::string(texts.shapes[shape])});
    for (const int count : holeCounts) counts.push_back({count, std::to_string(count)});
    if (FocalLengthHidden()) {
        lenses.push_back({aperture.focalLength, "?"});
    } else {
        lenses.push_back({0, std::string(texts.lensOff)});
        for (const int f : focalLengths) lenses.push_back({f, Filled(texts.lensButton, {std::to_string(f)})});
    }
    for (int cover = 0; cover < holeCoverCount; ++cover) covers.push_back({cover, std::string(texts.covers[cover])});
    row(Control::shape, shapeRow, shapes, static_cast<int>(aperture.shape));
    row(Control::holes, holesRow, counts, aperture.holes);
    row(Control::lens, lensRow, lenses, aperture.focalLength);
    row(Control::cover, coverRow, covers, static_cast<int>(aperture.cover), controlsColumn + 2);  // after "Abdecken"
    if (aperture.focalLength > 0) {
        // While f is hidden, "?" as for the lens: pressed, it says why.
        const bool offered = ConstructionOffered();
        const std::string label = std::string(texts.construction) + (offered ? "" : " ?");
        buttons.push_back({Control::construction, 0, lensRow + 2, sideColumns - 1 - TextCells(label), label,
                           constructionShown && offered});
    }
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

// The brightness of the hole as it is open: a covered half passes half the
// light (a triangle's 4/9 above its centroid, 5/9 below), so E shrinks with it.
// To two digits, "etwa 380": more would mean nothing to the eye.
std::string OpenBrightnessText(char mark, HoleCover cover)
{
    const long long D = aperture.diameter, b = imageDistance;
    const long long open = cover == HoleCover::none ? 1
                           : aperture.shape != HoleShape::triangle ? 1
                           : cover == HoleCover::upper ? 5 : 4;
    const long long whole = cover == HoleCover::none ? 1 : aperture.shape != HoleShape::triangle ? 2 : 9;
    bool rounded = false;
    const std::string factor = TwoDigitText(40000 * D * D * open, b * b * whole, mark, rounded);
    return rounded ? Filled(CurrentTexts().aperture.about, {factor}) : factor;
}
}  // namespace

std::vector<std::string> ApertureValueLines()
{
    const ApertureTexts& texts = CurrentTexts().aperture;
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    const char mark = DecimalMarkOf(language);
    // The frame as the gate shows it: "?" for what the lesson hides and
    // for what gives it away. The panel speaks of the hole even where it is
    // the ideal one.
    ShownRow row = ShownState();
    row.withAperture = true;
    const ApertureCells cells = ApertureCellsOf(row, language);
    const auto shown = [](int value, const std::string& text) { return value == unknownValue ? std::string("?") : text; };
    const long long g = row.g, b = row.b, f = row.f;
    std::vector<std::string> lines;
    lines.push_back(Filled(texts.spot, {cells.spot}));
    // With a lens, S : D and B + S belong to the bare holes' lesson and
    // leave the loupe its room.
    if (f == 0) {
        // S : D says how the spot grows with the hole: there is none at D = 0.
        lines.push_back(Filled(texts.spread, {aperture.diameter == 0 ? "–" : cells.spread}));
    }
    // With a lens B stands in the picture's label: its row goes to the
    // brightness of a covered lens's open half.
    if (f == 0) lines.push_back(Filled(texts.image, {std::string(symbol[3]), shown(row.B, std::to_string(row.B))}));
    if (f == 0) {
        // B + S, from B and the spot's exact fraction.
        const bool known = row.B != unknownValue && SpotKnown(row);
        lines.push_back(Filled(texts.imageAndSpot,
                               {std::string(symbol[3]),
                                known ? DecimalText(row.B * g + aperture.diameter * (g + b), g, 1, mark) : "?"}));
    }
    if (aperture.diameter > 0) {
        lines.push_back(Filled(texts.brightness, {shown(row.b, OpenBrightnessText(mark, aperture.cover)), std::string(symbol[1])}));
        // Covered, beside the open hole's: where both show full colours the
        // picture cannot tell them apart, the numbers can.
        if (aperture.cover != HoleCover::none)
            lines.push_back(Filled(texts.uncovered, {shown(row.b, OpenBrightnessText(mark, HoleCover::none))}));
        if (row.b != unknownValue &&
            BrightnessFactor(aperture.diameter, row.b) * OpenShare(aperture.shape, aperture.cover) >= fullColoursAt)
            lines.push_back(std::string(texts.brightest));
    } else {
        lines.push_back(std::string(texts.fullColours));
    }
    if (f == 0) return lines;
    if (f == unknownValue) {
        lines.push_back(std::string(texts.lensHidden));
        return lines;
    }
    const std::string fText = std::to_string(f), bSymbol(symbol[1]), gSymbol(symbol[0]);
    const bool gKnown = row.g != unknownValue;
    if (SharpPlaceWithheld() && !(gKnown && g <= f)) {
        // The learner finds the sharp place on the ground glass: no answer here.
        lines.push_back(Filled(texts.sharpByEye, {fText}));
    } else if (row.sharpDistance == unknownValue && !(SharpPlaceWithheld() && gKnown)) {
        lines.push_back(Filled(texts.sharpAt, {fText, bSymbol, "?"}));
    } else if (g < f) {
        lines.push_back(Filled(texts.noSharpInside, {gSymbol}));
    } else if (g == f) {
        lines.push_back(Filled(texts.noSharp, {gSymbol}));
    } else {
        const SharpPlace place = SharpPlaceOf(static_cast<int>(f), static_cast<int>(g));
        const std::string_view said = place == SharpPlace::beyondLongest    ? texts.sharpBeyond
                                      : place == SharpPlace::beforeShortest ? texts.sharpBefore
                                                                            : texts.sharpAt;
        lines.push_back(Filled(said, {fText, bSymbol, DecimalText(f * g, g - f, 1, mark)}));
    }
    if (cells.sharp == CurrentTexts().series.yes) {
        lines.push_back(std::string(texts.sharpNow));
    } else if (SpotKnown(row) && g > f) {
        // How far b is from the sharp distance f g / (g - f), and which way.
        const long long off = b * (g - f) - f * g;
        lines.push_back(Filled(off < 0 ? texts.tooShort : texts.tooLong,
                               {bSymbol, DecimalText(std::llabs(off), g - f, 1, mark)}));
    }
    return lines;
}

void DrawAperturePanel(const std::string& note)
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
    PrintSideText(lensRow + 2, 2, std::string(texts.lensUnit));
    PrintSideText(coverRow, 2, std::string(texts.cover));
    for (const PanelButton& button : Buttons()) DrawButton(button);
    const std::string diameter = aperture.diameter == 0 ? std::string(texts.ideal) : std::to_string(aperture.diameter) + " cm";
    PrintSideText(diameterRow, controlsColumn + 4 + (8 - TextCells(diameter)) / 2, diameter);
    DrawLine(8, 16 * (valuesRow - 1) - 8, sidePageWidth - 9, 16 * (valuesRow - 1) - 8, frameGrey, lineShape,
             solidStyle, absolutePoints);
    const bool lens = aperture.focalLength > 0;
    int row = valuesRow;
    for (const std::string& line : ApertureValueLines())
        for (const std::string& part : WrappedSideText(line, 2))
            if (row < valuesRow + 8) PrintSideText(row++, 2, part);
    if (lens) {
        const std::string caption(texts.loupe);
        PrintSideText(loupeRow - 1, sideColumns - 1 - TextCells(caption), caption);
        DrawLoupe(loupeX, 16 * (loupeRow - 1), loupePixels);
        row = loupeRow;
        for (const std::string& part : WrappedSideText(note, sideNoteLines, besideLoupeCells))
            PrintSideText(row++, 2, part);
        row = loupeRow + sideNoteLines;
        for (const std::string& part : WrappedSideText(std::string(texts.keys), 3, besideLoupeCells))
            PrintSideText(row++, 2, part);
    } else {
        row = diffractionRow;
        for (const std::string& part : WrappedSideText(std::string(texts.diffraction), 3)) PrintSideText(row++, 2, part);
        row = noteRow;
        for (const std::string& part : WrappedSideText(note, sideNoteLines)) PrintSideText(row++, 2, part);  // "m" said so
        row = keysRow;
        for (const std::string& part : WrappedSideText(std::string(texts.keys), 2)) PrintSideText(row++, 2, part);
    }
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
