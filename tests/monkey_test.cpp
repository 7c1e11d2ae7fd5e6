// A monkey at the keyboard and the mouse: thousands of random inputs to the
// real program under Xvfb, then a check that it still shows the right frame
// and ends cleanly. Seeded; SPEKTROLIN_MONKEY_SEED replays a run.
// gtest before Xlib, whose macros (None, Bool) would clash with it.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "frames.h"
#include "x11_session.h"

namespace {
// Path of the program under test, fixed at build time by the SPEKTROLIN_PROGRAM macro.
const std::string program = SPEKTROLIN_PROGRAM;
// The number of Act calls in one run; whether the program is still alive is checked before every
// tenth of them.
constexpr int inputCount = 2000;
// Assumes a 640 x 480 window centred on a 1024 x 768 screen: (1024 - 640) / 2 = 192 columns in
// from the left. MoveTo adds this offset so that the actions can use window coordinates.
constexpr int windowLeft = (1024 - 640) / 2;
// (768 - 480) / 2 = 144 rows down from the top of the screen.
constexpr int windowTop = (768 - 480) / 2;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class Monkey {
public:
    // The decoy is a 100 x 100 window at the root's origin. It is mapped and synced here so it
    // exists before LoseAndRegainFocus hands focus to it. Seeding the engine with the given seed
    // makes the whole sequence of actions repeat for the same seed.
    Monkey(Display* display, unsigned long window, unsigned seed) : display(display), window(window), random(seed)
    {
        decoy = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
        XMapWindow(display, decoy);
        XSync(display, False);
    }
    // The test scopes the Monkey in a block, so the decoy is gone before the final frame and close
    // checks.
    ~Monkey() { XDestroyWindow(display, decoy); }

    // Pick(12) gives 0 to 11: ClickAnywhere and PressTableKey get two chances in twelve each, and
    // 11 splits evenly between Wheel and DragOut.
    void Act()
    {
        switch (Pick(12)) {
        case 0:
        case 1: ClickAnywhere(); break;
        case 2: ClickButtonEdge(); break;
        case 3: HoldOnButton(); break;
        case 4: BothButtons(); break;
        case 5:
        case 6: PressTableKey(); break;
        case 7: AltCombination(); break;
        case 8: TypeUmlaut(); break;
        case 9: Burst(); break;
        case 10: LoseAndRegainFocus(); break;
        default: Pick(2) ? Wheel() : DragOut(); break;
        }
        // Sends the queued fake events before the pause of 0 to 3 ms, so each action reaches the
        // server before the next one starts.
        XFlush(display);
        SleepMs(Pick(4));
    }

    // Releases buttons 1 to 3 and Shift, Ctrl and Alt, so no held button or modifier outlasts the
    // run. XSync waits until the server has handled the releases.
    void LetGo()
    {
        for (unsigned button = 1; button <= 3; ++button) XTestFakeButtonEvent(display, button, False, 0);
        for (KeySym modifier : {XK_Shift_L, XK_Control_L, XK_Alt_L}) Key(modifier, false);
        XSync(display, False);
    }

private:
    // Uniform over 0 to n - 1 inclusive, so n must be at least 1. Every draw comes from the one
    // engine, so a replay needs the same calls to Pick in the same order.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Takes coordinates relative to the window's assumed top-left corner and turns them into
    // screen coordinates on the default screen.
    void MoveTo(int x, int y) { XTestFakeMotionEvent(display, DefaultScreen(display), windowLeft + x, windowTop + y, 0); }
    void Button(unsigned button, bool down) { XTestFakeButtonEvent(display, button, down, 0); }
    void Key(KeySym symbol, bool down)
    {
        // XKeysymToKeycode gives 0 when the symbol has no key on the server's keyboard; such a key
        // is skipped without any event.
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (code) XTestFakeKeyEvent(display, code, down, 0);
    }
    void Tap(KeySym symbol)
    {
        Key(symbol, true);
        Key(symbol, false);
    }

    // "Ende" (columns 438 to 492, rows 454 to 476) would end the run early.
    static bool OnEnde(int x, int y) { return x >= 436 && x <= 494 && y >= 452 && y <= 478; }

    // Half the clicks fall anywhere in the window and half in rows 440 to 479, where the button
    // bar lies. A point inside the Ende box, such as (450, 460), is drawn again.
    void ClickAnywhere()
    {
        int x, y;
        do {
            x = Pick(640);
            y = Pick(2) ? Pick(480) : 440 + Pick(40);
        } while (OnEnde(x, y));
        MoveTo(x, y);
        Button(1, true);
        Button(1, false);
    }

    // For button i this aims one pixel before, on and after its left edge and its right edge. For
    // example i = 7 (left 340, width 90) gives columns 339, 340, 341, 429, 430 and 431. Ende at
    // 440 is not among the lefts.
    void ClickButtonEdge()
    {
        const int lefts[] = {150, 174, 199, 224, 247, 280, 305, 340};
        const int widths[] = {16, 20, 20, 18, 18, 20, 20, 90};
        const int i = Pick(8);
        const int xs[] = {lefts[i] - 1, lefts[i], lefts[i] + 1, lefts[i] + widths[i] - 1, lefts[i] + widths[i],
                          lefts[i] + widths[i] + 1};
        // These rows straddle the top edge (about 456) and the bottom edge (about 476) of the
        // buttons.
        const int ys[] = {455, 456, 457, 475, 476, 477};
        MoveTo(xs[Pick(6)], ys[Pick(6)]);
        Button(1, true);
        Button(1, false);
    }

    // Each middle is left + width / 2 of one of the six arrow and size buttons, for example 174 +
    // 20 / 2 = 184. The button is held for 30 to 249 ms.
    void HoldOnButton()
    {
        const int middles[] = {184, 209, 233, 256, 290, 315};
        MoveTo(middles[Pick(6)], 460 + Pick(12));
        Button(1, true);
        XFlush(display);
        SleepMs(30 + Pick(220));
        Button(1, false);
    }

    // Columns 200 to 329 stay short of Startwerte (340) and Ende. The right button is released
    // before the left, the reverse of the order they were pressed.
    void BothButtons()
    {
        MoveTo(200 + Pick(130), 460 + Pick(12));
        Button(1, true);
        Button(3, true);
        XFlush(display);
        SleepMs(Pick(150));
        Button(3, false);
        Button(1, false);
    }

    void PressTableKey()
    {
        // Every key of the key table except "e", which would end the run, and
        // "t", "m" and "b", which widen the window for a panel and may move it
        // away from the places the clicks aim at ("j" is one more plain letter).
        static const KeySym keys[] = {
            XK_a, XK_j, XK_g, XK_k, XK_l, XK_n, XK_r, XK_w, XK_x, XK_z, XK_1, XK_0, XK_space, XK_minus, XK_period,
            XK_Return, XK_BackSpace, XK_Tab, XK_Escape, XK_Up, XK_Down, XK_Left, XK_Right, XK_Home, XK_End,
            XK_Prior, XK_Next, XK_Insert, XK_Delete, XK_F1, XK_F2, XK_F3, XK_F4, XK_F5, XK_F6, XK_F7, XK_F8, XK_F9,
            XK_F10, XK_F11, XK_F12,
            XK_KP_Home, XK_KP_Left, XK_KP_Enter};
        // One press in three holds a modifier, Shift or Ctrl with equal chance.
        const KeySym modifier = Pick(3) == 0 ? (Pick(2) ? XK_Shift_L : XK_Control_L) : NoSymbol;
        if (modifier != NoSymbol) Key(modifier, true);
        Tap(keys[Pick(static_cast<int>(std::size(keys)))]);
        if (modifier != NoSymbol) {
            if (Pick(4) == 0) Tap(XK_e);  // with Shift "E", with Ctrl 0x05: neither ends
            Key(modifier, false);
        }
    }

    void AltCombination()
    {
        static const KeySym keys[] = {XK_e, XK_x, XK_F4, XK_l, XK_g, XK_Tab, XK_F10};
        Key(XK_Alt_L, true);
        Tap(keys[Pick(static_cast<int>(std::size(keys)))]);
        Key(XK_Alt_L, false);
    }

    // Umlauts are not on the server's keyboard: lend them a spare key code.
    void TypeUmlaut()
    {
        static const KeySym umlauts[] = {XK_adiaeresis, XK_odiaeresis, XK_udiaeresis, XK_ssharp, XK_Adiaeresis};
        int minCode, maxCode;
        XDisplayKeycodes(display, &minCode, &maxCode);
        KeySym symbol = umlauts[Pick(5)];
        // Rewrites the next-to-last key code with a single symbol each time. XSync and the short
        // sleep let the server apply the new mapping before the press, which uses the code
        // directly because Key would look up the symbol.
        const int spare = maxCode - 1;
        XChangeKeyboardMapping(display, spare, 1, &symbol, 1);
        XSync(display, False);
        SleepMs(5);
        XTestFakeKeyEvent(display, static_cast<unsigned>(spare), True, 0);
        XTestFakeKeyEvent(display, static_cast<unsigned>(spare), False, 0);
    }

    // Sends 16 to 30 taps back to back with no flush or pause between them.
    void Burst()
    {
        static const KeySym keys[] = {XK_g, XK_k, XK_l, XK_x, XK_Left, XK_F1, XK_w, XK_n, XK_r};
        const int n = 16 + Pick(15);
        for (int i = 0; i < n; ++i) Tap(keys[Pick(static_cast<int>(std::size(keys)))]);
    }

    // Hands focus to the decoy for 20 to 59 ms, sometimes clicks meanwhile, then hands focus back
    // to the program's window.
    void LoseAndRegainFocus()
    {
        XSetInputFocus(display, decoy, RevertToParent, CurrentTime);
        XFlush(display);
        SleepMs(20 + Pick(40));
        if (Pick(2)) ClickAnywhere();  // a click while another window is active
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }

    // Buttons 4 and 5 are the X wheel's two directions. Each call sends 1 to 5 notches at one
    // random point in the window.
    void Wheel()
    {
        MoveTo(Pick(640), Pick(480));
        const unsigned button = Pick(2) ? 4 : 5;
        for (int i = 0, n = 1 + Pick(5); i < n; ++i) {
            Button(button, true);
            Button(button, false);
        }
    }

    // Presses inside the button row, then moves to screen coordinates 0 to 149 and 0 to 99. The
    // window offsets are not added here, so the pointer ends up above and left of the window
    // before the button is released. The final move goes back over the window, above row 440.
    void DragOut()
    {
        MoveTo(200 + Pick(130), 460 + Pick(12));
        Button(1, true);
        XFlush(display);
        SleepMs(Pick(60));
        XTestFakeMotionEvent(display, DefaultScreen(display), Pick(150), Pick(100), 0);
        XFlush(display);
        SleepMs(Pick(60));
        Button(1, false);
        MoveTo(Pick(640), Pick(440));
    }

    Display* display;
    // The window id found by the session; focus returns to it in LoseAndRegainFocus.
    unsigned long window;
    Window decoy;
    // Declared last and seeded in the initialiser list; it is the only source of randomness in the
    // actions.
    std::mt19937 random;
};

// Holds the exit code, or 128 + signal number, once StillRunning has seen the program end; it is
// only used in failure messages.
int exitStatus = -1;

// A waitpid result of 0 with WNOHANG means the child still runs; any other result counts as ended.
// A death by signal 11, for example, is recorded as 139, the way a shell reports it.
bool StillRunning(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) return true;
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

}  // namespace

