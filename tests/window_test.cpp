// The real program in a real window under Xvfb, driven with xdotool.
#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "frames.h"
#include "screen/screen_state.h"
#include "model/aperture.h"
#include "pictures/aperture_panel.h"
#include "pictures/side_text.h"
#include "model/lesson.h"
#include "loop/measuring.h"
#include "model/series.h"
#include "model/state.h"
#include "pictures/series_panel.h"
#include "model/gate.h"
#include "loop/startup.h"
#include "scaling/view.h"
#include "sharp_reference.h"
#include "x11_session.h"
#include "loop/panels.h"

namespace {
const std::string program = SPEKTROLIN_PROGRAM;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.ok()) << "Xvfb did not start";
        pid = session.StartProgram(program);
        window = session.FindWindow("spektrolin");
        ASSERT_NE(window, 0ul) << "no window titled spektrolin";
        const RgbPicture first = FirstFrame();
        ASSERT_EQ(Differences(session.WaitForPicture(window, first), first), 0) << "the first frame never showed";
    }

    void Click(int x, int y)
    {
        session.Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                        std::to_string(y) + " click 1");
    }

    void Key(const std::string& name) { session.Xdotool("key " + name); }

    void ExpectPicture(const RgbPicture& expected, const std::string& what)
    {
        EXPECT_EQ(Differences(session.WaitForPicture(window, expected), expected), 0) << what;
    }

    // Status and milliseconds from now until the program ends.
    std::pair<std::optional<int>, long long> TimeExit()
    {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<int> status = session.WaitForExit(pid, 3000);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return {status, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()};
    }

    X11Session session;
    pid_t pid = -1;
    unsigned long window = 0;
};

TEST_F(RealWindow, OpensCentredAt640By480WithTheFirstFramePixelForPixel)
{
    int x, y, width, height;
    session.WindowPosition(window, x, y, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(x, (1024 - 640) / 2);
    EXPECT_EQ(y, (768 - 480) / 2);
}

TEST_F(RealWindow, ButtonsAndKeysShowTheFramesOfTheirStates)
{
    struct Step {
        const char* what;
        int clickX;  // 0: a key instead
        const char* key;
        int b, G, X;
    };
    const Step steps[] = {
        {"object right", 209, nullptr, 200, 120, 82},   {"object left", 184, nullptr, 200, 120, 80},
        {"object smaller", 233, nullptr, 200, 119, 80}, {"object larger", 256, nullptr, 200, 120, 80},
        {"camera shorter", 290, nullptr, 198, 120, 80}, {"camera shorter", 290, nullptr, 196, 120, 80},
        {"camera longer", 315, nullptr, 198, 120, 80},  {"key l", 0, "l", 198, 120, 78},
        {"key g", 0, "g", 198, 122, 78},                {"key k", 0, "k", 198, 121, 78},
        {"key G does nothing", 0, "G", 198, 121, 78},   {"Startwerte", 385, nullptr, 200, 120, 80},
    };
    for (const Step& step : steps) {
        if (step.clickX)
            Click(step.clickX, 465);
        else
            Key(step.key);
        ExpectPicture(LaterFrame(step.b, step.G, step.X), step.what);
    }
}

TEST_F(RealWindow, HoldingTheButtonRepeatsAboutTenTimesASecond)
{
    session.Xdotool("mousemove --window " + std::to_string(window) + " 315 465 mousedown 1");
    SleepMs(1000);
    session.Xdotool("mouseup 1");
    SleepMs(300);
    // The last step's frame, once it is drawn (a busy machine may take a while).
    int steps = -1;
    for (int attempt = 0; attempt < 30 && steps < 0; ++attempt) {
        if (attempt) SleepMs(100);
        const RgbPicture shot = session.Screenshot(window);
        ASSERT_EQ(shot.pixels.size(), 640u * 480) << "the window could not be read";
        for (int k = 1; k <= 29 && steps < 0; ++k)
            if (Differences(shot, LaterFrame(200 + 2 * k, 120, 80)) == 0) steps = k;
    }
    EXPECT_GE(steps, 5) << "steps in one second of holding";
    EXPECT_LE(steps, 14) << "steps in one second of holding";
}

// The camera's keys L and K step it as its buttons do; a Shift click takes a
// fine step of 1 cm; held, a button speeds up after a second: 2,5 s from
// b = 200 cm reach further than 25 steps at ten a second could.
TEST_F(RealWindow, CameraKeysFineStepsAndAHeldButtonThatSpeedsUp)
{
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    Key("K");
    ExpectPicture(LaterFrame(198, 120, 80), "K: the camera 2 cm shorter");
    Key("L");
    Key("L");
    ExpectPicture(LaterFrame(202, 120, 80), "L: 2 cm longer, twice");
    session.Xdotool("mousemove --window " + std::to_string(window) + " 290 465 keydown shift click 1 keyup shift");
    ExpectPicture(LaterFrame(201, 120, 80), "Shift and a click on the camera's shorter button: 1 cm");
    Click(315, 465);
    ExpectPicture(LaterFrame(203, 120, 80), "a plain click: 2 cm");
    session.Xdotool("mousemove --window " + std::to_string(window) + " 290 465 mousedown 1");
    SleepMs(2500);
    session.Xdotool("mouseup 1");
    SleepMs(300);
    int shortest = 0;
    for (int attempt = 0; attempt < 30 && !shortest; ++attempt) {
        if (attempt) SleepMs(100);
        const RgbPicture shot = session.Screenshot(window);
        for (int b = 61; b <= 203 && !shortest; b += 2)
            if (Differences(shot, LaterFrame(b, 120, 80)) == 0) shortest = b;
    }
    ASSERT_GT(shortest, 0) << "no frame of a camera length";
    EXPECT_LE(shortest, 203 - 2 * 30) << "more than 30 steps in 2,5 s of holding";
}

// In a real window: the lens lesson with its construction at the pinhole's
// start values (G 120 cm, b 200 cm) and at b = 120 cm keeps every ray within
// the camera's height, half of 250 cm about the axis at y 200, never over
// the labels and the buttons below it; the cover lies over the drawn lens's
// upper half (13 px from the axis at D = 10 cm), beside the middle plane.
TEST(Lens, TheConstructionStaysInTheCameraAndTheCoverLiesOverTheLens)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--linse", "50", "--konstruktion", "1", "--G", "120",
                                            "--abdeckung", "oben"}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    SleepMs(500);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    const std::uint32_t rays[] = {0xFF3030, 0xFFA000, 0x40A0FF};
    for (const int b : {200, 120}) {
        SCOPED_TRACE("b " + std::to_string(b));
        if (b == 120) session.Xdotool("key --delay 30 " + [] {
            std::string keys;
            for (int i = 0; i < 40; ++i) keys += "K ";
            return keys;
        }());
        // The back wall's right edge at 380 + b + 0.15 * 250: the frame of b once it is drawn.
        const int wallEdge = 380 + b + 37;
        RgbPicture shot;
        for (int tries = 0; tries < 50; ++tries) {
            shot = session.Screenshot(window);
            if (shot.pixels.size() == 640u * 480 && shot.pixels[static_cast<std::size_t>(300) * 640 + wallEdge + 2] == 0xDCDCDC)
                break;
            SleepMs(100);
        }
        ASSERT_EQ(shot.pixels.size(), 640u * 480);
        int outside = 0, inside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const std::uint32_t pixel = shot.pixels[static_cast<std::size_t>(y) * 640 + x];
                if (std::find(std::begin(rays), std::end(rays), pixel) == std::end(rays)) continue;
                ++inside;
                if (y > 200 + 125 + 1 || (x > 381 && y < 200 - 125 - 1)) ++outside;
            }
        EXPECT_GT(inside, 100) << "the construction is drawn";
        EXPECT_EQ(outside, 0) << "construction pixels outside the camera's height";
        for (int d = 7; d <= 14; ++d)
            EXPECT_EQ(shot.pixels[static_cast<std::size_t>(200 - d) * 640 + 383], 0x303030u) << "the cover at " << d;
    }
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// At the 125 cm limit the tree's and the camera's buttons stop and say why,
// once, after the window's title (no panel is open, so the window keeps
// its place); the next change takes the note away.
TEST(Stops, TheTreeAndTheCameraAtTheWallsLimitSayWhy)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--g", "192"}, {});  // B = 200 * 120 / 192 = 125 cm
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    const auto click = [&](int x) {
        session.Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " 465 click 1");
    };
    click(209);  // the tree to the right
    EXPECT_NE(session.FindWindow("spektrolin .* Das Bild w.*re gr.*er als die R.*ckwand: den Baum kleiner machen oder "
                                 "die Kamera k.*rzer.", 5000), 0ul) << "the tree's stop";
    click(315);  // the camera longer
    EXPECT_NE(session.FindWindow("spektrolin .* Das Bild w.*re gr.*er als die R.*ckwand: den Baum kleiner machen oder "
                                 "weiter weg stellen.", 5000), 0ul) << "the camera's stop";
    int x, y, width, height;
    session.WindowPosition(window, x, y, width, height);
    EXPECT_EQ(width, 640) << "no panel opened";
    click(290);  // the camera shorter: a change
    EXPECT_NE(session.FindWindow("spektrolin", 5000), 0ul) << "the note goes with the next change";
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

