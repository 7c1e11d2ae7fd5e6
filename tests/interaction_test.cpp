// The interaction loop's logic: keys, clicks, limits, redraws, the info panel
// and the ways the program ends.
#include <algorithm>
#include <vector>

#include "drawing/font.h"
#include "screen/input.h"
#include "pages_fixture.h"
#include "screen/spoken.h"
#include "pictures/info_panel.h"
#include "loop/interaction.h"
#include "pictures/panel.h"
#include "loop/startup.h"
#include "model/state.h"
#include "model/texts.h"
#include "loop/measuring.h"
#include "loop/panels.h"

namespace {
// Holds screenLock around the queue, the same lock the tests take whenever they change input
// state.
void Queue(std::int32_t code)
{
    std::lock_guard lock(screenLock);
    QueueKeyCode(code);
}

// Sets position and buttons together under one lock, and marks the pointer inside and the window
// focused, so a pass sees a complete press.
void HoldMouse(int x, int y, int buttons)
{
    std::lock_guard lock(screenLock);
    mouseX = x;
    mouseY = y;
    mouseButtons = buttons;
    pointerInside = true;
    focused = true;
}

// Also clears pressFine, so a press after a Shift press starts with normal steps again.
void ReleaseMouse()
{
    std::lock_guard lock(screenLock);
    mouseButtons = 0;
    pressFine = false;
}

// Integer division; the middle lies strictly inside any button at least 2 wide.
int Middle(Button button) { return buttonLayout[button].x + buttonLayout[button].width / 2; }

// Clicks a button the way the loop does (g and B brought up to date first)
// until its condition fails; returns the number of clicks that acted.
int ClickUntilStuck(Button button)
{
    // Capped at 1000 so a button that never refuses still ends the test; g and B are recomputed
    // before each click because ApplyClick judges its limits from them.
    int acted = 0;
    for (; acted < 1000; ++acted) {
        RecomputeDerivedValues();
        if (!ApplyClick(Middle(button))) break;
    }
    return acted;
}

// Stops at the first press that leaves `value` unchanged; its fresh InteractionLocals start the
// mark at its default.
void PressKeyUntilStuck(const std::string& key, int& value)
{
    InteractionLocals locals;
    for (int i = 0; i < 1000; ++i) {
        const int before = value;
        ApplyKey(key, locals);
        if (value == before) return;
    }
}

// A marker on the shown page that only a recomposed frame removes.
void MarkShownPage() { PageRow(visiblePage, 300)[20] = 0xFF123456; }
// A recomposed frame rewrites row 300, so the marker colour at x 20 survives only if nothing was
// drawn there.
bool FrameWasRecomposed() { return PageRow(visiblePage, 300)[20] != 0xFF123456; }
}  // namespace

// After SetUp the values are g 300, b 200, G 120, B 80, as the spoken status test reads, and no
// button is held.
class Interaction : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ShowFirstFrame();
        ReleaseMouse();
    }
};

// The edges x and x + width are refused and x + 1 and x + width - 1 act, so only pixels strictly
// between the edges count; the state is set so that no limit blocks a click.
TEST_F(Interaction, ClicksCountOnlyStrictlyInsideAButton)
{
    const Button buttons[] = {objectLeft, objectRight, objectSmaller, objectLarger, cameraShorter, cameraLonger, resetButton};
    for (Button button : buttons) {
        const int x = buttonLayout[button].x;
        const int width = buttonLayout[button].width;
        for (int edge : {x, x + width}) {
            SetStartValues();
            objectX = 100;  // so that every button can act
            objectSize = 100;
            imageDistance = 150;
            RecomputeDerivedValues();
            EXPECT_FALSE(ApplyClick(edge)) << "button " << button << " at " << edge;
        }
        for (int inside : {x + 1, x + width - 1}) {
            SetStartValues();
            objectX = 100;
            objectSize = 100;
            imageDistance = 150;
            RecomputeDerivedValues();
            EXPECT_TRUE(ApplyClick(inside)) << "button " << button << " at " << inside;
        }
    }
}

