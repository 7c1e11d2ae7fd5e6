// What the browser page hands to the program, checked at the border: the
// page's script is another program, so every number it passes is taken only
// when it is one the program knows (a named key of the table, a code point,
// a button bit, a canvas size that the picture's band of rows can hold), and
// ignored otherwise. Platform-neutral, so that unit tests can call it with
// any value; the browser's window file exports thin wrappers of these.
#pragma once

#include "screen/keys.h"
#include "screen/screen.h"

// The largest canvas side taken, in device pixels (browsers allow no larger
// canvas either).
inline constexpr int largestCanvasSide = 16384;

// The page's name of a named key ("Enter", "ArrowUp", "F11" ...), or nullptr
// for NamedKey::none and numbers outside the table: the page learns its key
// table from this, so the two sides never disagree.
const char* PageNameOfKey(int key);

// A key that types no text, as NamedKey's number; 1 when it was queued.
// `repeat` non-zero: the browser's repeat of a key held down.
int TakePageNamedKey(int key, int shift, int ctrl, int alt, int repeat);
// A typed character (a Unicode code point), or Ctrl with a letter; 1 when queued.
int TakePageCharacter(int codePoint, int ctrl, int repeat);
// A pointer at page pixel (x, y).
void TakePagePointer(int x, int y);
// One of the five button bits (1, 2, 4, 8, 16) down or up; others are ignored.
// `down`: 0 released, 1 pressed, 2 pressed with Shift (a fine step).
void TakePageButton(int bit, int down);
// Wheel steps: only the direction counts (one step per event).
void TakePageWheel(int steps);
// A request of the page's series controls: 1 removes the last row, 2 clears
// the series, 3 starts a new lesson (queued as the program's own keys);
// others are ignored.
void TakePageSeriesRequest(int request);

// The page's language switch: 0 German, 1 English; anything else is ignored.
// Queued as the program's own keys.
void TakePageLanguageRequest(int language);
// The page's aperture controls: `what` 0 sets D (the index of its step, as
// the program published them), 1 the shape (0 circle, 1 square, 2
// triangle), 2 the number of holes (1 to 3), 3 the lens (0 none, else the
// index of its focal length from 1). Anything else is ignored; queued as
// the program's own keys.
void TakePageApertureRequest(int what, int value);
// The prediction field's value, a whole number of 0 to 9999 cm, to be
// checked: queued as the program's own keys (a start, the digits, the
// check); anything else is ignored.
void TakePagePrediction(int value);
// Whether a canvas of width x height device pixels can be drawn on.
bool PageCanvasSizeIsValid(int width, int height);