TEST_F(RealWindow, InfoKnobShowsThePanelUntilAKeyIsPressed)
{
    Click(156, 465);
    // The panel, once it is drawn (a busy machine may take a while).
    RgbPicture shot;
    for (int attempt = 0; attempt < 50; ++attempt) {
        shot = session.Screenshot(window);
        if (shot.pixels.size() == 640u * 480 && shot.pixels[100 * 640 + 100] == 0x0000FFu) break;
        SleepMs(100);
    }
    ASSERT_EQ(shot.pixels.size(), 640u * 480) << "the window could not be read";
    EXPECT_EQ(shot.pixels[100 * 640 + 100], 0x0000FFu) << "the panel's blue frame";
    EXPECT_EQ(shot.pixels[200 * 640 + 110], 0xFFFFAAu) << "its pale yellow inside";
    Key("x");
    ExpectPicture(LaterFrame(200, 120, 80), "the next frame removes the panel");
}

TEST_F(RealWindow, KeyEEndsWithStatusZeroWithinHalfASecond)
{
    Key("e");
    const auto [status, ms] = TimeExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_LT(ms, 500);
}

TEST_F(RealWindow, EndeEndsWithStatusZeroWithinHalfASecond)
{
    Click(465, 465);
    const auto [status, ms] = TimeExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_LT(ms, 500);
}

TEST_F(RealWindow, CloseRequestEndsWithStatusZeroWithinHalfASecond)
{
    session.RequestClose(window);
    const auto [status, ms] = TimeExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_LT(ms, 500);
}

// Ending races the window thread's last wake-up against the window's end;
// an X error from that once ended the program by abort. Many endings in a row
// make such a race show.
TEST(Ending, TwentyRunsEndedByEEachEndWithStatusZero)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    for (int run = 0; run < 20; ++run) {
        const pid_t pid = session.StartProgram(program);
        const unsigned long window = session.FindWindow("spektrolin");
        ASSERT_NE(window, 0ul);
        const RgbPicture first = FirstFrame();
        ASSERT_EQ(Differences(session.WaitForPicture(window, first), first), 0) << "run " << run;
        session.Xdotool("windowfocus --sync " + std::to_string(window));
        session.Xdotool("key e");
        const std::optional<int> status = session.WaitForExit(pid, 3000);
        ASSERT_TRUE(status.has_value()) << "run " << run;
        EXPECT_EQ(*status, 0) << "run " << run;
    }
}

TEST(LostDisplay, SaysSoAndExitsWithStatusOneWithinASecond)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    char errorsPath[] = "/tmp/spektrolin-errors.XXXXXX";
    const int errorsFd = mkstemp(errorsPath);
    ASSERT_GE(errorsFd, 0);
    close(errorsFd);
    const pid_t pid = session.StartCommand({"sh", "-c", "exec \"$0\" 2>\"$1\"", program, errorsPath}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    const RgbPicture first = FirstFrame();
    ASSERT_EQ(Differences(session.WaitForPicture(window, first), first), 0);

    session.KillServer();
    const auto killed = std::chrono::steady_clock::now();
    const std::optional<int> status = session.WaitForExit(pid, 3000);
    const auto elapsed = std::chrono::steady_clock::now() - killed;
    ASSERT_TRUE(status.has_value()) << "still running 3 s after the display went away";
    EXPECT_EQ(*status, 1) << "ended by a signal (128 + number) or with another status";
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 1000);
    std::ifstream errors(errorsPath);
    const std::string text((std::istreambuf_iterator<char>(errors)), {});
    EXPECT_EQ(text, "spektrolin: lost the connection to the display\n");
    std::remove(errorsPath);
}

TEST(NoDisplay, ExitsWithStatusOneAndSaysWhy)
{
    std::string errorText;
    EXPECT_EQ(RunWithoutDisplay(program, errorText), 1);
    EXPECT_NE(errorText.find("spektrolin: cannot open its window: no display"), std::string::npos) << errorText;
    EXPECT_EQ(errorText.find('\n'), errorText.size() - 1) << "one line: " << errorText;
}

namespace {
struct ScaledSession {
    X11Session session;
    pid_t pid = -1;
    unsigned long window = 0;

    ScaledSession(int width, int height, bool windowManager) : session(width, height)
    {
        if (!session.ok()) return;
        if (windowManager) {
            session.StartCommand({"openbox", "--sm-disable"}, {});
            SleepMs(500);
        }
        pid = session.StartProgram(program);
        window = session.FindWindow("spektrolin");
    }
};
}  // namespace

