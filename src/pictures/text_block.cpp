#include "pictures/text_block.h"

#include "drawing/text.h"
#include "model/state.h"

std::vector<std::uint32_t> PrintAndCapture(std::string_view text, int scratch)
{
    const int n = static_cast<int>(text.size());
    // Zero-filled: an empty text leaves it an empty block that stamps nothing.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(8 * n + 1) * 15, 0);
    SetPages(scratch, visiblePage);
    LocateText(1, 1);
    PrintText(text);
    CaptureBlock(0, 0, static_cast<float>(8 * n - 1), 14, 1, std::as_writable_bytes(std::span(block)));
    return block;
}