TEST_F(Interaction, ButtonsStopAtTheirLimits)
{
    struct Case {
        Button button;
        int* value;
        int limit;
    };
    // Each button is clicked from the start values until refused; for example objectRight moves X
    // in steps of 2 from 80 and stops at 188, where B would reach 125.
    const Case cases[] = {
        {objectRight, &objectX, 188},        {objectLeft, &objectX, 10},           {objectSmaller, &objectSize, 30},
        {objectLarger, &objectSize, 160},    {cameraShorter, &imageDistance, 60},  {cameraLonger, &imageDistance, 258},
    };
    for (const Case& c : cases) {
        SetStartValues();
        if (c.button == objectLarger) objectX = 10;  // keeps the image small enough for the size limit
        ClickUntilStuck(c.button);
        EXPECT_EQ(*c.value, c.limit) << "button " << c.button;
    }
}

TEST_F(Interaction, ObjectRightStopsWhereTheImageWouldGrowTooLarge)
{
    // g is 380 - X here: X 186 gives g 194 and B = 200 * 120 / 194, about 123.7, read as 124; one
    // click to X 188 gives g 192 and B 125, and the next click is refused.
    objectX = 186;
    RecomputeDerivedValues();
    EXPECT_EQ(imageSize, 124);
    EXPECT_TRUE(ApplyClick(Middle(objectRight)));
    RecomputeDerivedValues();
    EXPECT_EQ(objectDistance, 192);
    EXPECT_EQ(imageSize, 125);
    EXPECT_FALSE(ApplyClick(Middle(objectRight)));
    EXPECT_EQ(objectX, 188);

    // With a short camera and a small tree the distance limit stops it first.
    imageDistance = 60;
    objectSize = 30;
    // With b 60 and G 30, B stays small (60 * 30 / 50 = 36 at g 50), so the distance limit stops
    // the tree at X 330.
    ClickUntilStuck(objectRight);
    EXPECT_EQ(objectX, 330);
    EXPECT_EQ(objectDistance, 50);
}

TEST_F(Interaction, KeysHaveTheirOwnLimits)
{
    // Keys stop elsewhere than buttons: "l" at X 20, not 10; "g" up to G 200 whatever B becomes;
    // "k" down to G 0. The uppercase presses are checked only to change nothing.
    PressKeyUntilStuck("l", objectX);
    EXPECT_EQ(objectX, 20);
    PressKeyUntilStuck("g", objectSize);
    EXPECT_EQ(objectSize, 200) << "the key ignores the image size";
    PressKeyUntilStuck("k", objectSize);
    EXPECT_EQ(objectSize, 0);
    PressKeyUntilStuck("R", objectX);
    PressKeyUntilStuck("G", objectSize);
    EXPECT_EQ(objectX, 20) << "keys are case-sensitive";
    EXPECT_EQ(objectSize, 0);
}

