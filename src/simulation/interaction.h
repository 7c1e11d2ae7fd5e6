// The interaction loop: keys and clicks change the state within fixed
// limits, and every change is shown in a freshly composed frame.
#pragma once

#include <string>

// What one pass of the loop keeps for the next: the position that the keys
// "n" and "w" move and that bounds the key "r".
struct InteractionLocals {
    int markX = 0;
};

enum class PassResult { busy, idle, finished };

// Runs passes until the pass that reads "e". "Ende" and the window's close
// request end the program from inside.
void RunInteraction();

// One pass: read a key and act on it, read the mouse and act on a left
// click, recompose the frame when a key was read or a value changed.
PassResult RunInteractionPass(InteractionLocals& locals);