TEST(MonkeyTest, ThousandsOfRandomInputsLeaveASoundProgram)
{
    // A decimal seed from the environment replays a run; without one, random_device picks a seed,
    // which is printed so the run can be repeated.
    const char* seedText = std::getenv("SPEKTROLIN_MONKEY_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                   : static_cast<unsigned>(std::random_device{}());
    std::printf("monkey seed %u (replay with SPEKTROLIN_MONKEY_SEED=%u)\n", seed, seed);
    std::fflush(stdout);

    X11Session session;
    ASSERT_TRUE(session.ok());
    const pid_t pid = session.StartProgram(program);
    const unsigned long window = session.FindWindow("spektrolin");
    // FindWindow gives 0 when no window called "spektrolin" turns up.
    ASSERT_NE(window, 0ul);
    {
        Monkey monkey(session.XDisplay(), window, seed);
        for (int i = 0; i < inputCount; ++i) {
            monkey.Act();
            // Checks at inputs 0, 10, 20 and so on, so a crash is reported at the first check
            // after it, up to nine inputs late.
            if (i % 10 == 0) {
                ASSERT_TRUE(StillRunning(pid)) << "ended with status " << exitStatus << " by input " << i << ", seed " << seed;
            }
        }
        // LetGo runs inside the block, before the Monkey and its decoy are destroyed.
        monkey.LetGo();
    }
    SleepMs(1500);  // lets a last info panel wait and held buttons run out
    ASSERT_TRUE(StillRunning(pid)) << "seed " << seed;

    // An odd number of F11 presses leaves the whole-screen view: back to the window.
    int x, y, width, height;
    // A width other than 640 is taken to mean the program still shows the whole-screen view; one
    // more F11 toggles it back, and 800 ms lets that settle.
    session.WindowPosition(window, x, y, width, height);
    if (width != 640) {
        session.Xdotool("key F11");
        SleepMs(800);
    }

    // A known state to finish in: the start values, shown by a fresh frame.
    session.Xdotool("mousemove --window " + std::to_string(window) + " 385 465 click 1");
    SleepMs(200);
    session.Xdotool("key x");
    const RgbPicture expected = LaterFrame(200, 120, 80);
    // Waits up to 5000 ms for the window to show the expected picture; the shot it returns is
    // compared below.
    const RgbPicture shot = session.WaitForPicture(window, expected, 5000);
    if (!(shot == expected)) {
        session.WindowPosition(window, x, y, width, height);
        // On a mismatch the shot is saved under a name that carries the seed, and the failure
        // message reports the window's geometry.
        const std::string saved = "/tmp/spektrolin-monkey-" + std::to_string(seed) + ".png";
        WritePng(saved, shot);
        ADD_FAILURE() << "the window (" << width << " x " << height << " at " << x << "," << y
                      << ") does not show the frame of the start values; seed " << seed << "; its picture: " << saved;
    }

    session.RequestClose(window);
    // An empty result means the program did not exit within 5000 ms of the close request; an exit
    // code other than 0 also fails.
    const std::optional<int> status = session.WaitForExit(pid, 5000);
    ASSERT_TRUE(status.has_value()) << "hangs after the close request; seed " << seed;
    EXPECT_EQ(*status, 0) << "seed " << seed;
}
