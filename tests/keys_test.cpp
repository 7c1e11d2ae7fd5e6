// Key presses and typed text to key codes, and code page 437 from Unicode.
#include <gtest/gtest.h>
#include <iconv.h>

#include <climits>
#include <mutex>

#include "screen/cp437.h"
#include "screen/screen.h"
#include "screen/screen_state.h"
#include "platform/page_input.h"
#include "platform/window_sdl.h"

namespace {
// The code's low byte 0xFF marks an extended key and its second byte carries the key's number. For
// example, Extended(0x73) = 0x73FF, which ReadKey later returns as the two bytes 0xFF, 0x73.
constexpr std::int32_t Extended(int second) { return second * 256 + 0xFF; }
}  // namespace

// Each case maps one key with its modifier bits to the code KeyCodeForKeyDown must return, where 0
// means nothing is queued.
TEST(KeyCodes, KeyPressesGiveTheBytesOfTheKeyTable)
{
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        std::int32_t code;
    };
    // Left and right Ctrl give the same control codes, Ctrl+Shift+E still gives Ctrl+E's 0x05, and
    // Shift+Left gives the same code as plain Left.
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, 0x0D},          {SDLK_KP_ENTER, KMOD_NONE, 0x0D},
        {SDLK_BACKSPACE, KMOD_NONE, 0x08},       {SDLK_TAB, KMOD_NONE, 0x09},
        {SDLK_TAB, KMOD_LSHIFT, Extended(0x0F)}, {SDLK_ESCAPE, KMOD_NONE, 0x1B},
        {SDLK_a, KMOD_LCTRL, 0x01},              {SDLK_z, KMOD_RCTRL, 0x1A},
        {SDLK_e, KMOD_LCTRL | KMOD_LSHIFT, 0x05}, {SDLK_UP, KMOD_NONE, Extended(0x48)},
        {SDLK_DOWN, KMOD_NONE, Extended(0x50)},  {SDLK_LEFT, KMOD_NONE, Extended(0x4B)},
        {SDLK_RIGHT, KMOD_NONE, Extended(0x4D)}, {SDLK_LEFT, KMOD_LCTRL, Extended(0x73)},
        {SDLK_RIGHT, KMOD_RCTRL, Extended(0x74)}, {SDLK_UP, KMOD_LCTRL, Extended(0x8D)},
        {SDLK_DOWN, KMOD_LCTRL, Extended(0x91)}, {SDLK_LEFT, KMOD_LSHIFT, Extended(0x4B)},
        {SDLK_HOME, KMOD_NONE, Extended(0x47)},  {SDLK_END, KMOD_NONE, Extended(0x4F)},
        {SDLK_PAGEUP, KMOD_NONE, Extended(0x49)}, {SDLK_PAGEDOWN, KMOD_NONE, Extended(0x51)},
        {SDLK_INSERT, KMOD_NONE, Extended(0x52)}, {SDLK_DELETE, KMOD_NONE, Extended(0x53)},
        {SDLK_HOME, KMOD_LCTRL, Extended(0x77)}, {SDLK_END, KMOD_LCTRL, Extended(0x75)},
        {SDLK_F1, KMOD_NONE, Extended(0x3B)},    {SDLK_F9, KMOD_NONE, Extended(0x43)},
        {SDLK_F1, KMOD_LSHIFT, Extended(0x54)},  {SDLK_F1, KMOD_LCTRL, Extended(0x5E)},
        {SDLK_F11, KMOD_NONE, Extended(0x85)},   {SDLK_F12, KMOD_NONE, Extended(0x86)},
        {SDLK_F11, KMOD_LSHIFT, Extended(0x87)}, {SDLK_F12, KMOD_LCTRL, Extended(0x8A)},
        // System keys and keys whose text comes as a text event queue nothing.
        {SDLK_F10, KMOD_NONE, 0},                {SDLK_F4, KMOD_LALT, 0},
        {SDLK_x, KMOD_LALT, 0},                  {SDLK_LEFT, KMOD_RALT, 0},
        {SDLK_a, KMOD_NONE, 0},                  {SDLK_a, KMOD_LSHIFT, 0},
        {SDLK_SPACE, KMOD_NONE, 0},              {SDLK_LSHIFT, KMOD_LSHIFT, 0},
    };
    // The key's name and the modifier bits in the message show which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeForKeyDown(c.key, c.modifiers), c.code) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
}

