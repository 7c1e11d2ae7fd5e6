// Key codes of keys that type no text, shared by every window layer: each
// layer names the key, this file gives its code (a byte, or the second byte
// of a PC BIOS extended code * 256 + 0xFF, with its Shift and Ctrl variants)
// and decides which key presses queue a code at all.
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

// The one key policy of every window layer, for a key press that is not
// plain typing (typed text arrives as text, through the code page): a key
// with Alt is the window system's shortcut and queues nothing; a named key
// queues its code; Ctrl with a letter queues 0x01 to 0x1A; anything else
// nothing. `letter` is the key's letter for Ctrl (0 for none).
std::int32_t KeyCodeForKeyDown(NamedKey key, char32_t letter, bool shift, bool ctrl, bool alt);
