/*
 * Turns a platform-neutral key name, with the Shift and Ctrl state, into the code the screen's key
 * queue holds. Enter, Backspace, Escape, plain Tab and Ctrl letters give a single byte. Other
 * named keys give a two-byte code built from the extended table, whose row is chosen by the key's
 * distance from NamedKey::up and whose column by Ctrl first, then Shift.
 */
#include "screen/keys.h"

namespace {
// E.g. second byte 0x48 gives 0x48FF, which KeyTextOf spells as 0xFF then 0x48.
constexpr std::int32_t TwoByteCode(int second) { return second * 256 + 0xFF; }

struct Extended {
    int plain;
    int shifted;
    int withCtrl;
};

// Indexed by NamedKey from `up` on.
constexpr Extended extendedCodes[] = {
    {0x48, 0x48, 0x8D}, {0x50, 0x50, 0x91}, {0x4B, 0x4B, 0x73}, {0x4D, 0x4D, 0x74}, {0x47, 0x47, 0x77},
    {0x4F, 0x4F, 0x75}, {0x49, 0x49, 0x84}, {0x51, 0x51, 0x76}, {0x52, 0x52, 0x92}, {0x53, 0x53, 0x93},
    {0x3B, 0x54, 0x5E}, {0x3C, 0x55, 0x5F}, {0x3D, 0x56, 0x60}, {0x3E, 0x57, 0x61}, {0x3F, 0x58, 0x62},
    {0x40, 0x59, 0x63}, {0x41, 0x5A, 0x64}, {0x42, 0x5B, 0x65}, {0x43, 0x5C, 0x66}, {0, 0, 0},
    {0x85, 0x87, 0x89}, {0x86, 0x88, 0x8A},
};
}  // namespace

std::int32_t KeyCodeForNamedKey(NamedKey key, bool shift, bool ctrl)
{
    switch (key) {
    case NamedKey::none:
    // F10 returns here, so its all-zero table row is never read.
    case NamedKey::f10: return 0;
    case NamedKey::enter: return 0x0D;
    case NamedKey::backspace: return 0x08;
    case NamedKey::escape: return 0x1B;
    // Ctrl wins over Shift here as in the table, so Ctrl+Shift+Tab gives the Ctrl code.
    case NamedKey::tab: return ctrl ? TwoByteCode(0x94) : shift ? TwoByteCode(0x0F) : 0x09;
    default: break;
    }
    const Extended& codes = extendedCodes[static_cast<int>(key) - static_cast<int>(NamedKey::up)];
    return TwoByteCode(ctrl ? codes.withCtrl : shift ? codes.shifted : codes.plain);
}

std::int32_t KeyCodeForCtrlLetter(char32_t letter)
{
    if (letter >= U'a' && letter <= U'z') return static_cast<std::int32_t>(letter - U'a' + 1);
    if (letter >= U'A' && letter <= U'Z') return static_cast<std::int32_t>(letter - U'A' + 1);
    return 0;
}

std::int32_t KeyCodeForKeyDown(NamedKey key, char32_t letter, bool shift, bool ctrl, bool alt)
{
    if (alt) return 0;
    if (key != NamedKey::none) return KeyCodeForNamedKey(key, shift, ctrl);
    return ctrl ? KeyCodeForCtrlLetter(letter) : 0;
}