// Every button and key that cannot go on says why, and changes nothing:
// at its end, or where the image would outgrow the wall (125 cm).
TEST_F(Interaction, AStoppedButtonOrKeySaysWhy)
{
    const StopTexts& stops = CurrentTexts().stops;
    struct Case {
        int X, b, G;
        Button button;          // or a key:
        const char* key;
        std::string_view said;
    };
    // Each row sets X, b and G, then clicks `button` or, when `key` is set, presses the key;
    // `button` only labels the failure then. The rows with B 125 are where one more step would
    // make the image outgrow the wall.
    const Case cases[] = {
        {10, 200, 120, objectLeft, nullptr, stops.treeAtEdge},
        {330, 60, 30, objectRight, nullptr, stops.treeAtCamera},
        {188, 200, 120, objectRight, nullptr, stops.nearerTooLarge},   // g 192, B 125
        {80, 200, 30, objectSmaller, nullptr, stops.treeSmallest},
        {10, 60, 160, objectLarger, nullptr, stops.treeLargest},
        {188, 200, 120, objectLarger, nullptr, stops.largerTooLarge},
        {80, 60, 120, cameraShorter, nullptr, stops.cameraShortest},
        {80, 258, 100, cameraLonger, nullptr, stops.cameraLongest},
        {188, 200, 120, cameraLonger, nullptr, stops.longerTooLarge},
        {80, 60, 120, objectLeft, "K", stops.cameraShortest},
        {188, 200, 120, objectLeft, "L", stops.longerTooLarge},
        {20, 200, 120, objectLeft, "l", stops.treeAtEdge},
        {80, 200, 0, objectLeft, "k", stops.treeSmallest},
        {80, 200, 200, objectLeft, "g", stops.treeLargest},
    };
    for (const Case& c : cases) {
        objectX = c.X, imageDistance = c.b, objectSize = c.G;
        // Recomputed so the limits see g and B of the state just set; stopNote is cleared so each
        // case reads only its own note.
        RecomputeDerivedValues();
        stopNote = {};
        InteractionLocals locals;
        if (c.key) ApplyKey(c.key, locals);
        else EXPECT_FALSE(ApplyClick(Middle(c.button)));
        EXPECT_EQ(stopNote, c.said) << (c.key ? c.key : "button ") << c.button;
        EXPECT_EQ(objectX, c.X);
        EXPECT_EQ(imageDistance, c.b);
        EXPECT_EQ(objectSize, c.G);
    }
    // One step back from each end moves again, and says nothing.
    objectX = 188, imageDistance = 200, objectSize = 120;
    RecomputeDerivedValues();
    stopNote = {};
    EXPECT_TRUE(ApplyClick(Middle(cameraShorter)));
    EXPECT_TRUE(stopNote.empty());
}

// Said beside the picture once per press: a held button at its end says it
// once, a new press again. The picture itself stays as it was.
TEST_F(Interaction, AStopIsSaidOncePerPressBesideThePicture)
{
    // X 10 puts objectLeft at its end; y 465 lies inside the button row, so the first pass says
    // the stop, a second pass of the same press says nothing, and only a release and a new press
    // say it again.
    InteractionLocals locals;
    objectX = 10;
    HoldMouse(Middle(objectLeft), 465, 1);
    RunInteractionPass(locals);
    EXPECT_EQ(seriesNote, CurrentTexts().stops.treeAtEdge);
    EXPECT_EQ(TitleNote(), CurrentTexts().stops.treeAtEdge) << "no panel is open: after the title";
    EXPECT_FALSE(SidePageShown()) << "no panel opens: the window keeps its place";
    seriesNote.clear();
    RunInteractionPass(locals);
    EXPECT_EQ(seriesNote, "") << "still the same press";
    ReleaseMouse();
    RunInteractionPass(locals);
    HoldMouse(Middle(objectLeft), 465, 1);
    RunInteractionPass(locals);
    EXPECT_EQ(seriesNote, CurrentTexts().stops.treeAtEdge) << "a new press";
    // A click that moves the tree empties the title note.
    HoldMouse(Middle(objectRight), 465, 1);
    RunInteractionPass(locals);
    EXPECT_EQ(TitleNote(), "") << "gone with the next change";
    ReleaseMouse();
    seriesNote.clear();
}

// The keys L and K lengthen and shorten the camera as its buttons do, held
// too; a Shift click takes a fine step of 1 cm.
TEST_F(Interaction, CameraKeysAndFineSteps)
{
    InteractionLocals locals;
    // "K" shortens b by 2 (200 to 198) and each "L" lengthens it by 2, giving 202; the Shift
    // clicks then step 1: b 201, X 81, back to 80.
    ApplyKey("K", locals);
    EXPECT_EQ(imageDistance, 198);
    ApplyKey("L", locals);
    ApplyKey("L", locals);
    EXPECT_EQ(imageDistance, 202);
    RecomputeDerivedValues();
    EXPECT_TRUE(ApplyClick(Middle(cameraShorter), true));
    EXPECT_EQ(imageDistance, 201);
    EXPECT_TRUE(ApplyClick(Middle(objectRight), true));
    EXPECT_EQ(objectX, 81);
    EXPECT_TRUE(ApplyClick(Middle(objectLeft), true));
    EXPECT_EQ(objectX, 80);
    HoldMouse(Middle(cameraLonger), 465, 0);
    {
        std::lock_guard lock(screenLock);
        // Under the lock, since the pass reads the press; the second argument marks the press
        // fine, as the 1 cm step from 201 to 202 shows.
        PressButton(1, true);
    }
    RunInteractionPass(locals);
    EXPECT_EQ(imageDistance, 202) << "a Shift press through the loop";
    ReleaseMouse();
}

