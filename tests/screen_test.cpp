// Pages, page selection and copies, the key queue, the mouse state and waits.
#include <chrono>
#include <thread>

#include "drawing/draw.h"
#include "screen/input.h"
#include "drawing/text.h"
#include "screen/window_port.h"
#include "platform/present.h"
#include "pages_fixture.h"

namespace {
// Takes screenLock because the typist threads in the Pause and WaitForInput tests queue keys while
// the main thread is reading them.
void Queue(std::int32_t code)
{
    std::lock_guard lock(screenLock);
    QueueKeyCode(code);
}

// Reports whether any entry of changedRows is set, reading it under the same lock that drawing and
// copying write it under.
bool AnyRowMarked()
{
    std::lock_guard lock(screenLock);
    for (bool marked : changedRows)
        if (marked) return true;
    return false;
}

// Clearing every row mark first means a later AnyRowMarked sees only the marks of the call made
// after it.
void ClearMarks()
{
    std::lock_guard lock(screenLock);
    changedRows.fill(false);
}

// Measures with steady_clock, which does not jump with the wall clock; captureless lambdas convert
// to the plain function pointer taken here.
long long MillisecondsOf(void (*work)())
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

using Screen = PagesTest;

TEST_F(Screen, OpensWithFourBlackPagesAndPageZeroEverywhere)
{
    // Page 2 is filled before AllocateScreen, so the check below proves that allocation blackens
    // pages that already held pixels.
    FillPage(2, 0x12345678);
    AllocateScreen();
    for (int page = 0; page < pageCount; ++page) EXPECT_TRUE(PixelsNot(page, 0xFF000000).empty()) << page;
    EXPECT_EQ(workPage, 0);
    EXPECT_EQ(shownPage, 0);
    EXPECT_EQ(penX, 0.0f);
    EXPECT_EQ(cursorRow, 1);
    EXPECT_EQ(cursorColumn, 1);
    EXPECT_EQ(foregroundColour, 0xFFFFFFFFu);
    EXPECT_EQ(backgroundColour, 0xFF000000u);
}

TEST_F(Screen, SetPagesTakesOnlyIndicesInRange)
{
    struct Case {
        int work, shown, expectWork, expectShown;
    };
    // Rows run in order against the same state, so a refused index keeps what the row before set:
    // {9, 3} keeps work page 2 and {1, 4} keeps shown page 3, while -1 for both gives 0 and 0.
    const Case cases[] = {
        {2, 3, 2, 3}, {9, 3, 2, 3}, {1, 4, 1, 3}, {-1, 2, 1, 2}, {3, -7, 3, 2}, {-1, -1, 0, 0}, {4, 9, 0, 0},
        // An own page is drawn on, never shown.
        {firstOwnPage + 1, firstOwnPage + 1, firstOwnPage + 1, 0},
    };
    for (const Case& c : cases) {
        SetPages(c.work, c.shown);
        EXPECT_EQ(workPage, c.expectWork) << c.work << "," << c.shown;
        EXPECT_EQ(shownPage, c.expectShown) << c.work << "," << c.shown;
    }
}

TEST_F(Screen, ChangingTheShownPageMarksAllRowsAndNamingItAgainMarksNone)
{
    ClearMarks();
    SetPages(0, 3);
    EXPECT_TRUE(AnyRowMarked());
    ClearMarks();
    // Only the work page changes here; the shown page stays 3, so no row is marked.
    SetPages(3, 3);
    EXPECT_FALSE(AnyRowMarked());
}

TEST_F(Screen, CopyPageCopiesResolvesNegativesAndRefusesLargeIndices)
{
    FillPage(0, 0xFF112233);
    FillPage(2, 0x00ABCDEF);
    SetPages(0, 3);
    ClearMarks();

    // CopyPage returns 0 when it copies and 1 when it refuses an index; copying page 2 onto itself
    // leaves its pixels as they were.
    EXPECT_EQ(CopyPage(2, 2), 0);
    EXPECT_TRUE(PixelsNot(2, 0x00ABCDEF).empty());
    // Index 4 is refused whether it is the source or the target, and the target page 1 stays
    // black.
    EXPECT_EQ(CopyPage(0, 4), 1);
    EXPECT_EQ(CopyPage(4, 1), 1);
    EXPECT_TRUE(PixelsNot(1, 0xFF000000).empty());
    // Page 3 is shown and nothing was copied onto it, so no row is marked.
    EXPECT_FALSE(AnyRowMarked());

    EXPECT_EQ(CopyPage(2, 1), 0);
    EXPECT_TRUE(PixelsNot(1, 0x00ABCDEF).empty());
    // A copy onto page 1 succeeds but marks nothing, since only the shown page's rows are marked.
    EXPECT_FALSE(AnyRowMarked()) << "page 1 is not shown";

    EXPECT_EQ(CopyPage(-1, -1), 0);  // work page 0 onto shown page 3
    EXPECT_TRUE(PixelsNot(3, 0xFF112233).empty());
    // The lock is held to the end of the test while every row mark is read.
    std::lock_guard lock(screenLock);
    for (bool marked : changedRows) EXPECT_TRUE(marked);
}

TEST_F(Screen, ReadKeyReturnsNothingOneByteOrTheTwoBytesOfAnExtendedKey)
{
    // An empty queue gives an empty string.
    EXPECT_EQ(ReadKey(), "");
    Queue('r');
    // A code above 0x7F with no high byte comes back as its single byte.
    Queue(0x84);
    // A code whose low byte is 0xFF comes back as two bytes: 0xFF, then the high byte, here 0x48.
    Queue(0x48FF);
    Queue(closeRequestCode);
    EXPECT_EQ(ReadKey(), "r");
    EXPECT_EQ(ReadKey(), "\x84");
    EXPECT_EQ(ReadKey(), "\xFF\x48");
    EXPECT_EQ(ReadKey(), "\xFFk");
    EXPECT_EQ(ReadKey(), "");
}

TEST_F(Screen, AFullQueueKeepsTheNewestFifteenInOrder)
{
    // Sixteen keys go into a queue that keeps fifteen, so 'a' is dropped and 'b' to 'p' are read.
    for (int i = 0; i < 16; ++i) Queue('a' + i);
    for (int i = 1; i < 16; ++i) EXPECT_EQ(ReadKey(), std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(ReadKey(), "");
    // Of forty keys, only the last fifteen (i from 25 to 39) are left.
    for (int i = 0; i < 40; ++i) Queue('A' + i % 26);  // wraps the ring several times
    for (int i = 25; i < 40; ++i) EXPECT_EQ(ReadKey(), std::string(1, static_cast<char>('A' + i % 26)));
}

TEST_F(Screen, PauseEndsEarlyOnAQueuedKeyAndLeavesItInTheQueue)
{
    // A key already queued ends the pause well before its 1000 ms, and ReadKey still finds it.
    Queue('x');
    EXPECT_LT(MillisecondsOf([] { Pause(1000); }), 500);
    EXPECT_EQ(ReadKey(), "x");

    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Queue('y');
    });
    const long long waited = MillisecondsOf([] { Pause(1000); });
    typist.join();
    // The bounds of 150 and 800 ms leave room for scheduling around the typist's 200 ms.
    EXPECT_GE(waited, 150);
    EXPECT_LT(waited, 800);
    EXPECT_EQ(ReadKey(), "y");

