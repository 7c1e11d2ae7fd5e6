// The control panel on the backdrop page.
#include "pictures/panel.h"

#include "drawing/draw.h"
#include "drawing/text.h"
#include "screen/spoken.h"
#include "model/state.h"
#include "pictures/text_block.h"
#include "model/texts.h"

namespace {
constexpr Colour borderInk = 0xFF000001;
// The label background that the transparent stamp drops.
constexpr Colour maskColour = 0xFFFF00FF;
constexpr Colour black = 0xFF000000;
// Face height in pixels; the bevel adds three more rows above and below it.
constexpr int buttonHeight = 18;
constexpr int bevelDepth = 3;

void DrawButtonFor(Button button, int red, int green, int blue, std::string_view caption)
{
    // Every button shares row buttonRowY, so the layout must be set before any button is drawn.
    DrawButton(buttonLayout[button].x, buttonRowY, buttonLayout[button].width, red, green, blue, caption);
}

// A one-pixel line drawn as a filled box, both ends included.
void DrawBevelLine(int x1, int y1, int x2, int y2, Colour colour)
{
    DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), colour,
             filledBoxShape, solidStyle, absolutePoints);
}
}  // namespace

// The factors are the double values of 0.4, 0.7 and 0.5; the sums are formed
// in extended precision, which decides the halves (220 + 35 * 0.7 is 244).
int LeftBevelChannel(int channel) { return NearestEven(channel + (255 - channel) * static_cast<long double>(0.4)); }
// For the grey face 220 the four sides come out at 234 (left), 244 (top), 154 (right) and 110
// (bottom).
int TopBevelChannel(int channel) { return NearestEven(channel + (255 - channel) * static_cast<long double>(0.7)); }
int RightBevelChannel(int channel) { return NearestEven(channel * static_cast<long double>(0.7)); }
int BottomBevelChannel(int channel) { return NearestEven(channel * static_cast<long double>(0.5)); }

Colour OpaqueColour(int red, int green, int blue)
{
    // Each channel must lie in 0..255, or it spills into the next channel's bits.
    return 0xFF000000u + static_cast<Colour>(red) * 65536u + static_cast<Colour>(green) * 256u +
           static_cast<Colour>(blue);
}

void DrawBackdrop()
{
    SetPages(backdropPage, visiblePage);
    // From (1, 1): row 0 and column 0 keep the page's black.
    DrawLine(1, 1, 640, 480, OpaqueColour(backgroundRed, backgroundGreen, backgroundBlue), filledBoxShape, solidStyle,
             absolutePoints);
    // This copy is taken before the panel goes on, so the compose page holds only the fill until
    // DrawCamera copies the backdrop again.
    CopyPage(backdropPage, composePage);
    DrawControlPanel();
}

void DrawControlPanel()
{
    // The group labels centred where "Gegenstand" and "Kamera" are (from x 178
    // and 278): over the object's and the camera's buttons.
    const Texts& texts = CurrentTexts();
    // Each character is 8 pixels wide, so 4 per character centres the label: "Gegenstand" has 10
    // characters, so 218 − 40 gives 178, and "Kamera" has 6, so 302 − 24 gives 278.
    StampPanelLabel(218 - 4 * static_cast<int>(texts.objectGroup.size()), 438, texts.objectGroup);
    StampPanelLabel(302 - 4 * static_cast<int>(texts.cameraGroup.size()), 438, texts.cameraGroup);
    StampPanelLabel(230, 10, "S P E K T R O L I N");

    // Set here first: DrawButtonFor, the size icon, the info knob and NameButtons all read this
    // layout.
    buttonRowY = 456;
    buttonLayout[objectLeft] = {174, 20};
    buttonLayout[objectRight] = {199, 20};
    buttonLayout[objectSmaller] = {224, 18};
    buttonLayout[objectLarger] = {247, 18};
    buttonLayout[cameraShorter] = {280, 20};
    buttonLayout[cameraLonger] = {305, 20};
    buttonLayout[endButton] = {440, 50};
    buttonLayout[infoButton] = {150, 16};
    buttonLayout[resetButton] = {340, 90};

    DrawButtonFor(objectLeft, 220, 220, 220, "<-");
    DrawButtonFor(objectRight, 220, 220, 220, "->");
    // Left without captions; the size icon is drawn across both faces afterwards.
    DrawButtonFor(objectSmaller, 220, 220, 220, "");
    DrawButtonFor(objectLarger, 220, 220, 220, "");

    // The size icon: seven bars rising from left to right over both buttons.
    for (int i = 0; i < 7; ++i)
        DrawLine(static_cast<float>(buttonLayout[objectSmaller].x + 4 + 5 * i), static_cast<float>(buttonRowY + 9 - i),
                 1, static_cast<float>(2 * i + 1), black, filledBoxShape, solidStyle, secondPointRelative);

    DrawButtonFor(cameraShorter, 220, 220, 220, "<-");
    DrawButtonFor(cameraLonger, 220, 220, 220, "->");
    DrawButtonFor(endButton, 250, 0, 220, texts.endCaption);

    // The info knob: a pale yellow disc in a black ring, marked "i".
    const auto knobX = static_cast<float>(buttonLayout[infoButton].x + 6);
    const auto knobY = static_cast<float>(buttonRowY + 9);
    // A ring of radius 8 around (156, 465); the fill stops at the ring's own colour, so both use
    // the same value.
    DrawCircle(knobX, knobY, 8, 0x00000000, 0, 0, fullTurn, 0, absolutePoint);
    FloodFill(knobX, knobY, 0x00FFFFAA, 0x00000000, absolutePoint);
    StampPanelLabel(buttonLayout[infoButton].x + 2, buttonRowY + 3, "i");

    DrawButtonFor(resetButton, 220, 220, 220, texts.resetCaption);
    // This must come after the layout above, because it names each button by its place.
    NameButtons();
}