TEST_F(Interaction, KeysRNAndWKeepTheTreeLeftOfTheCamera)
{
    InteractionLocals locals;
    // The mark lives in `locals`. "w" stops it at 640 - b = 440, "r" moves the tree up to the mark
    // minus 2b = 440 - 400 = 40, and "n" moves the mark down to 2 right of the tree, 42.
    ApplyKey("r", locals);
    EXPECT_EQ(objectX, 80) << "with the mark at 0, r does nothing";
    for (int i = 0; i < 400; ++i) ApplyKey("w", locals);
    EXPECT_EQ(locals.markX, 440) << "w stops at 640 - b";
    objectX = 10;
    for (int i = 0; i < 400; ++i) ApplyKey("r", locals);
    EXPECT_EQ(objectX, 40) << "r moves the tree up to the mark minus 2 b";
    for (int i = 0; i < 400; ++i) ApplyKey("n", locals);
    EXPECT_EQ(locals.markX, 42) << "n stops just right of the tree";

    // With the shortest camera the mark reaches far right; the tree still
    // stops 50 short of the pinhole.
    imageDistance = 60;
    objectX = 80;
    locals.markX = 0;
    // With b 60 the mark reaches 580 and the mark minus 2b is 460, but the tree stops at X 330,
    // where g is 50.
    for (int i = 0; i < 400; ++i) ApplyKey("w", locals);
    for (int i = 0; i < 400; ++i) ApplyKey("r", locals);
    EXPECT_EQ(objectX, 330);
    RecomputeDerivedValues();
    EXPECT_EQ(objectDistance, 50);
}

TEST_F(Interaction, ResetRestoresTheThreeStartValuesOnlyAndAlwaysRedraws)
{
    // Only X, G and b are changed before the reset; pinholeX, axisY, cameraHeight and
    // backgroundRed are checked to keep their values, and the click reports acting even when
    // nothing changes.
    objectX = 30;
    objectSize = 44;
    imageDistance = 100;
    EXPECT_TRUE(ApplyClick(Middle(resetButton)));
    EXPECT_EQ(objectX, 80);
    EXPECT_EQ(objectSize, 120);
    EXPECT_EQ(imageDistance, 200);
    EXPECT_EQ(pinholeX, 380);
    EXPECT_EQ(axisY, 200);
    EXPECT_EQ(cameraHeight, 250);
    EXPECT_EQ(backgroundRed, 220);
    EXPECT_TRUE(ApplyClick(Middle(resetButton))) << "even when nothing changes";
}

TEST_F(Interaction, AnyKeyRecomposesAndAClickAtALimitDoesNot)
{
    InteractionLocals locals;
    // Any key, even one without a meaning, makes the pass busy and recomposes the frame.
    Queue('x');
    MarkShownPage();
    EXPECT_EQ(RunInteractionPass(locals), PassResult::busy);
    EXPECT_TRUE(FrameWasRecomposed());

    objectX = 10;
    MarkShownPage();
    // At the left end the held click keeps the pass busy yet draws nothing and leaves X at 10; a
    // click on objectRight moves X from 10 to 12 and recomposes.
    HoldMouse(Middle(objectLeft), 465, 1);
    EXPECT_EQ(RunInteractionPass(locals), PassResult::busy);
    EXPECT_FALSE(FrameWasRecomposed());
    EXPECT_EQ(objectX, 10);

    MarkShownPage();
    HoldMouse(Middle(objectRight), 465, 1);
    RunInteractionPass(locals);
    EXPECT_TRUE(FrameWasRecomposed());
    EXPECT_EQ(objectX, 12);
}

