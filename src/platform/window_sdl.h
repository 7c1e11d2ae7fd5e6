// Key translation of the SDL window thread, exposed for tests: pure
// functions from SDL's key and text events to the screen's key codes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// The code a key press queues (a byte, or second byte * 256 + 0xFF), or 0
// when it queues nothing: keys that type text arrive as text events instead,
// and keys pressed with Alt, as well as F10, are the window system's.
std::int32_t KeyCodeForKeyDown(SDL_Keycode key, Uint16 modifiers);

// The code page 437 bytes of a text event; nothing while Alt is held.
std::vector<std::uint8_t> KeyCodesForText(const char* utf8, bool altHeld);