TEST(ScaledWindow, OnA1280By1024ScreenTheWindowIs640By480)
{
    ScaledSession s(1280, 1024, false);
    ASSERT_NE(s.window, 0ul);
    const RgbPicture first = FirstFrame();
    EXPECT_EQ(Differences(s.session.WaitForPicture(s.window, first), first), 0);
    int x, y, width, height;
    s.session.WindowPosition(s.window, x, y, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST(ScaledWindow, OnA1920By1080ScreenTheWindowOpensTwiceAsLarge)
{
    ScaledSession s(1920, 1080, false);
    ASSERT_NE(s.window, 0ul);
    int x, y, width, height;
    s.session.WindowPosition(s.window, x, y, width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    const RgbPicture first = Enlarged(FirstFrame(), 2, 1280, 960, 0, 0);
    EXPECT_EQ(Differences(s.session.WaitForPicture(s.window, first), first), 0) << "each page pixel a 2 x 2 block";

    // A click on the scaled "->" under "Gegenstand" acts on that button.
    s.session.Xdotool("mousemove --window " + std::to_string(s.window) + " 419 931 click 1");
    const RgbPicture moved = Enlarged(LaterFrame(200, 120, 82), 2, 1280, 960, 0, 0);
    EXPECT_EQ(Differences(s.session.WaitForPicture(s.window, moved), moved), 0);
}

// Waits until the window shows `page` as the scaling rule says for a picture
// width x height at (left, top); returns the pixels that still break the rule.
int WaitForScaledPicture(X11Session& session, unsigned long window, const RgbPicture& page, int screenWidth,
                         int screenHeight, const View& view)
{
    const SharpReference reference =
        SharpReferenceOf(page, view.width, view.height, screenWidth, screenHeight, view.left, view.top);
    int breaches = -1;
    for (int attempt = 0; attempt < 100 && breaches != 0; ++attempt) {
        if (attempt) SleepMs(50);
        breaches = RuleBreaches(session.Screenshot(window, screenWidth, screenHeight), reference);
    }
    return breaches;
}

// F11 on the screens of classrooms: the picture fills the limiting side,
// scaled by the rule, and the buttons are hit where they are seen.
TEST(ScaledWindow, F11FillsTheScreenAtAFractionalScaleAndButtonsStillHit)
{
    struct Case {
        int screenWidth, screenHeight;
        View picture;  // the expected place and size
    };
    for (const Case c : {Case{1280, 800, {1067, 800, 106, 0}}, Case{1024, 768, {1024, 768, 0, 0}},
                         Case{1920, 1080, {1440, 1080, 240, 0}}}) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight));
        ScaledSession s(c.screenWidth, c.screenHeight, c.screenWidth == 1920);
        ASSERT_NE(s.window, 0ul);
        s.session.Xdotool("windowfocus --sync " + std::to_string(s.window));
        const int k = WindowScaleFor(c.screenWidth, c.screenHeight);
        const RgbPicture first = Enlarged(FirstFrame(), k, 640 * k, 480 * k, 0, 0);
        ASSERT_EQ(Differences(s.session.WaitForPicture(s.window, first), first), 0) << "the window at " << k << "x";

        s.session.Xdotool("key F11");
        SleepMs(1000);
        int x, y, width, height;
        s.session.WindowPosition(s.window, x, y, width, height);
        ASSERT_EQ(width, c.screenWidth);
        ASSERT_EQ(height, c.screenHeight);
        // F11 reached the program as a key too, so the loop drew its later frame.
        EXPECT_EQ(WaitForScaledPicture(s.session, s.window, LaterFrame(200, 120, 80), width, height, c.picture), 0)
            << "the whole screen, " << c.picture.width << " x " << c.picture.height;

        // A click in the middle of the scaled "Gegenstand ->" button (page 209, 465).
        const int clickX = c.picture.left + static_cast<int>((209 + 0.5) * c.picture.width / 640);
        const int clickY = c.picture.top + static_cast<int>((465 + 0.5) * c.picture.height / 480);
        s.session.Xdotool("mousemove --window " + std::to_string(s.window) + " " + std::to_string(clickX) + " " +
                          std::to_string(clickY) + " click 1");
        EXPECT_EQ(WaitForScaledPicture(s.session, s.window, LaterFrame(200, 120, 82), width, height, c.picture), 0)
            << "after a click on the tree's right button";

        s.session.Xdotool("key F11");
        SleepMs(1000);
        s.session.WindowPosition(s.window, x, y, width, height);
        EXPECT_EQ(width, 640 * k) << "F11 again returns to the window";
    }
}

// F11 with the series panel shown, on laptop and projector screens whose
// scale is a fraction: the panel is drawn beside the picture, its grey
// backdrop to its last column (one column too many once left it black).
TEST(ScaledWindow, F11ShowsTheSeriesPanelBesideThePictureToItsLastColumn)
{
    for (const auto& [screenWidth, screenHeight] : {std::pair{1366, 768}, std::pair{1180, 820}}) {
        SCOPED_TRACE(std::to_string(screenWidth) + " x " + std::to_string(screenHeight));
        ScaledSession s(screenWidth, screenHeight, false);
        ASSERT_NE(s.window, 0ul);
        s.session.Xdotool("windowfocus --sync " + std::to_string(s.window));
        s.session.Xdotool("key t");
        SleepMs(500);
        s.session.Xdotool("key F11");
        const View side = SideViewOf(ShownViewBeside(screenWidth, screenHeight, true, 1, sidePageWidth));
        int first = 0, last = 0;
        TargetColumnsOf(side, 0, sidePageWidth - 1, first, last);
        // The backdrop's grey in a row of the empty table (the panel's row
        // 120 of 480), from its fifth column to its last but one (the first
        // is the border).
        const int y = side.top + 120 * side.height / pageHeight;
        int grey = 0;
        for (int attempt = 0; attempt < 100 && grey < last - 5; ++attempt) {
            SleepMs(100);
            const RgbPicture shot = s.session.Screenshot(s.window, screenWidth, screenHeight);
            grey = 0;
            for (int x = side.left + 4; x < side.left + last - 1 && shot.width == screenWidth; ++x)
                grey += shot.pixels[static_cast<std::size_t>(y) * screenWidth + x] == (sidePanelGrey & 0xFFFFFF);
        }
        EXPECT_EQ(grey, last - 5) << "a row of the panel, " << last + 1 << " columns from " << side.left;
        EXPECT_LT(side.left + last, screenWidth);
    }
}