TEST_F(Interaction, OnlyTheLeftButtonAloneInsideTheRowActs)
{
    InteractionLocals locals;
    struct Case {
        int y;
        int buttons;
    };
    // The rows 456 and 476 lie outside the row, and buttons 3 and 2 are not the left button alone;
    // none of these moves X. Rows 475 and 457 act, 2 each.
    for (const Case c : {Case{456, 1}, Case{476, 1}, Case{465, 3}, Case{465, 2}}) {
        objectX = 80;
        HoldMouse(Middle(objectRight), c.y, c.buttons);
        RunInteractionPass(locals);
        EXPECT_EQ(objectX, 80) << "y " << c.y << " buttons " << c.buttons;
    }
    HoldMouse(Middle(objectRight), 475, 1);
    RunInteractionPass(locals);
    EXPECT_EQ(objectX, 82);
    HoldMouse(Middle(objectRight), 457, 1);
    RunInteractionPass(locals);
    EXPECT_EQ(objectX, 84);

    ReleaseMouse();
    // With nothing queued and no button held the pass is idle.
    EXPECT_EQ(RunInteractionPass(locals), PassResult::idle);
}

TEST_F(Interaction, EEndsTheLoopAfterItsRedrawUnlessAClickChangedAValue)
{
    InteractionLocals locals;
    // A held click that moves X from 80 to 78 keeps the pass busy despite the queued "e"; with the
    // mouse released the same key finishes the pass after the frame is recomposed.
    Queue('e');
    HoldMouse(Middle(objectLeft), 465, 1);
    EXPECT_EQ(RunInteractionPass(locals), PassResult::busy);
    EXPECT_EQ(objectX, 78);

    ReleaseMouse();
    Queue('e');
    MarkShownPage();
    EXPECT_EQ(RunInteractionPass(locals), PassResult::finished);
    EXPECT_TRUE(FrameWasRecomposed());
}

