// The interaction loop: keys and clicks change the state within fixed
// limits, and every change is shown in a freshly composed frame.
#pragma once

#include <string>

// What one pass of the loop keeps for the next: the position that the keys
// "n" and "w" move and that bounds the key "r", and whether the measurement
// panel asked to remove all rows.
struct InteractionLocals {
    int markX = 0;
    bool clearAsked = false;      // Delete was pressed once with the panel shown
    bool newLessonAsked = false;  // so was N
    bool buttonHeld = false;      // the left button was down in the last pass
    int heldPasses = 0;           // passes it has been held on a picture button
    bool stopSaid = false;        // this press's stop was said
};

enum class PassResult { busy, idle, finished };

// A key's effect on the state; the close request ends the program. A key
// that cannot go on leaves why in stopNote.
void ApplyKey(const std::string& keyText, InteractionLocals& locals);
// The keys of the measurement panel while it is shown ("c", Backspace,
// Delete twice, N twice for a new lesson); "" (a pass without a key)
// leaves a question standing.
bool ApplyPanelKey(const std::string& keyText, InteractionLocals& locals);

// A left click at column x in the button row: the button's effect if its
// condition holds. Returns whether a value changed (or "Startwerte" was hit);
// a button that cannot go on leaves why in stopNote. `fine` (Shift held):
// a step of 1 cm for the tree's place or the camera's length.
// Expects g and B to be current, as the pass makes them.
bool ApplyClick(int x, bool fine = false);

// Runs passes until the pass that reads "e". "Ende" and the window's close
// request end the program from inside.
void RunInteraction();

// One pass: read a key and act on it, read the mouse and act on a left
// click, recompose the frame when a key was read or a value changed.
PassResult RunInteractionPass(InteractionLocals& locals);