    // ReadKey has emptied the queue, so Pause(100) runs its full time and Pause(0) returns at
    // once.
    EXPECT_GE(MillisecondsOf([] { Pause(100); }), 90) << "no key since the last read";
    EXPECT_LT(MillisecondsOf([] { Pause(0); }), 50);
}

TEST_F(Screen, PauseMinusOneWaitsForAKey)
{
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Queue('z');
    });
    // Pause(-1) has no time bound and returns only once the typist queues 'z' at 150 ms.
    EXPECT_GE(MillisecondsOf([] { Pause(-1); }), 100);
    typist.join();
    EXPECT_EQ(ReadKey(), "z");
}

TEST_F(Screen, ReadMouseReportsMinusOnesUnlessActiveWithThePointerInside)
{
    int x, y, wheel, buttons, clip;
    // With no pointer seen yet, ReadMouse returns 1 and sets the values to -1.
    EXPECT_EQ(ReadMouse(x, y, wheel, buttons, clip), 1) << "no pointer yet";
    EXPECT_EQ(x, -1);
    EXPECT_EQ(clip, -1);
    {
        std::lock_guard lock(screenLock);
        MovePointer(200, 460);
        PressButton(1);
        PressButton(2);
        TurnWheel(2);
        TurnWheel(-1);
    }
    EXPECT_EQ(ReadMouse(x, y, wheel, buttons, clip), 0);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 460);
    // Wheel turns add up between reads: 2 + (-1) = 1.
    EXPECT_EQ(wheel, 1);
    // Buttons form a bit mask, 1 for left and 2 for right.
    EXPECT_EQ(buttons, 3) << "left and right together";
    EXPECT_EQ(clip, 0);
    {
        std::lock_guard lock(screenLock);
        MovePointer(700, 460);  // dragged out with the buttons held
        ReleaseButton(1);
        ReleaseButton(2);
    }
    // With the pointer at x 700, ReadMouse returns 1 and reports buttons as -1.
    EXPECT_EQ(ReadMouse(x, y, wheel, buttons, clip), 1);
    EXPECT_EQ(buttons, -1);
    {
        std::lock_guard lock(screenLock);
        MovePointer(10, 10);
    }
    EXPECT_EQ(ReadMouse(x, y, wheel, buttons, clip), 0);
    // The releases made while outside still count: back inside, no button is down.
    EXPECT_EQ(buttons, 0) << "released outside, back inside";
    {
        std::lock_guard lock(screenLock);
        SetFocused(false);
    }
    // Without focus, the values are -1 again, the wheel too.
    EXPECT_EQ(ReadMouse(x, y, wheel, buttons, clip), 1);
    EXPECT_EQ(wheel, -1);
}