TEST_F(Interaction, EndeAndTheCloseRequestEndTheProgramWithStatusZero)
{
    InteractionLocals locals;
    // Each body runs in a child process; the child must exit with status 0.
    EXPECT_EXIT(
        {
            HoldMouse(Middle(endButton), 465, 1);
            RunInteractionPass(locals);
        },
        ::testing::ExitedWithCode(0), "");
    // The std::exit(3) after the pass fails the test if the pass returns, so the queued close
    // request has to end the program before the held mouse is handled.
    EXPECT_EXIT(
        {
            Queue(closeRequestCode);
            HoldMouse(Middle(objectLeft), 465, 1);
            RunInteractionPass(locals);
            std::exit(3);  // the close request must end the pass before the mouse
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Interaction, InfoPanelIsDrawnOnTheShownPageAndGoesWithTheNextFrame)
{

    // Queued before ShowInfoPanel so its wait ends at once instead of blocking the test.
    Queue('x');  // cuts the panel's wait short
    ShowInfoPanel();
    // Page 3 gets the box: border pixels at its corners (100,100) and (480,340), fill just inside
    // them; page 2 keeps the frame, and page 3 outside the box still matches it.
    EXPECT_EQ(Pixel(3, 100, 100), 0x000000FFu);
    EXPECT_EQ(Pixel(3, 480, 340), 0x000000FFu);
    EXPECT_EQ(Pixel(3, 290, 100), 0x000000FFu);
    EXPECT_EQ(Pixel(3, 101, 101), 0x00FFFFAAu);
    EXPECT_EQ(Pixel(3, 479, 339), 0x00FFFFAAu);
    EXPECT_EQ(Pixel(3, 481, 340), Pixel(2, 481, 340)) << "nothing outside the box changes";
    EXPECT_NE(Pixel(2, 101, 101), 0x00FFFFAAu) << "page 2 keeps the last frame";

    struct Line {
        int x, y;
        std::string text;
    };
    // Each string holds the font's own character codes; the escaped bytes are single glyphs, one
    // 8-pixel cell each.
    const Line lines[] = {
        {232, 112, "Die Spektrolin"},
        {120, 144, "Die Simulation zeigt, wie die Bildgr\x94\xE1" "e B"},
        {120, 192, " - der Gegenstandsgr\x94\xE1" "e G "},
        {120, 208, " - der Gegenstandsweite g und"},
        {120, 224, " - der Bildweite b abh\x84ngt"},
        {120, 256, "Finde den gesetzm\x84\xE1igen Zusammenhang!"},
    };
    for (const Line& line : lines)
        for (std::size_t c = 0; c < line.text.size(); ++c)
            for (int k = 0; k < 16; ++k)
                for (int j = 0; j < 8; ++j) {
                    // Each glyph is 16 bytes, one per row k; bit j of that byte decides column j,
                    // so character c of a line covers x from line.x + 8c to line.x + 8c + 7.
                    const bool set = (fontGlyphs[16 * static_cast<unsigned char>(line.text[c]) + k] >> j) & 1;
                    ASSERT_EQ(Pixel(3, line.x + 8 * static_cast<int>(c) + j, line.y + k), set ? 0x000000FFu : 0x00FFFFAAu)
                        << line.text;
                }

    InteractionLocals locals;
    // The pass reads the queued key and recomposes, so the box's border and fill are replaced by
    // page 2's frame.
    RunInteractionPass(locals);  // reads the key that cut the wait short
    EXPECT_NE(Pixel(3, 100, 100), 0x000000FFu);
    EXPECT_EQ(Pixel(3, 101, 101), Pixel(2, 101, 101));
}

// What a screen reader is told: the nine buttons by name and place, the four
// values after every frame, and the info panel's text while it shows.
TEST_F(Interaction, ScreenReadersHearTheButtonsTheValuesAndTheInfoPanel)
{
    // Nine buttons, each checked by name, x and width, all at y 456 and 20 high: the same row the
    // mouse tests hit between 457 and 475.
    const struct {
        const char* name;
        int x, width;
    } expected[] = {
        {"Hinweis anzeigen", 150, 16},  {"Gegenstand nach links", 174, 20}, {"Gegenstand nach rechts", 199, 20},
        {"Gegenstand kleiner", 224, 18}, {"Gegenstand größer", 247, 18},   {"Kamera kürzer", 280, 20},
        {"Kamera länger", 305, 20},     {"Startwerte", 340, 90},          {"Ende", 440, 50},
    };
    ASSERT_EQ(spokenButtons.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(spokenButtons[i].name, expected[i].name);
        EXPECT_EQ(spokenButtons[i].x, expected[i].x) << expected[i].name;
        EXPECT_EQ(spokenButtons[i].width, expected[i].width) << expected[i].name;
        EXPECT_EQ(spokenButtons[i].y, 456) << expected[i].name;
        EXPECT_EQ(spokenButtons[i].height, 20) << expected[i].name;
    }
    EXPECT_EQ(spokenStatus,
              "Gegenstandsweite g = 300 cm, Bildweite b = 200 cm, Gegenstandsgröße G = 120 cm, Bildgröße B = 80 cm");

    // "k" makes the tree smaller: B = 200 * 119 / 300 = 79.3 is shown as 79.
    InteractionLocals locals;
    ApplyKey("k", locals);
    RecomposeFrame();
    EXPECT_EQ(spokenStatus,
              "Gegenstandsweite g = 300 cm, Bildweite b = 200 cm, Gegenstandsgröße G = 119 cm, Bildgröße B = 79 cm");

    {
        std::lock_guard lock(screenLock);
        // Setting keyArrived directly ends the pause without queuing a key for a later pass.
        keyArrived = true;  // ends the panel's pause at once
    }
    ShowInfoPanel();
    EXPECT_NE(spokenPanel.find("Die Simulation zeigt, wie die Bildgröße B des Spektrolinbildes von - der "
                               "Gegenstandsgröße G - der Gegenstandsweite g und - der Bildweite b abhängt"),
              std::string::npos)
        << spokenPanel;
    EXPECT_NE(spokenPanel.find("Finde den gesetzmäßigen Zusammenhang!"), std::string::npos) << spokenPanel;
    // The next frame empties what is spoken for the panel.
    RecomposeFrame();
    EXPECT_EQ(spokenPanel, "") << "the next frame removes the panel";
}
