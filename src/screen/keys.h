// Key codes of keys that type no text, shared by every window layer: each
// layer names the key, this file gives its code (a byte, or the second byte
// of a PC BIOS extended code * 256 + 0xFF, with its Shift and Ctrl variants).
#pragma once

#include <cstdint>

enum class NamedKey {
    none,
    enter, backspace, tab, escape,
    up, down, left, right, home, end, pageUp, pageDown, insert, del,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

// 0 for keys that queue nothing (F10 is the window system's).
std::int32_t KeyCodeForNamedKey(NamedKey key, bool shift, bool ctrl);

// Ctrl with the letter a to z (either case): 0x01 to 0x1A; 0 otherwise.
std::int32_t KeyCodeForCtrlLetter(char32_t letter);