// The program as the Debian package installs it (SPEKTROLIN_INSTALLED_PROGRAM
// names the unpacked /usr/bin/spektrolin): it opens its window, shows the
// first frame and ends on "e".
TEST(InstalledPackage, OpensItsWindowAndEnds)
{
    const char* installed = std::getenv("SPEKTROLIN_INSTALLED_PROGRAM");
    if (!installed) GTEST_SKIP() << "SPEKTROLIN_INSTALLED_PROGRAM is not set";
    X11Session session;
    ASSERT_TRUE(session.ok());
    const pid_t pid = session.StartProgram(installed);
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    const RgbPicture first = FirstFrame();
    EXPECT_EQ(Differences(session.WaitForPicture(window, first), first), 0);
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// A screen smaller than the picture (an old netbook, a forced window size):
// the whole screen shows the picture's middle, and nothing is written past
// the window's own pixels (the sanitizer builds would see it).
TEST(ScaledWindow, OnAScreenSmallerThanThePictureF11ShowsItsMiddle)
{
    ScaledSession s(600, 400, false);
    ASSERT_NE(s.window, 0ul);
    s.session.Xdotool("windowfocus --sync " + std::to_string(s.window));
    s.session.Xdotool("key F11");
    SleepMs(1000);
    int x, y, width, height;
    s.session.WindowPosition(s.window, x, y, width, height);
    ASSERT_EQ(width, 600);
    ASSERT_EQ(height, 400);
    const RgbPicture frame = LaterFrame(200, 120, 80);
    RgbPicture middle{600, 400, {}};
    for (int row = 40; row < 440; ++row)
        for (int column = 20; column < 620; ++column) middle.pixels.push_back(frame.pixels[row * 640 + column]);
    EXPECT_EQ(Differences(s.session.WaitForPicture(s.window, middle), middle), 0);
    s.session.Xdotool("key e");
    const std::optional<int> status = s.session.WaitForExit(s.pid, 3000);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

namespace {
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What `read` gives once `done` holds, or at last after 10 s: the program
// writes its file and the clipboard in its own time, and a busy machine may
// take seconds where an idle one takes milliseconds.
template <typename Read, typename Done>
std::string ReadOnce(Read read, Done done)
{
    std::string text = read();
    for (auto start = std::chrono::steady_clock::now();
         !done(text) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
        SleepMs(100);
        text = read();
    }
    return text;
}

std::string FileTextOnce(const std::string& path, const std::string& wanted)
{
    return ReadOnce([&] { return FileText(path); }, [&](const std::string& text) { return text == wanted; });
}

// What the desktop's clipboard holds, read back with xclip.
std::string ClipboardText(X11Session& session)
{
    std::string pasted;
    if (FILE* clipboard = popen(("DISPLAY=" + session.DisplayName() +
                                 " timeout 5 xclip -o -selection clipboard 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, clipboard)) > 0;) pasted.append(buffer, n);
        pclose(clipboard);
    }
    return pasted;
}

std::string ClipboardTextOnce(X11Session& session, const std::string& wanted)
{
    return ReadOnce([&] { return ClipboardText(session); }, [&](const std::string& text) { return text == wanted; });
}

// Waits up to 2.5 s for the window to be `width` wide (and 480 tall); its
// width then, or the last one seen.
int WaitForWindowWidth(X11Session& session, unsigned long window, int width)
{
    int x = 0, y = 0, shownWidth = 0, shownHeight = 0;
    for (int attempt = 0; attempt < 50 && (shownWidth != width || shownHeight != 480); ++attempt) {
        SleepMs(50);
        session.WindowPosition(window, x, y, shownWidth, shownHeight);
    }
    return shownHeight == 480 ? shownWidth : -shownHeight;
}

// Starts the program in `session`, waits for its first frame and focuses it.
unsigned long StartAndFocus(X11Session& session, pid_t& pid, const std::vector<std::string>& environment = {})
{
    pid = session.StartCommand({program}, environment);
    const unsigned long window = session.FindWindow("spektrolin");
    if (!window) return 0;
    const RgbPicture first = FirstFrame();
    if (Differences(session.WaitForPicture(window, first), first) != 0) return 0;
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    return window;
}
}  // namespace

// "m" records what the picture shows into the series file of the user's
// documents (here the session's fresh home folder), at once; the next start
// reads it and goes on from there.
TEST(MeasurementSeries, MRecordsTheShownValuesIntoTheFileAndTheNextStartGoesOn)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const std::string file = session.HomeFolder() + "/spektrolin-messreihe.csv";
    const std::string header = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    pid_t pid = 0;
    unsigned long window = StartAndFocus(session, pid);
    ASSERT_NE(window, 0ul);
    // m; "l" (the tree 2 cm further away); m; "g" (2 cm taller); m.
    for (const char* key : {"m", "l", "m", "g", "m"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(150);
    }
    ASSERT_EQ(Differences(session.WaitForPicture(window, LaterFrame(200, 122, 78)), LaterFrame(200, 122, 78)), 0)
        << "the picture is the one the keys give: m changes nothing in it";
    const std::string threeRows = header + "1;300;200;120;80;0,667;0,667\r\n"
                                           "2;302;200;120;79;0,658;0,662\r\n"
                                           "3;302;200;122;81;0,664;0,662\r\n";
    EXPECT_EQ(FileTextOnce(file, threeRows), threeRows);
    // "c" while the panel is shown: the table on the clipboard, tab-separated.
    session.Xdotool("key c");
    const std::string table = "Nr.\tg in cm\tb in cm\tG in cm\tB in cm\tB : G\tb : g\r\n"
                              "1\t300\t200\t120\t80\t0,667\t0,667\r\n"
                              "2\t302\t200\t120\t79\t0,658\t0,662\r\n"
                              "3\t302\t200\t122\t81\t0,664\t0,662\r\n";
    EXPECT_EQ(ClipboardTextOnce(session, table), table);
    session.Xdotool("key e");
    ASSERT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));

    window = StartAndFocus(session, pid);
    ASSERT_NE(window, 0ul);
    // "t": the panel beside the picture shows the three rows read back; the
    // picture's 640 x 480 pixels stay the first frame's.
    session.Xdotool("key t");
    EXPECT_EQ(WaitForWindowWidth(session, window, 960), 960);
    const RgbPicture withPanel = PictureBesidePanel(FirstFrame(), PanelOf({{300, 200, 120, 80}, {302, 200, 120, 79},
                                                                           {302, 200, 122, 81}}, ""));
    const RgbPicture shown = session.WaitForPicture(window, withPanel);
    EXPECT_EQ(Differences(shown, withPanel), 0) << "the first frame, and beside it the panel with the three rows ("
                                                << shown.width << " x " << shown.height << ", " << shown.pixels.size()
                                                << " pixels read)";
    session.Xdotool("key t");
    EXPECT_EQ(WaitForWindowWidth(session, window, 640), 640) << "t hides the panel: the window is 640 x 480 again";
    EXPECT_EQ(Differences(session.WaitForPicture(window, FirstFrame()), FirstFrame()), 0);
    session.Xdotool("key m");  // the start values again: a fourth row after the three read back
    const std::string fourRows = threeRows + "4;300;200;120;80;0,667;0,667\r\n";
    EXPECT_EQ(FileTextOnce(file, fourRows), fourRows);
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// Entf twice, a second apart as a person presses it, clears the series;
// any other key or a click between the two cancels the question.
TEST(MeasurementSeries, DeleteTwiceAsAPersonPressesItClearsAndAnythingBetweenCancels)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const std::string file = session.HomeFolder() + "/spektrolin-messreihe.csv";
    const std::string header = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    const std::string twoRows = header + "1;300;200;120;80;0,667;0,667\r\n2;302;200;120;79;0,658;0,662\r\n";
    pid_t pid = 0;
    const unsigned long window = StartAndFocus(session, pid);
    ASSERT_NE(window, 0ul);
    for (const char* key : {"m", "l", "m"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(150);
    }
    EXPECT_EQ(WaitForWindowWidth(session, window, 960), 960) << "m shows the panel";
    const auto fileAfter = [&](int milliseconds) {
        SleepMs(milliseconds);
        return FileText(file);
    };
    ASSERT_EQ(FileTextOnce(file, twoRows), twoRows);
    // Delete; a second; another key; Delete asks anew; a click; Delete asks anew.
    session.Xdotool("key Delete");
    SleepMs(1000);
    session.Xdotool("key x");
    SleepMs(300);
    session.Xdotool("key Delete");
    SleepMs(1000);
    session.Xdotool("mousemove --window " + std::to_string(window) + " 320 100 click 1");
    SleepMs(300);
    session.Xdotool("key Delete");
    EXPECT_EQ(fileAfter(1000), twoRows) << "a key or a click between the two cancelled each question";
    const RgbPicture asked = PictureBesidePanel(LaterFrame(200, 120, 78),
                                                PanelOf({{300, 200, 120, 80}, {302, 200, 120, 79}},
                                                        "Alle Messwerte l\xC3\xB6schen? Entf noch einmal dr\xC3\xBC" "cken."));
    EXPECT_EQ(Differences(session.WaitForPicture(window, asked), asked), 0) << "the question stays on the screen";
    session.Xdotool("key Delete");
    EXPECT_EQ(FileTextOnce(file, header), header) << "the second Delete, a second after the first, cleared the series";
    const RgbPicture cleared = PictureBesidePanel(LaterFrame(200, 120, 78), PanelOf({}, "Alle Messwerte gel\xC3\xB6scht."));
    EXPECT_EQ(Differences(session.WaitForPicture(window, cleared), cleared), 0);
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// A key held down as a child holds it: XTest's key down, 1.5 s of the
// server's repeats, key up, on a series of four rows. Delete only asks,
// Backspace after a typed digit takes the digit alone, and "m" records once.
TEST(MeasurementSeries, HeldKeysNeverDeleteRowsNorAnswerTheQuestion)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const std::string file = session.HomeFolder() + "/spektrolin-messreihe.csv";
    const pid_t pid = session.StartCommand({program, "--verdeckt", "B"}, {});
    const unsigned long hiding = session.FindWindow("spektrolin");
    ASSERT_NE(hiding, 0ul);
    session.Xdotool("windowfocus --sync " + std::to_string(hiding));
    for (const char* key : {"m", "l", "m", "l", "m", "l", "m"}) {
        ASSERT_EQ(session.Xdotool("key " + std::string(key)), 0);
        SleepMs(100);
    }
    const std::string header = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    const std::string fourRows = header + "1;300;200;120;80;0,667;0,667\r\n2;302;200;120;79;0,658;0,662\r\n"
                                          "3;304;200;120;79;0,658;0,658\r\n4;306;200;120;78;0,650;0,654\r\n";
    ASSERT_EQ(FileTextOnce(file, fourRows), fourRows);
    const auto hold = [&](const std::string& key) {
        EXPECT_EQ(session.HoldKey(key, 1500), 0);
        SleepMs(500);
    };
    hold("Delete");
    EXPECT_EQ(FileText(file), fourRows) << "the repeats of Delete answered its question";
    ASSERT_EQ(session.Xdotool("key x"), 0);  // no
    ASSERT_EQ(session.Xdotool("key 8"), 0);
    hold("BackSpace");
    EXPECT_EQ(FileText(file), fourRows) << "Backspace went on past the typed digit";
    ASSERT_EQ(session.Xdotool("key l"), 0);
    hold("m");
    const std::string fiveRows = fourRows + "5;308;200;120;78;0,650;0,649\r\n";
    EXPECT_EQ(FileTextOnce(file, fiveRows), fiveRows);
    ASSERT_EQ(session.Xdotool("key BackSpace"), 0);
    EXPECT_EQ(FileTextOnce(file, fourRows), fourRows) << "a new press removes the last row";
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// Two programs on one series file, recording in turn (a learner who opened
// it twice): each reads what the other wrote before it saves, so every row stays.
TEST(MeasurementSeries, TwoProgramsRecordingInTurnKeepEveryRow)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const std::string file = session.HomeFolder() + "/spektrolin-messreihe.csv";
    pid_t first = 0;
    const unsigned long one = StartAndFocus(session, first);
    ASSERT_NE(one, 0ul);
    const pid_t second = session.StartProgram(program);
    const unsigned long two = session.FindWindow("spektrolin", 10000, second);
    ASSERT_NE(two, 0ul);
    ASSERT_NE(one, two);
    ASSERT_EQ(Differences(session.WaitForPicture(two, FirstFrame()), FirstFrame()), 0);
    const auto keysIn = [&](unsigned long window, std::initializer_list<const char*> keys) {
        session.Xdotool("windowfocus --sync " + std::to_string(window));
        for (const char* key : keys) {
            EXPECT_EQ(session.Xdotool("key " + std::string(key)), 0);
            SleepMs(150);
        }
    };
    const std::string header = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    const std::string row1 = "1;300;200;120;80;0,667;0,667\r\n";
    keysIn(one, {"m"});
    ASSERT_EQ(FileTextOnce(file, header + row1), header + row1);
    keysIn(two, {"l", "m"});
    const std::string twoRows = header + row1 + "2;302;200;120;79;0,658;0,662\r\n";
    ASSERT_EQ(FileTextOnce(file, twoRows), twoRows);
    keysIn(one, {"l", "l", "m"});
    const std::string three = twoRows + "3;304;200;120;79;0,658;0,658\r\n";
    EXPECT_EQ(FileTextOnce(file, three), three) << "the first program wrote its own copy over the second's row";
    for (const unsigned long window : {one, two}) session.RequestClose(window);
    EXPECT_EQ(session.WaitForExit(first, 3000), std::optional<int>(0));
    EXPECT_EQ(session.WaitForExit(second, 3000), std::optional<int>(0));
}

// Two programs on one series file, recording at once (keys sent to both
// windows together, from two threads): the first moves the tree, the second
// shrinks it, 25 rows each, so that each row is its own. Each thread sends
// its next row's keys as soon as its last row is in the file, so that the
// programs save all the time, now one first, now the other, and no key
// waits in a queue. They take turns at saving, so the file holds all 50 rows
// (a series' limit), each program's in its order, no row once in the file
// ever leaves it, and neither reports a failure.
TEST(MeasurementSeries, TwoProgramsRecordingAtOnceKeepEveryRowAndNeitherFails)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const std::string folder = session.HomeFolder();
    std::vector<pid_t> pids;
    std::vector<unsigned long> windows;
    for (const char* errors : {"/errors-1.txt", "/errors-2.txt"}) {
        pids.push_back(session.StartCommand({"sh", "-c", "exec \"$0\" 2>\"$1\"", program, folder + errors}, {}));
        windows.push_back(session.FindWindow("spektrolin", 10000, pids.back()));
        ASSERT_NE(windows.back(), 0ul);
        ASSERT_EQ(Differences(session.WaitForPicture(windows.back(), FirstFrame()), FirstFrame()), 0);
    }
    constexpr int rowsEach = 25;
    // The rows' g and G, as the file holds them.
    const auto rowsOf = [](const std::string& text) {
        std::vector<std::pair<int, int>> rows;
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line);  // the header
        while (std::getline(lines, line)) {
            int number = 0, g = 0, b = 0, G = 0;
            if (std::sscanf(line.c_str(), "%d;%d;%d;%d;", &number, &g, &b, &G) == 4) rows.push_back({g, G});
        }
        return rows;
    };
    const std::string file = folder + "/spektrolin-messreihe.csv";
    // Every row either thread saw in the file: the last file must hold them all.
    std::mutex seenLock;
    std::vector<std::pair<int, int>> seen;
    const auto record = [&](unsigned long window, const char* change, bool moving) {
        for (int i = 1; i <= rowsEach; ++i) {
            const std::pair<int, int> row = moving ? std::pair{300 + 2 * i, 120} : std::pair{300, 120 - i};
            std::string keys = std::string(change) + " m";
            // Looked for often, so that the next keys follow at once. An "m"
            // sent to a window without focus may be dropped by the window
            // system on a loaded machine (once in CI, the tree had moved and
            // no row came for 10 s): it is sent once more, and said.
            for (int attempt = 0; attempt < 2; ++attempt) {
                session.Xdotool("key --window " + std::to_string(window) + " " + keys);
                bool found = false;
                for (int wait = 0; wait < 5000 && !found; ++wait) {
                    const std::vector<std::pair<int, int>> rows = rowsOf(FileText(file));
                    {
                        std::lock_guard lock(seenLock);
                        for (const auto& each : rows)
                            if (std::find(seen.begin(), seen.end(), each) == seen.end()) seen.push_back(each);
                    }
                    found = std::find(rows.begin(), rows.end(), row) != rows.end();
                    if (!found) SleepMs(2);
                }
                if (found) break;
                std::fprintf(stderr, "row (%d, %d) did not come within 10 s; \"m\" is sent again\n", row.first,
                             row.second);
                keys = "m";
            }
        }
    };
    std::thread first(record, windows[0], "l", true), second(record, windows[1], "k", false);
    first.join();
    second.join();
    const std::string text =
        ReadOnce([&] { return FileText(file); }, [&](const std::string& t) { return rowsOf(t).size() >= 2 * rowsEach; });
    const std::vector<std::pair<int, int>> rows = rowsOf(text);
    std::vector<std::pair<int, int>> moved, shrunk;
    for (const auto& row : rows) (row.second == 120 ? moved : shrunk).push_back(row);
    std::vector<std::pair<int, int>> wantedMoved, wantedShrunk;
    for (int i = 1; i <= rowsEach; ++i) {
        wantedMoved.push_back({300 + 2 * i, 120});
        wantedShrunk.push_back({300, 120 - i});
    }
    EXPECT_EQ(moved, wantedMoved) << text;
    EXPECT_EQ(shrunk, wantedShrunk) << text;
    for (const auto& each : seen)
        EXPECT_NE(std::find(rows.begin(), rows.end(), each), rows.end())
            << "row (" << each.first << ", " << each.second << ") was in the file and is lost\n" << text;
    for (const unsigned long window : windows) session.Xdotool("key --window " + std::to_string(window) + " e");
    for (const pid_t pid : pids) EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
    for (const char* errors : {"/errors-1.txt", "/errors-2.txt"})
        EXPECT_EQ(FileText(folder + errors).find("cannot"), std::string::npos) << FileText(folder + errors);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(entry.path().string().ends_with(".neu")) << entry.path() << " left behind";
}

// A documents folder that cannot be written (/proc, not even for root): one
// message on standard error, and the program goes on as before.
TEST(MeasurementSeries, AFolderThatCannotBeWrittenGivesOneMessageAndNoCrash)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const std::string errors = session.HomeFolder() + "/errors.txt";
    const pid_t pid = session.StartCommand({"sh", "-c", "exec \"$0\" 2>\"$1\"", program, errors}, {"HOME=/proc"});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    ASSERT_EQ(Differences(session.WaitForPicture(window, FirstFrame()), FirstFrame()), 0);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    for (const char* key : {"m", "l", "m", "l", "m"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(100);
    }
    ASSERT_EQ(Differences(session.WaitForPicture(window, LaterFrame(200, 120, 76)), LaterFrame(200, 120, 76)), 0)
        << "it still answers";
    session.Xdotool("key e");
    ASSERT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
    EXPECT_EQ(FileText(errors),
              "spektrolin: the series cannot be written to /proc/spektrolin-messreihe.csv; it stays in memory\n");
}

// A lesson's settings as options: the first frame of those start values,
// with B hidden as "?", until the key a reveals it.
TEST(LessonSettings, OptionsGiveTheLessonsFirstFrameAndAReveals)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--g", "250", "--b=150", "--G", "100", "--verdeckt", "B"}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    lesson = {};
    lesson.g = 250, lesson.b = 150, lesson.G = 100;
    lesson.hidden[valueImageSize] = true;
    const RgbPicture first = FirstFrame();
    lesson = {};
    EXPECT_EQ(Differences(session.WaitForPicture(window, first), first), 0) << "the lesson's first frame, B as ?";
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    session.Xdotool("key a");
    const RgbPicture revealed = LaterFrame(150, 100, 130);
    EXPECT_EQ(Differences(session.WaitForPicture(window, revealed), revealed), 0) << "a reveals B";
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// With B hidden the panel beside the picture and the copied table show "?"
// for B and B : G (the file keeps them); a reveals them, and a hides them
// again.
TEST(LessonSettings, AHiddenBStaysOutOfThePanelAndTheClipboardUntilAAndAgainAfterIt)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--verdeckt", "B"}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    const std::vector<SeriesRow> rows = {{300, 200, 120, 80}, {302, 200, 120, 79}};
    const std::string note = "Messwert 2 \xC3\xBC" "bernommen: g = 302 cm, b = 200 cm, G = 120 cm";
    const auto shown = [&](bool revealed, const std::string& note) {
        lesson = {};
        lesson.hidden[valueImageSize] = true;
        valuesRevealed = revealed;
        const RgbPicture picture = PictureBesidePanel(LaterFrame(200, 120, 78), PanelOf(rows, note));
        lesson = {};
        valuesRevealed = false;
        return picture;
    };
    const std::string copied = "Die Tabelle ist in der Zwischenablage.";  // what c says
    const RgbPicture hidden = shown(false, note), revealed = shown(true, copied), hiddenAgain = shown(false, copied);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    for (const char* key : {"m", "l", "m"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(150);
    }
    EXPECT_EQ(Differences(session.WaitForPicture(window, hidden), hidden), 0) << "B and B : G as ? in the panel";
    session.Xdotool("key c");
    const std::string table = "Nr.\tg in cm\tb in cm\tG in cm\tB in cm\tB : G\tb : g\r\n"
                              "1\t300\t200\t120\t?\t?\t0,667\r\n"
                              "2\t302\t200\t120\t?\t?\t0,662\r\n";
    EXPECT_EQ(ClipboardTextOnce(session, table), table);
    const std::string kept = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n"
                             "1;300;200;120;80;0,667;0,667\r\n2;302;200;120;79;0,658;0,662\r\n";
    EXPECT_EQ(FileTextOnce(session.HomeFolder() + "/spektrolin-messreihe.csv", kept), kept) << "the file keeps B";
    session.Xdotool("key a");
    EXPECT_EQ(Differences(session.WaitForPicture(window, revealed), revealed), 0) << "a reveals B in the picture and panel";
    session.Xdotool("key a");
    EXPECT_EQ(Differences(session.WaitForPicture(window, hiddenAgain), hiddenAgain), 0) << "a hides B again";
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// A hidden B is predicted with typed digits: Backspace corrects, Enter
// checks; each check keeps a row with the prediction in the file, and a new
// state takes a new prediction.
TEST(LessonSettings, TypedDigitsAndEnterKeepARowWithThePredictionInTheFile)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--verdeckt", "B"}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    for (const char* key : {"9", "BackSpace", "8", "5", "Return"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(100);
    }
    const std::string file = session.HomeFolder() + "/spektrolin-messreihe.csv";
    const std::string header = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;B vorhergesagt;Abweichung\r\n";
    const std::string one = header + "1;300;200;120;80;0,667;0,667;85;5\r\n";
    EXPECT_EQ(FileTextOnce(file, one), one);
    for (const char* key : {"l", "7", "9", "Return"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(100);
    }
    const std::string two = one + "2;302;200;120;79;0,658;0,662;79;0\r\n";
    EXPECT_EQ(FileTextOnce(file, two), two) << "a new state takes a new prediction";
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// "p" saves the picture alone (the panel beside it stays out) as a PNG in
// the documents folder, each pixel a block of 2 x 2; a second in the same
// minute takes the next name. Read back with stb's reader, which the
// program does not use.
TEST(SavedPicture, PWritesThePictureInWholeBlocksAndNeverOverAnotherFile)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    const RgbPicture first = FirstFrame();
    const RgbPicture paper = ShownPaper();  // what p saves: the frame on white, the whole camera
    ASSERT_EQ(Differences(session.WaitForPicture(window, first), first), 0);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    // The saved pictures in the home folder once there are as many as wanted,
    // or what there is after 30 s (a busy machine writes slowly).
    const auto savedPictures = [&session](std::size_t wanted) {
        std::vector<std::string> found;
        for (int attempt = 0; attempt < 300 && found.size() < wanted; ++attempt) {
            SleepMs(100);
            found.clear();
            for (const auto& entry : std::filesystem::directory_iterator(session.HomeFolder()))
                if (entry.path().filename().string().rfind("spektrolin-bild-", 0) == 0)
                    found.push_back(entry.path().string());
        }
        return found;
    };
    // The second press comes once the first picture is on the disk, as a
    // person's would: within the same minute its name must not be taken again.
    ASSERT_EQ(session.Xdotool("key p"), 0);
    ASSERT_EQ(savedPictures(1).size(), 1u) << "the first press, one file";
    ASSERT_EQ(session.Xdotool("key p"), 0);
    std::vector<std::string> saved = savedPictures(2);
    ASSERT_EQ(saved.size(), 2u) << "two presses, two files";
    std::sort(saved.begin(), saved.end());
    for (const std::string& path : saved) {
        const std::string name = std::filesystem::path(path).filename().string();
        EXPECT_TRUE(name.size() == std::string("spektrolin-bild-2026-12-13-0945.png").size() ||
                    name.find("-2.png") != std::string::npos) << name;
        // A file is named before it is written: read it once it is whole.
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = nullptr;
        for (int attempt = 0; attempt < 300 && !pixels; ++attempt) {
            pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
            if (!pixels) SleepMs(100);
        }
        ASSERT_NE(pixels, nullptr) << path;
        const int wrong = BlockDifferences(pixels, width, height, paper, 2);
        stbi_image_free(pixels);
        EXPECT_EQ(wrong, 0) << path << " (-1: not 1360 x 800)";
    }
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// Who measured, typed in the real window: F2, the name with an umlaut and
// an "e" (which must not end the program), Enter; Ctrl+S then saves the
// series under it, and the name is kept beside the series for the next run.
TEST(LearnerName, TypedAfterF2ItNamesTheFileCtrlSSavesAndIsKeptForTheNextRun)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    ASSERT_EQ(Differences(session.WaitForPicture(window, FirstFrame()), FirstFrame()), 0);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    session.Xdotool("key m");
    session.Xdotool("key F2");
    // The umlaut by its key's name: typing it needs a UTF-8 locale, which a
    // fresh system's test run has not.
    session.Xdotool("type --delay 40 J");
    session.Xdotool("key odiaeresis");
    session.Xdotool("type --delay 40 'rg e'");
    session.Xdotool("key Return ctrl+s");
    const std::filesystem::path home = session.HomeFolder();
    // A file is named before it is written: read it once it is whole.
    std::string saved, text;
    for (int attempt = 0; attempt < 100 && text.find("\r\n1;") == std::string::npos; ++attempt) {
        SleepMs(100);
        for (const auto& entry : std::filesystem::directory_iterator(home))
            if (entry.path().filename().string().starts_with("messreihe-")) saved = entry.path().filename().string();
        if (saved.empty()) continue;
        std::ifstream file(home / saved, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_TRUE(saved.starts_with("messreihe-2") && saved.ends_with("-Jörg-e.csv")) << saved;
    EXPECT_NE(text.find("\r\n1;300;200;120;80;"), std::string::npos) << text;
    EXPECT_EQ(session.WaitForExit(pid, 300), std::nullopt) << "an e typed into the name ends nothing";
    std::ifstream kept(home / "spektrolin-messreihe-name.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "Jörg e");
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// The user's language: LANG beginning with "en" gives English, LC_ALL and
// LC_MESSAGES come first, anything else is German, and --sprache overrides.
TEST(Languages, TheUsersLanguageChoosesThePictureUnlessAnOptionDoes)
{
    language = Language::english;
    const RgbPicture english = FirstFrame();
    language = Language::german;
    const RgbPicture german = FirstFrame();
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> options;
        bool english;
    };
    const Case cases[] = {
        {{"LANG=en_GB.UTF-8"}, {}, true},
        {{"LANG=de_DE.UTF-8"}, {}, false},
        {{"LANG=C.UTF-8"}, {}, false},
        {{"LANG=de_DE.UTF-8", "LC_MESSAGES=en_US.UTF-8"}, {}, true},
        {{"LANG=en_GB.UTF-8", "LC_ALL=de_AT.UTF-8"}, {}, false},
        {{"LANG=en_GB.UTF-8"}, {"--sprache", "de"}, false},
        {{"LANG=de_DE.UTF-8"}, {"--lang=en"}, true},
    };
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    for (const Case& c : cases) {
        std::vector<std::string> command = {program};
        command.insert(command.end(), c.options.begin(), c.options.end());
        const pid_t pid = session.StartCommand(command, c.environment);
        const unsigned long window = session.FindWindow("spektrolin");
        ASSERT_NE(window, 0ul);
        const RgbPicture& expected = c.english ? english : german;
        EXPECT_EQ(Differences(session.WaitForPicture(window, expected), expected), 0)
            << c.environment.back() << (c.options.empty() ? "" : " " + c.options[0]);
        session.Xdotool("windowfocus --sync " + std::to_string(window));
        session.Xdotool("key e");
        ASSERT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
    }
}

// The picture's language as an option: --sprache en gives the English first
// frame, and the keys act as in German.
TEST(Languages, SpracheEnGivesTheEnglishPictureWithTheSameKeys)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--sprache", "en"}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    language = Language::english;
    const RgbPicture first = FirstFrame();
    const RgbPicture later = LaterFrame(200, 120, 78);
    language = Language::german;
    EXPECT_EQ(Differences(session.WaitForPicture(window, first), first), 0) << "the English first frame";
    EXPECT_NE(Differences(first, FirstFrame()), 0) << "English differs from German";
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    session.Xdotool("key l");
    EXPECT_EQ(Differences(session.WaitForPicture(window, later), later), 0) << "l moves the tree";
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

namespace {
// The aperture panel as the program draws it beside the frame of this
// lesson's state after `changes`, drawn here without a window: 320 x 480.
RgbPicture AperturePanelOf(const ApertureSettings& settings)
{
    AllocateScreen();
    lesson = {};
    lesson.aperture = settings;
    ShowFirstFrame();
    RecomposeFrame();
    ShowSidePage(true);
    aperturePanelShown = true;
    RedrawAperturePanel();
    RgbPicture panel{sidePageWidth, pageHeight, {}};
    for (int row = 0; row < pageHeight; ++row)
        for (int column = 0; column < sidePageWidth; ++column)
            panel.pixels.push_back(PageRow(sidePage, row)[column] & 0xFFFFFF);
    aperturePanelShown = false;
    lesson = {};
    return panel;
}

// The frame the loop shows for the start values with this aperture.
RgbPicture ApertureFrameOf(const ApertureSettings& settings)
{
    lesson = {};
    lesson.aperture = settings;
    const RgbPicture frame = LaterFrame(200, 120, 80);
    lesson = {};
    return frame;
}
}  // namespace

// The aperture lesson in a real window: its options give their first frame;
// "b" shows the panel beside an unchanged picture; a click on its buttons
// and its keys change the aperture; "m" records the row with its columns;
// "b" hides the panel again; N twice beside the series starts a new lesson.
TEST(Aperture, OptionsPanelClicksAndKeysGiveTheirFramesBesideThePicture)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--blende", "10", "--loecher", "3"}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    lesson = {};
    lesson.aperture = {10, HoleShape::circle, 3, 0};
    const RgbPicture first = FirstFrame();
    lesson = {};
    ASSERT_EQ(Differences(session.WaitForPicture(window, first), first), 0) << "the first frame of D 10 cm, 3 holes";
    session.Xdotool("windowfocus --sync " + std::to_string(window));

    const auto expectBoth = [&](const ApertureSettings& settings, const std::string& what) {
        const RgbPicture both = PictureBesidePanel(ApertureFrameOf(settings), AperturePanelOf(settings));
        EXPECT_EQ(Differences(session.WaitForPicture(window, both), both), 0) << what;
    };
    session.Xdotool("key b");
    expectBoth({10, HoleShape::circle, 3, 0}, "b: the panel beside the picture");
    // "Quadrat" from column 17 of row 5, "1" at column 10 of row 7, in side-page pixels.
    session.Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(640 + 8 * 17 + 4) + " " +
                    std::to_string(16 * 4 + 8) + " click 1");
    expectBoth({10, HoleShape::square, 3, 0}, "a click on Quadrat");
    session.Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(640 + 8 * 9 + 4) + " " +
                    std::to_string(16 * 6 + 8) + " click 1");
    expectBoth({10, HoleShape::square, 1, 0}, "a click on 1");
    session.Xdotool("key plus");
    expectBoth({15, HoleShape::square, 1, 0}, "+ makes the hole larger");
    session.Xdotool("key s s");
    expectBoth({15, HoleShape::square, 1, 50}, "s twice: the second lens");
    session.Xdotool("key m");
    const std::string seriesFile = session.HomeFolder() + "/spektrolin-messreihe.csv";
    // f 50 cm at g 300 cm: sharp at 60 cm, so at b 200 cm S = 15 cm * (200 - 60) / 60 = 35 cm.
    const std::string row = ";Form;Lochzahl;S in cm;S : D;Helligkeit;f in cm;scharf;1/g in 1/m;1/b in 1/m;gb/(g+b) in cm\r\n"
                            "1;300;200;120;80;0,667;0,667;15;Quadrat;1;35,0;2,333;225;50;nein;0,333;0,500;120,0\r\n";
    const std::string file = ReadOnce([&] { return FileText(seriesFile); },
                                      [&](const std::string& text) { return text.find(row) != std::string::npos; });
    EXPECT_NE(file.find(row), std::string::npos) << file;
    seriesNote = "Messwert 1 übernommen: g = 300 cm, b = 200 cm, G = 120 cm, B = 80 cm, D = 15 cm, f = 50 cm";
    expectBoth({15, HoleShape::square, 1, 50}, "m records beside the aperture panel, which says so");
    seriesNote.clear();
    session.Xdotool("key b");
    EXPECT_EQ(WaitForWindowWidth(session, window, 640), 640) << "b hides the panel: the window is 640 x 480 again";
    // "Neue Stunde" beside the series: N, another key (which cancels), then N twice.
    session.Xdotool("key t");
    EXPECT_EQ(WaitForWindowWidth(session, window, 960), 960) << "t shows the series";
    session.Xdotool("key N x N");
    SleepMs(300);
    EXPECT_EQ(WaitForWindowWidth(session, window, 960), 960) << "a key between the two N cancels";
    session.Xdotool("key N");
    SleepMs(100);
    session.Xdotool("key N");
    EXPECT_EQ(WaitForWindowWidth(session, window, 640), 640) << "a new lesson: no panel";
    const RgbPicture lessonStart = ApertureFrameOf({10, HoleShape::circle, 3, 0});
    EXPECT_EQ(Differences(session.WaitForPicture(window, lessonStart), lessonStart), 0)
        << "the lesson's start values and its aperture (its link chose D 10 cm, three holes)";
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    const std::string kept = ReadOnce([&] { return FileText(seriesFile); },
                                      [&](const std::string& text) { return lines(text) == 1; });
    EXPECT_EQ(lines(kept), 1) << "no rows: " << kept;
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
}

// Settings the program does not take: a message naming them, status 2.
TEST(Aperture, RefusedOptionsEndWithStatusTwoAndSayWhy)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const std::string errors = session.HomeFolder() + "/errors.txt";
    const pid_t pid = session.StartCommand({"sh", "-c", "exec \"$0\" --blende 7 2>\"$1\"", program, errors}, {});
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(2));
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find("--blende"), std::string::npos) << said;
    EXPECT_NE(said.find("30 or 40"), std::string::npos) << said;
}

