/*
 * Draws the measurement labels and dimension lines. Each label's text is printed in grey on the
 * mask colour onto the view's scratch page, captured as a block, and stamped transparently onto
 * the compose page, so the figures show between the letters. DrawMeasurements puts the g and b
 * labels midway over their spans under the scene and the G and B labels beside the tree and the
 * image. The values come from ShownState, so a value still unknown reads "?".
 */
#include "pictures/labels.h"
#include "pictures/scene_colours.h"

#include <string>

#include "drawing/draw.h"
#include "drawing/text.h"
#include "model/state.h"
#include "pictures/text_block.h"
#include "model/texts.h"

namespace {
// The text background that the transparent stamp leaves out.
constexpr Colour maskColour = 0xFFFF00FF;
constexpr int measurementRow = 370;

void GreyLine(int x1, int y1, int x2, int y2)
{
    DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), labelGrey,
             lineShape, solidStyle, absolutePoints);
}
}  // namespace

std::string ValueText(int shown)
{
    return shown == unknownValue ? std::string("?") : FormatInteger(shown);
}

void DrawMeasurements(const SceneView& view)
{
    SetPages(view.compose, visiblePage);
    // This must come before imageDistance and imageSize are read, or the labels would show the
    // last frame's values.
    RecomputeDerivedValues();
    using Real = long double;
    const int pinhole = view.pinholeX, tree = view.objectX;
    const Real P = pinhole, A = axisY, b = imageDistance, X = tree, G = objectSize, B = imageSize;

    // Every language's distance symbols are one letter: "g = 300 cm" and
    // "u = 300 cm" are centred alike, 40 pixels left of the middle.
    const std::array<std::string_view, 4>& symbol = CurrentTexts().symbols;
    const std::string equals = " = ";
    const ShownRow shown = ShownState();
    // Example: tree at 100 and pinhole at 380 give a midpoint of 240, so the label starts at x
    // 200.
    StampSceneLabel(NearestEven(X + (P - X) / 2 - 40), measurementRow - 2,
                    std::string(symbol[0]) + equals + ValueText(shown.g) + " cm", view);
    DrawDimensionLine(tree, pinhole, measurementRow);
    StampSceneLabel(NearestEven(P + b / 2 - 40), measurementRow - 2,
                    std::string(symbol[1]) + equals + ValueText(shown.b) + " cm", view);
    DrawDimensionLine(pinhole, pinhole + imageDistance, measurementRow);
    // G's symbol sits 12 rows above its value, both near the tree's half height A − G/2; B's pair
    // hangs below the axis, 45 pixels left of the back wall, because the image is inverted.
    StampSceneLabel(tree + 15, NearestEven(A - G / 2 - 12), std::string(symbol[2]) + " =", view);
    StampSceneLabel(tree + 15, NearestEven(A - G / 2), ValueText(shown.G) + " cm", view);
    StampSceneLabel(pinhole + imageDistance - 45, NearestEven(A + B / 2 - 20), std::string(symbol[3]) + " =", view);
    StampSceneLabel(pinhole + imageDistance - 45, NearestEven(A + B / 2 - 4), ValueText(shown.B) + " cm", view);
}

void DrawDimensionLine(int left, int right, int y)
{
    const int lineY = y + 14;
    GreyLine(left + 1, lineY, right - 1, lineY);
    GreyLine(left + 1, lineY - 4, left + 1, lineY + 4);
    GreyLine(right - 1, lineY - 4, right - 1, lineY + 4);
}

void StampSceneLabel(int x, int y, std::string_view text, const SceneView& view)
{
    SetTextColours(labelGrey, maskColour);
    // Printing leaves the scratch page as the work page, so the compose page is set again before
    // the stamp.
    const std::vector<std::uint32_t> block = PrintAndCapture(text, view.scratch);
    SetPages(view.compose, visiblePage);
    StampBlock(static_cast<float>(x), static_cast<float>(y), BlockBytes(block), transparentStamp);
}