TEST(KeyCodes, EveryFunctionKeyHasItsPlainShiftAndCtrlCode)
{
    const SDL_Keycode keys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9};
    // F1 to F9 are expected to have consecutive codes in each of the three rows. For example, F9
    // is i = 8, so it gives Extended(0x43) plain, Extended(0x5C) with Shift and Extended(0x66)
    // with Ctrl.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(KeyCodeForKeyDown(keys[i], KMOD_NONE), Extended(0x3B + i));
        EXPECT_EQ(KeyCodeForKeyDown(keys[i], KMOD_RSHIFT), Extended(0x54 + i));
        EXPECT_EQ(KeyCodeForKeyDown(keys[i], KMOD_RCTRL), Extended(0x5E + i));
    }
}

TEST(KeyCodes, TypedTextBecomesCodePage437AndNothingWithAlt)
{
    using Bytes = std::vector<std::uint8_t>;
    // The input is UTF-8; each character becomes one code page 437 byte.
    EXPECT_EQ(KeyCodesForText("l", false), Bytes{0x6C});
    EXPECT_EQ(KeyCodesForText("L", false), Bytes{0x4C});
    EXPECT_EQ(KeyCodesForText("\xC3\xA4", false), Bytes{0x84});  // ä
    EXPECT_EQ(KeyCodesForText("\xC3\xB6", false), Bytes{0x94});  // ö
    EXPECT_EQ(KeyCodesForText("\xC3\x9F", false), Bytes{0xE1});  // ß
    EXPECT_EQ(KeyCodesForText("\xC3\x84\xC3\x96\xC3\x9C", false), (Bytes{0x8E, 0x99, 0x9A}));
    // A character with no byte is dropped, but the characters around it are kept.
    EXPECT_EQ(KeyCodesForText("a\xE2\x82\xAC" "b", false), (Bytes{0x61, 0x62})) << "the euro sign has no byte";
    EXPECT_EQ(KeyCodesForText("x", true), Bytes{});
    // Here the whole malformed text is dropped, not just its bad bytes.
    EXPECT_EQ(KeyCodesForText("\xFF\xC3", false), Bytes{}) << "malformed text is dropped";
}

// Every code point from 0xA0 up to 0x25FF that Cp437FromCodePoint maps must convert with iconv to
// the same single byte.
TEST(CodePage437, UpperHalfAgreesWithIconv)
{
    iconv_t converter = iconv_open("CP437", "UTF-32LE");
    // iconv_open signals failure with (iconv_t)-1, and the ASSERT ends the test before that handle
    // is used.
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    int compared = 0;
    for (char32_t codePoint = 0xA0; codePoint < 0x2600; ++codePoint) {
        char32_t in = codePoint;
        char out[4] = {};
        char* inPointer = reinterpret_cast<char*>(&in);
        char* outPointer = out;
        std::size_t inLeft = 4, outLeft = sizeof out;
        // Calling iconv with null buffers resets its state, so one failed conversion cannot affect
        // the next code point.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const bool converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1);
        const int ours = Cp437FromCodePoint(codePoint);
        // Code points our function rejects (a negative result) are not compared, whatever iconv
        // does with them.
        if (ours >= 0) {
            EXPECT_TRUE(converted) << std::hex << static_cast<unsigned>(codePoint);
            EXPECT_EQ(static_cast<unsigned char>(out[0]), ours) << std::hex << static_cast<unsigned>(codePoint);
            ++compared;
        }
    }
    iconv_close(converter);
    EXPECT_EQ(compared, 128) << "each byte 0x80 to 0xFF comes from one code point";
    EXPECT_EQ(Cp437FromCodePoint(U'a'), 0x61);
    // Control characters such as carriage return, and 0x7F, have no byte.
    EXPECT_EQ(Cp437FromCodePoint(U'\r'), -1);
    EXPECT_EQ(Cp437FromCodePoint(0x7F), -1);
}

