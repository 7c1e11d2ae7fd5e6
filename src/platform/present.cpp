/*
 * Keeps the window layer's own copies of the shown page and the side page, together with the spans
 * that changed, and hands the waiting title note and clipboard text over once each. A single
 * atomic flag records that a wake-up is on its way: ClaimPresentRequest sets it and
 * ClearPresentRequest resets it. TakeShownChanges and TakeSideChanges copy into these copies under
 * screenLock; ScaleTaken and the Presented accessors then read them without the lock.
 */
#include "platform/present.h"

#include <atomic>
#include <cstring>
#include <vector>

#include "screen/screen_state.h"

namespace {
std::atomic<bool> presentRequested{false};
std::vector<Colour> presented(static_cast<std::size_t>(pageWidth) * pageHeight);
PageSpans spans;
std::vector<Colour> presentedSide(static_cast<std::size_t>(pageWidth) * pageHeight);
PageSpans sideSpans;
}  // namespace

bool ClaimPresentRequest()
{
    // The relaxed read skips the exchange when the flag is already set. The exchange returns the
    // old value, so only one caller sees false there and gets true.
    if (presentRequested.load(std::memory_order_relaxed)) return false;
    return !presentRequested.exchange(true);
}

void ClearPresentRequest()
{
    presentRequested = false;
}

bool TakeShownChanges(bool wholePicture)
{
    spans.top = spans.bottom = -1;
    for (int y = 0; y < pageHeight; ++y) {
        // A left of 1 with a right of 0 marks the row as holding no span.
        spans.left[y] = 1;
        spans.right[y] = 0;
        if (!wholePicture && !changedRows[y]) continue;
        const Colour* shown = PageRow(shownPage, y);
        Colour* copy = presented.data() + static_cast<std::ptrdiff_t>(y) * pageWidth;
        int left = 0;
        int right = pageWidth - 1;
        if (!wholePicture) {
            // An unchanged marked row is dropped. Otherwise the two scans stop at the first
            // differing column from each end, which exists because the row differs.
            if (std::memcmp(shown, copy, pageWidth * sizeof(Colour)) == 0) continue;
            while (shown[left] == copy[left]) ++left;
            while (shown[right] == copy[right]) --right;
        }
        // For example, differences at columns 10 and 20 copy 11 columns and record left 10, right
        // 20.
        std::memcpy(copy + left, shown + left, static_cast<std::size_t>(right - left + 1) * sizeof(Colour));
        spans.left[y] = static_cast<std::int16_t>(left);
        spans.right[y] = static_cast<std::int16_t>(right);
        if (spans.top < 0) spans.top = y;
        spans.bottom = y;
    }
    // Clearing the marks lets the next call see only changes made after this one.
    changedRows.fill(false);
    return spans.top >= 0;
}

const Colour* PresentedPage()
{
    return presented.data();
}

const PageSpans& PresentedSpans()
{
    return spans;
}

void ScaleTaken(const View& view, std::uint8_t* target, int pitch, TargetRect& drawn)
{
    ScalePageSpans(presented.data(), spans, spans.top, spans.bottom, view, target, pitch, drawn);
}

bool TakeSideChanges(bool wholePicture)
{
    if (!sideShown || (!wholePicture && !sideChanged)) return false;
    for (int y = 0; y < pageHeight; ++y)
        std::memcpy(presentedSide.data() + static_cast<std::ptrdiff_t>(y) * pageWidth, PageRow(sidePage, y),
                    sidePageWidth * sizeof(Colour));
    SpanWholeRows(sideSpans, 0, pageHeight - 1);
    // Only the left sidePageWidth columns were copied, so every row's span ends at sidePageWidth -
    // 1.
    sideSpans.right.fill(sidePageWidth - 1);
    sideChanged = false;
    return true;
}

const Colour* PresentedSide()
{
    return presentedSide.data();
}

const PageSpans& PresentedSideSpans()
{
    return sideSpans;
}

bool TakeTitleNote(std::string& note)
{
    if (!titleNoteWaiting) return false;
    titleNoteWaiting = false;
    note = titleNote;
    return true;
}

bool TakeClipboardText(std::string& text)
{
    if (!clipboardWaiting) return false;
    clipboardWaiting = false;
    // Cleared after the move so the waiting text is left empty for the next one.
    text = std::move(clipboardText);
    clipboardText.clear();
    return true;
}
