// What every window layer does to present the shown page, said once.
//
// Waking: the simulation changes the shown page under screenLock and calls
// RequestPresent; ClaimPresentRequest tells the window layer whether a
// wake-up must be posted (one is on its way until the window layer clears
// the claim, under screenLock, just before it takes the changes).
//
// Taking: under screenLock, TakeShownChanges compares the changed rows of
// the shown page with the window layer's own copy of what it presented and
// copies only the columns that differ; a row that was marked but did not
// change is dropped. The copy is then scaled outside the lock (ScaleTaken),
// so drawing and key reads never wait on the scaler.
//
// Usage, in the window thread:
//     { lock screenLock; ClearPresentRequest(); changed = TakeShownChanges(whole); }
//     if (changed) ScaleTaken(view, pixels, pitch, drawn), then present `drawn`.
#pragma once

#include <cstdint>
#include <string>

#include "scaling/view.h"

// True when the caller is the one to wake the window layer.
bool ClaimPresentRequest();
void ClearPresentRequest();

// Takes what changed on the shown page since the last call (every row and
// column with wholePicture, for a new or exposed window); false when nothing
// did. The caller holds screenLock.
bool TakeShownChanges(bool wholePicture);

// The window layer's copy of the shown page and the spans the last
// TakeShownChanges found: the window thread's own, read without the lock.
const Colour* PresentedPage();
const PageSpans& PresentedSpans();

// Scales the taken spans onto a target as ScalePageSpans does.
void ScaleTaken(const View& view, std::uint8_t* target, int pitch, TargetRect& drawn);

// The side page (the measurement panel) the same way: taken whole, its left
// sidePageWidth columns, when it is shown and was drawn on (or wholePicture);
// false otherwise. The caller holds screenLock.
bool TakeSideChanges(bool wholePicture);
const Colour* PresentedSide();
const PageSpans& PresentedSideSpans();

// Text waiting for the clipboard, taken once. The caller holds screenLock.
bool TakeClipboardText(std::string& text);
// The note after the window's title, when it changed; taken once. The
// caller holds screenLock; the window puts it after its title ("" for none),
// as TitleWithNote (screen/screen_state.h) says.
bool TakeTitleNote(std::string& note);