// What the browser page hands over is checked at the border: numbers outside
// the tables are ignored, never used as an index or a button.
TEST(PageInput, ValuesOutsideTheTablesAreIgnored)
{
    // The screen and its key queue must be allocated before any page input is taken.
    AllocateScreen();
    const auto queued = [] {
        std::lock_guard lock(screenLock);
        // The queue is circular, so adding keyQueueSlots keeps the count non-negative after the
        // write index wraps. For example, with 64 slots, write 2 and read 60 give (2 - 60 + 64) %
        // 64 = 6.
        return (keyWriteIndex - keyReadIndex + keyQueueSlots) % keyQueueSlots;
    };
    // 0 and the value one past NamedKey::f12 both fall outside the named keys.
    for (const int key : {INT_MIN, -1, 0, static_cast<int>(NamedKey::f12) + 1, 1000, INT_MAX}) {
        EXPECT_EQ(PageNameOfKey(key), nullptr) << key;
        EXPECT_EQ(TakePageNamedKey(key, 0, 0, 0, 0), 0) << key;
    }
    // 0x110000 is the first value beyond Unicode's range.
    for (const int codePoint : {INT_MIN, -1, 0x110000, INT_MAX}) EXPECT_EQ(TakePageCharacter(codePoint, 0, 0), 0);
    EXPECT_EQ(TakePageCharacter(INT_MIN, 1, 0), 0);
    for (const int request : {INT_MIN, -1, 0, 4, INT_MAX}) TakePageSeriesRequest(request);
    for (const int language : {INT_MIN, -1, 2, INT_MAX}) TakePageLanguageRequest(language);
    for (const int prediction : {INT_MIN, -1, 10000, INT_MAX}) TakePagePrediction(prediction);
    EXPECT_EQ(queued(), 0);
    for (const int bit : {INT_MIN, -1, 0, 3, 32, 1 << 30}) TakePageButton(bit, 1);
    EXPECT_EQ(mouseButtons, 0);
    TakePageWheel(INT_MAX);
    TakePageWheel(INT_MAX);
    EXPECT_EQ(mouseWheel, 2) << "one step per event, whatever the page says";
    // A position far outside the canvas leaves the pointer outside.
    TakePagePointer(INT_MAX, INT_MIN);
    EXPECT_FALSE(pointerInside);
    for (const auto& [width, height] : {std::pair{0, 480}, std::pair{640, -1}, std::pair{largestCanvasSide + 1, 480},
                                        std::pair{INT_MAX, INT_MAX}})
        EXPECT_FALSE(PageCanvasSizeIsValid(width, height)) << width << " x " << height;
    EXPECT_TRUE(PageCanvasSizeIsValid(largestCanvasSide, largestCanvasSide));

    // Valid values act as the desktop's keys do; Alt keeps keys for the system.
    EXPECT_STREQ(PageNameOfKey(static_cast<int>(NamedKey::f11)), "F11");
    EXPECT_EQ(TakePageNamedKey(static_cast<int>(NamedKey::left), 0, 1, 0, 0), 1);
    EXPECT_EQ(TakePageNamedKey(static_cast<int>(NamedKey::left), 0, 0, 1, 0), 0);
    EXPECT_EQ(TakePageNamedKey(static_cast<int>(NamedKey::f10), 0, 0, 0, 0), 0);
    EXPECT_EQ(TakePageCharacter(U'l', 0, 0), 1);
    // A second argument of 1 turns 'r' into its control code, 0x12.
    EXPECT_EQ(TakePageCharacter(U'r', 1, 0), 1);
    TakePageButton(16, 1);
    EXPECT_EQ(mouseButtons, 16);
    // Keys come out in the order they were queued, and an extended key comes out as 0xFF followed
    // by its number.
    EXPECT_EQ(ReadKey(), std::string("\xFF\x73", 2)) << "Ctrl+Left";
    EXPECT_EQ(ReadKey(), "l");
    EXPECT_EQ(ReadKey(), "\x12") << "Ctrl+R";
    TakePageLanguageRequest(1);
    TakePageLanguageRequest(0);
    EXPECT_EQ(ReadKey(), "\xFFo") << "English";
    EXPECT_EQ(ReadKey(), "\xFFn") << "German";
    TakePageSeriesRequest(3);
    EXPECT_EQ(ReadKey(), "\xFFp") << "a new lesson, asked and answered on the page";
    // A prediction: its start, each digit and its check, all six in the queue.
    TakePagePrediction(9087);
    for (const char* key : {"\xFF\xEA", "\xFF\xE9", "\xFF\xE0", "\xFF\xE8", "\xFF\xE7", "\xFF\xEB"})
        EXPECT_EQ(ReadKey(), std::string(key, 2));
}