TEST_F(Screen, AnInstantClickIsSeenOnceAtItsPressPosition)
{
    int x, y, wheel, buttons, clip;
    {
        std::lock_guard lock(screenLock);
        // A press and a release between two reads are latched, so the next read reports the button
        // once, at the press position (310, 465); the read after it reports the release position.
        MovePointer(310, 465);
        PressButton(1);
        MovePointer(320, 470);
        ReleaseButton(1);
    }
    ReadMouse(x, y, wheel, buttons, clip);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 465);
    ReadMouse(x, y, wheel, buttons, clip);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, 320);

    // A press that a read has seen is not latched again on its release.
    {
        std::lock_guard lock(screenLock);
        PressButton(1);
    }
    ReadMouse(x, y, wheel, buttons, clip);
    EXPECT_EQ(buttons, 1);
    {
        std::lock_guard lock(screenLock);
        ReleaseButton(1);
    }
    ReadMouse(x, y, wheel, buttons, clip);
    EXPECT_EQ(buttons, 0);
}

TEST_F(Screen, WaitForInputReturnsOnAKeyAndOtherwiseAfterItsBound)
{
    // ReadKey empties the queue first, so WaitForInput(60) runs to its bound.
    ReadKey();
    EXPECT_GE(MillisecondsOf([] { WaitForInput(60); }), 50);
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Queue('q');
    });
    // A key queued at 30 ms ends the wait far below its 5000 ms bound.
    EXPECT_LT(MillisecondsOf([] { WaitForInput(5000); }), 2000);
    typist.join();
    EXPECT_EQ(ReadKey(), "q");
}

TEST(WindowTitle, IsTheProgramFileNameWithoutDirectoryAndLastExtension)
{
    EXPECT_EQ(WindowTitleFor("/usr/games/spektrolin"), "spektrolin");
    // Either kind of slash ends the directory, and only the last extension is cut off:
    // "lochkamera.v2.bin" keeps ".v2".
    EXPECT_EQ(WindowTitleFor("C:\\Schule\\spektrolin.exe"), "spektrolin");
    EXPECT_EQ(WindowTitleFor("./lochkamera.v2.bin"), "lochkamera.v2");
    EXPECT_EQ(WindowTitleFor("spektrolin"), "spektrolin");
}

TEST_F(Screen, DrawingOnTheShownPageMarksTheBandItWrote)
{
    SetPages(1, 3);
    ClearMarks();
    // Drawing on page 1 while page 3 is shown marks no row.
    DrawLine(10, 40, 300, 60, 0xFFFFFFFF, lineShape, solidStyle, absolutePoints);
    EXPECT_FALSE(AnyRowMarked()) << "page 1 is not shown";

    SetPages(3, 3);
    DrawLine(10, 40, 300, 60, 0xFFFFFFFF, lineShape, solidStyle, absolutePoints);
    LocateText(20, 1);
    PrintText("x");
    std::lock_guard lock(screenLock);
    // The line covers rows 40 to 60; text at cursor row 20 covers 16 rows starting at (20 - 1) *
    // 16 = 304, so rows 304 to 319.
    for (int y = 0; y < pageHeight; ++y)
        EXPECT_EQ(changedRows[y], (y >= 40 && y <= 60) || (y >= 304 && y <= 319)) << y;
}


// The window layer takes only what differs from what it presented: a copy
// onto the shown page that changes nothing gives nothing to scale, and a
// change gives the columns that differ.
TEST_F(Screen, TakingChangesKeepsOnlyTheColumnsThatDiffer)
{
    SetPages(0, 3);
    {
        std::lock_guard lock(screenLock);
        // Passing true takes the whole picture, whether or not any pixel differs.
        ASSERT_TRUE(TakeShownChanges(true)) << "a whole picture is always taken";
    }
    CopyPage(0, 3);  // the same black again: every row marked
    {
        std::lock_guard lock(screenLock);
        // The copy marked every row, but no pixel differs from what was presented, so there is
        // nothing to take.
        EXPECT_FALSE(TakeShownChanges(false)) << "marked rows without a different pixel";
    }
    // Two pixels in row 40 and one in row 300 give the spans 100 to 130 and 639 to 639, with top
    // 40 and bottom 300.
    PageRow(0, 40)[100] = 0xFF112233;
    PageRow(0, 40)[130] = 0xFF112233;
    PageRow(0, 300)[639] = 0xFF445566;
    CopyPage(0, 3);
    std::lock_guard lock(screenLock);
    ASSERT_TRUE(TakeShownChanges(false));
    const PageSpans& spans = PresentedSpans();
    EXPECT_EQ(spans.top, 40);
    EXPECT_EQ(spans.bottom, 300);
    EXPECT_EQ(spans.left[40], 100);
    EXPECT_EQ(spans.right[40], 130);
    EXPECT_EQ(spans.left[300], 639);
    EXPECT_EQ(spans.right[300], 639);
    EXPECT_GT(spans.left[41], spans.right[41]) << "an unchanged row has no span";
    EXPECT_EQ(PresentedPage()[40 * pageWidth + 130], 0xFF112233u);
    EXPECT_EQ(PresentedPage()[300 * pageWidth + 639], 0xFF445566u);
    // Taking the changes also clears every row mark.
    for (bool marked : changedRows) EXPECT_FALSE(marked);
}
