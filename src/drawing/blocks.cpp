// Capturing rectangles of the work page into block buffers and stamping them.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "drawing/draw.h"
#include "drawing/pen.h"
#include "screen/screen_state.h"
#include "drawing/text.h"

namespace {
// Stores the low 16 bits of value, low byte first: 0x0124 becomes 0x24, 0x01.
void WriteWord(std::span<std::byte> buffer, std::size_t offset, unsigned value)
{
    buffer[offset] = static_cast<std::byte>(value & 0xFF);
    buffer[offset + 1] = static_cast<std::byte>((value >> 8) & 0xFF);
}

unsigned ReadWord(std::span<const std::byte> buffer, std::size_t offset)
{
    return std::to_integer<unsigned>(buffer[offset]) | std::to_integer<unsigned>(buffer[offset + 1]) << 8;
}
}  // namespace

// Writes a 4-byte header, then the rectangle's rows at 4 bytes per pixel. It returns 0 on success
// and 1 when the points are invalid, off the page, or the buffer is too small.
int CaptureBlock(float x1, float y1, float x2, float y2, int mode, std::span<std::byte> buffer)
{
    ResolvePointPair(x1, y1, x2, y2, mode & 1);
    const PixelPoint first = RoundPoint(x1, y1);
    const PixelPoint second = RoundPoint(x2, y2);
    if (!first.valid || !second.valid) return 1;
    // The corners may be given in any order.
    const std::int64_t left = std::min(first.x, second.x), right = std::max(first.x, second.x);
    const std::int64_t top = std::min(first.y, second.y), bottom = std::max(first.y, second.y);
    // The whole rectangle must lie on the page; nothing is clipped.
    if (left < 0 || top < 0 || right >= pageWidth || bottom >= pageHeight) return 1;
    if (buffer.size() < 4) return 1;  // not even room for the header

    const int width = static_cast<int>(right - left + 1);
    const int height = static_cast<int>(bottom - top + 1);
    // The first word holds the width times 8 plus 4, which is the bytes per pixel in the low three
    // bits: width 10 gives 84, and StampBlock reads 84 >> 3 = 10 back. The header is written
    // before the size check, so even a too-small buffer receives it.
    WriteWord(buffer, 0, static_cast<unsigned>(width * 8 + 4));
    WriteWord(buffer, 2, static_cast<unsigned>(height));
    if (buffer.size() < BlockBufferBytes(width, height)) return 1;

    std::lock_guard lock(screenLock);
    std::byte* out = buffer.data() + 4;
    for (std::int64_t y = top; y <= bottom; ++y) {
        std::memcpy(out, WorkRow(static_cast<int>(y)) + left, static_cast<std::size_t>(width) * 4);
        out += static_cast<std::size_t>(width) * 4;
    }
    return 0;
}

int StampBlock(float x, float y, std::span<const std::byte> buffer, int mode)
{
    // The position is always absolute; here mode chooses the stamp style, not the coordinates.
    ResolvePoint(x, y, absolutePoint);
    const PixelPoint at = RoundPoint(x, y);
    if (buffer.size() < 4) return 1;
    const unsigned first = ReadWord(buffer, 0);
    // Low bits of 0 count as 4, and only 4 bytes per pixel are accepted.
    const unsigned bytesPerPixel = (first & 7) == 0 ? 4 : first & 7;
    if (bytesPerPixel != 4) return 1;
    const int width = static_cast<int>(first >> 3);
    const int height = static_cast<int>(ReadWord(buffer, 2));
    // An empty block succeeds without drawing.
    if (width == 0 || height == 0) return 0;
    if (buffer.size() < BlockBufferBytes(width, height)) return 1;
    if (mode != transparentStamp && mode != opaqueStamp) return 1;
    if (!at.valid) return 0;

    // The part of the block on the page, in block columns and rows.
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -at.x);
    // Only the columns on the page are kept: at.x = -3 with width 10 stamps block columns 3 to 9.
    const std::int64_t lastColumn = std::min<std::int64_t>(width - 1, pageWidth - 1 - at.x);
    const std::int64_t firstRow = std::max<std::int64_t>(0, -at.y);
    const std::int64_t lastRow = std::min<std::int64_t>(height - 1, pageHeight - 1 - at.y);
    if (firstColumn > lastColumn || firstRow > lastRow) return 0;

    std::lock_guard lock(screenLock);
    const std::size_t columns = static_cast<std::size_t>(lastColumn - firstColumn + 1);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        Colour* const target = WorkRow(static_cast<int>(at.y + row)) + (at.x + firstColumn);
        const std::byte* source = buffer.data() + 4 + (static_cast<std::size_t>(row) * width + firstColumn) * 4;
        if (mode == opaqueStamp) {
            std::memcpy(target, source, columns * 4);
            continue;
        }
        for (std::size_t i = 0; i < columns; ++i) {
            Colour pixel;
            std::memcpy(&pixel, source + i * 4, 4);
            // A transparent stamp skips pixels whose low 24 bits are 0xFF00FF and writes the
            // others with the top byte cleared. An opaque stamp copies all 32 bits.
            if ((pixel & 0x00FFFFFF) != 0x00FF00FF) target[i] = pixel & 0x00FFFFFF;
        }
    }
    MarkWrittenRows(static_cast<int>(at.y + firstRow), static_cast<int>(at.y + lastRow));
    return 0;
}