void NameButtons()
{
    // In the panel's order, from left to right, named for what they do.
    const Button order[] = {infoButton,    objectLeft,   objectRight, objectSmaller, objectLarger,
                            cameraShorter, cameraLonger, resetButton, endButton};
    const Texts& texts = CurrentTexts();
    // Index follows the panel's left-to-right order, not the enum's order, and it picks both the
    // entry of order and the button name.
    for (int index = 0; index < 9; ++index) {
        const Button button = order[index];
        NameButton(index, buttonLayout[button].x, buttonRowY, buttonLayout[button].width, 20,
                   std::string(texts.buttonNames[index]));
    }
}

void StampPanelLabel(int x, int y, std::string_view text)
{
    // The text goes onto the scratch page first; whatever the view, the stamp always lands on the
    // backdrop page.
    SetPages(scratchPage, visiblePage);
    SetTextColours(borderInk, maskColour);
    const std::vector<std::uint32_t> block = PrintAndCapture(text);
    SetPages(backdropPage, visiblePage);
    StampBlock(static_cast<float>(x), static_cast<float>(y), BlockBytes(block), transparentStamp);
}

void DrawButton(int x, int y, int width, int red, int green, int blue, std::string_view caption)
{
    SetPages(backdropPage, visiblePage);
    const Colour face = OpaqueColour(red, green, blue);
    DrawLine(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), buttonHeight, face,
             filledBoxShape, solidStyle, secondPointRelative);

    // The caption's background is the face colour, so the opaque stamp below leaves no box around
    // the letters.
    SetTextColours(black, face);
    const std::vector<std::uint32_t> block = PrintAndCapture(caption);
    // Example: a 20-wide button with "<-" gives (20 − 16) / 2 = 2, so the caption starts at x + 2;
    // a caption wider than the button gives a negative offset.
    const int offset = NearestEven((width - 8 * static_cast<long double>(caption.size())) / 2);
    SetPages(backdropPage, visiblePage);
    StampBlock(static_cast<float>(x + offset), static_cast<float>(y + 2), BlockBytes(block), opaqueStamp);

    // Bevel: left, top, right, bottom, three lines each; later lines win at
    // the corners.
    const Colour left = OpaqueColour(LeftBevelChannel(red), LeftBevelChannel(green), LeftBevelChannel(blue));
    const Colour top = OpaqueColour(TopBevelChannel(red), TopBevelChannel(green), TopBevelChannel(blue));
    const Colour right = OpaqueColour(RightBevelChannel(red), RightBevelChannel(green), RightBevelChannel(blue));
    const Colour bottom = OpaqueColour(BottomBevelChannel(red), BottomBevelChannel(green), BottomBevelChannel(blue));
    // Line i lies i pixels further out, so the bevel grows three pixels outward; sides drawn later
    // win at the corners, so top-left goes to the top, top-right to the right, and both bottom
    // corners to the bottom.
    for (int i = 0; i < bevelDepth; ++i) DrawBevelLine(x - i, y - i, x - i, y + buttonHeight + i, left);
    for (int i = 0; i < bevelDepth; ++i) DrawBevelLine(x - i, y - i, x + width + i, y - i, top);
    for (int i = 0; i < bevelDepth; ++i) DrawBevelLine(x + width + i, y - i, x + width + i, y + buttonHeight + i, right);
    for (int i = 0; i < bevelDepth; ++i)
        DrawBevelLine(x - i, y + buttonHeight + i, x + width + i, y + buttonHeight + i, bottom);
}