// The lens lesson in a real window: rows recorded with the keys at a lens's
// sharp distance carry its columns, "d" twice shows 1/b over 1/g with its
// law beside the picture; with f hidden, typed digits and Enter check a
// prediction of f into the file.
TEST(Lens, ASeriesItsDiagramAndAPredictionOfF)
{
    X11Session session;
    ASSERT_TRUE(session.ok()) << "Xvfb did not start";
    const pid_t pid = session.StartCommand({program, "--linse", "50", "--g", "150", "--b", "75", "--G", "50"}, {});
    const unsigned long window = session.FindWindow("spektrolin");
    ASSERT_NE(window, 0ul);
    lesson = {};
    lesson.g = 150, lesson.b = 75, lesson.G = 50;
    lesson.aperture = {lensDiameter, HoleShape::circle, 1, 50};
    const RgbPicture first = FirstFrame();
    ASSERT_EQ(Differences(session.WaitForPicture(window, first), first), 0) << "the first frame with the lens";
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    session.Xdotool("key m");
    SleepMs(200);
    session.Xdotool("key l");
    SleepMs(200);
    session.Xdotool("key m");
    const std::string seriesFile = session.HomeFolder() + "/spektrolin-messreihe.csv";
    // At g 150 cm the sharp distance is 75 cm: the row gives f = 50 cm; at 152 cm, 50,3 cm.
    const std::string rows = "1;150;75;50;25;0,500;0,500;10;Kreis;1;0,0;0,000;711;50;ja;0,667;1,333;50,0\r\n"
                             "2;152;75;50;25;0,500;0,493;10;Kreis;1;0,1;0,007;711;50;ja;0,658;1,333;50,2\r\n";
    const std::string file = ReadOnce([&] { return FileText(seriesFile); },
                                      [&](const std::string& text) { return text.find(rows) != std::string::npos; });
    EXPECT_NE(file.find(rows), std::string::npos) << file;
    session.Xdotool("key d d");
    // 1/b over 1/g in thousandths of 1/m, worked out from the optics: 1/g
    // reaches 0,667 (5 steps of 0,2 across) and 1/b 1,333 (5 steps of 0,5
    // up), on the frame from column 40 to 308 and row 360 up to 262 of the
    // panel, right of the picture's 640 columns. The points stand at (1/150,
    // 1/75) and (1/152, 1/75); the line of slope -1 through 1/f = 2 (f = 50
    // cm) passes (0,5; 1,5).
    const auto column = [](int thousandths) { return 640 + 40 + static_cast<int>(thousandths * 268.0 / 1000 + 0.5); };
    const auto row = [](int thousandths) { return 360 - static_cast<int>(thousandths * 98.0 / 2500 + 0.5); };
    const auto colourAt = [](const RgbPicture& picture, int x, int y) {
        return picture.pixels[static_cast<std::size_t>(y) * 960 + static_cast<std::size_t>(x)];
    };
    const auto near = [&](const RgbPicture& picture, int x, int y, std::uint32_t colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (colourAt(picture, x + dx, y + dy) == colour) return true;
        return false;
    };
    constexpr std::uint32_t pointRed = 0xC00000, fitBlue = 0x0060C0;
    RgbPicture shown;
    for (int tries = 0; tries < 50; ++tries) {
        shown = session.Screenshot(window, 960, 480);
        if (shown.width == 960 && colourAt(shown, column(667), row(1333)) == pointRed) break;
        SleepMs(100);
    }
    ASSERT_EQ(shown.width, 960);
    EXPECT_EQ(colourAt(shown, column(667), row(1333)), pointRed) << "the point of g 150, b 75";
    EXPECT_EQ(colourAt(shown, column(658), row(1333)), pointRed) << "the point of g 152, b 75";
    EXPECT_TRUE(near(shown, column(500), row(1500), fitBlue)) << "the line of f = 50 cm at 1/g = 0,5";
    EXPECT_TRUE(near(shown, column(900), row(1100), fitBlue)) << "the line of f = 50 cm at 1/g = 0,9";
    EXPECT_FALSE(near(shown, column(500), row(1000), fitBlue)) << "no line where f would be 67 cm";
    // Beside that diagram the table has the lens's columns (g, b, 1/g, 1/b,
    // g b / (g + b)): its head and two rows as the panel draws them.
    {
        AllocateScreen();
        ShowFirstFrame();
        SeriesRow recorded;
        recorded.g = 150, recorded.b = 75, recorded.G = 50, recorded.B = 25;
        recorded.withAperture = true, recorded.D = 10, recorded.f = 50;
        SeriesRow next = recorded;
        next.g = 152;
        seriesRows = {recorded, next};
        seriesDiagram = SeriesDiagram::lens;
        ShowSidePage(true);
        DrawSeriesPanel("", "", "");
        int differing = 0;
        for (int y = 16; y < 64; ++y)
            for (int x = 0; x < sidePageWidth; ++x)
                differing += (PageRow(sidePage, y)[x] & 0xFFFFFF) != colourAt(shown, 640 + x, y);
        EXPECT_EQ(differing, 0) << "the table's lens columns";
        EXPECT_EQ(SeriesTableLines(ShownRows())[2], "  2  152   75  0,658  1,333      50,2");
        seriesDiagram = SeriesDiagram::image;
        seriesRows.clear();
    }
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(pid, 3000), std::optional<int>(0));
    lesson = {};
    seriesRows.clear();

    const pid_t hidden = session.StartCommand({program, "--linse", "60", "--verdeckt", "f", "--g", "200", "--b", "100",
                                               "--G", "50"}, {});
    const unsigned long second = session.FindWindow("spektrolin");
    ASSERT_NE(second, 0ul);
    SleepMs(500);
    session.Xdotool("windowfocus --sync " + std::to_string(second));
    for (const char* key : {"6", "2", "Return"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(100);
    }
    const std::string predicted = ";f vorhergesagt;Abweichung\r\n";
    const std::string checked = ReadOnce([&] { return FileText(seriesFile); }, [&](const std::string& text) {
        return text.find(predicted) != std::string::npos && text.find(";60;nein;0,500;1,000;66,7;62;2\r\n") != std::string::npos;
    });
    EXPECT_NE(checked.find(";60;nein;0,500;1,000;66,7;62;2\r\n"), std::string::npos) << checked;
    session.Xdotool("key e");
    EXPECT_EQ(session.WaitForExit(hidden, 3000), std::optional<int>(0));
}
