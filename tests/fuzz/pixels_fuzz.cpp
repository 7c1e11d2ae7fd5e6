// libFuzzer target: every primitive and both block operations with arbitrary
// arguments on real pages. The input is read as a stream of operations; the
// sanitizers watch every page's memory and every piece of arithmetic.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "drawing/draw.h"
#include "screen/screen_state.h"
#include "drawing/text.h"

namespace {
// Reads the fuzzer's bytes front to back; each Take and Coordinate moves `data` forward and
// shrinks `size`, so the operations after it see only what is left.
struct Input {
    const std::uint8_t* data;
    std::size_t size;

    template <typename T>
    T Take()
    {
        // Zero-initialised, so when fewer than sizeof(T) bytes remain only those are copied and
        // the rest stay zero; for example with 2 bytes left, Take<float>() fills 2 of its 4 bytes
        // and leaves `size` at 0, which ends the loop below.
        T value{};
        const std::size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }

    // Mostly raw bits (NaN, infinities, huge values); sometimes a value near
    // the page, where clipping decisions are made.
    float Coordinate()
    {
        // A kind below 128 (half the byte values) takes the next 4 bytes as raw float bits;
        // otherwise an int16 divided by 16 gives -2048 to about 2047.94 in steps of 1/16.
        const auto kind = Take<std::uint8_t>();
        if (kind < 128) return Take<float>();
        return static_cast<float>(Take<std::int16_t>()) / 16.0f;
    }
};

// Shared by cases 3 and 4, so a block captured earlier in an input can be stamped later; at
// namespace scope it also keeps its contents from one input to the next.
std::vector<std::uint32_t> blockBuffer(1 + 640 * 480);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A function-local static runs AllocateScreen once per process, so every input draws on the
    // same pages left by earlier inputs.
    static const bool opened = [] {
        AllocateScreen();
        return true;
    }();
    (void)opened;
    Input in{data, size};
    // At most 64 operations per input, fewer when the bytes run out.
    for (int step = 0; step < 64 && in.size > 0; ++step) {
        // Values 0 to 7 pick the cases; 8 is the only value reaching default.
        switch (in.Take<std::uint8_t>() % 9) {
        case 0: {
            const float x1 = in.Coordinate(), y1 = in.Coordinate(), x2 = in.Coordinate(), y2 = in.Coordinate();
            const auto colour = in.Take<Colour>();
            const auto shape = in.Take<std::uint8_t>();
            const auto style = in.Take<std::uint16_t>();
            DrawLine(x1, y1, x2, y2, colour, shape % 4, style, in.Take<std::uint8_t>() % 5);
            break;
        }
        case 1: {
            const float x = in.Coordinate(), y = in.Coordinate(), radius = in.Coordinate();
            const auto colour = in.Take<Colour>();
            const float aspect = in.Coordinate();
            DrawCircle(x, y, radius, colour, aspect, 0, fullTurn, in.Take<std::uint8_t>() & 1, absolutePoint);
            break;
        }
        case 2: {
            const float x = in.Coordinate(), y = in.Coordinate();
            const auto colour = in.Take<Colour>();
            // When the bit is set the border is fixed and no further Colour is consumed, so the
            // byte stream shifts by one Colour depending on it.
            const auto border = in.Take<std::uint8_t>() & 1 ? 0xFF000000u : in.Take<Colour>();
            FloodFill(x, y, colour, border, 4 + (in.Take<std::uint8_t>() & 1));
            break;
        }
        case 3: {
            const float x1 = in.Coordinate(), y1 = in.Coordinate(), x2 = in.Coordinate(), y2 = in.Coordinate();
            // Any byte count from 0 up to the whole buffer (size * 4 bytes), so the block
            // operations get both too-short and exact spans.
            const std::size_t capacity = in.Take<std::uint32_t>() % (blockBuffer.size() * 4 + 1);
            CaptureBlock(x1, y1, x2, y2, in.Take<std::uint8_t>() & 1,
                         std::as_writable_bytes(std::span(blockBuffer)).first(capacity));
            break;
        }
        case 4: {
            const float x = in.Coordinate(), y = in.Coordinate();
            const std::size_t capacity = in.Take<std::uint32_t>() % (blockBuffer.size() * 4 + 1);
            // Optionally overwrites the first word with an arbitrary value before stamping, so
            // StampBlock also sees headers it never wrote.
            if (in.Take<std::uint8_t>() & 1) blockBuffer[0] = in.Take<std::uint32_t>();  // a header of any kind
            StampBlock(x, y, std::as_bytes(std::span(blockBuffer)).first(capacity), in.Take<std::uint8_t>() % 3);
            break;
        }
        case 5: {
            const auto row = in.Take<std::int8_t>();
            // `row` is taken into a local first because the order in which call arguments are
            // evaluated is unspecified; this fixes which byte is the row.
            LocateText(row, in.Take<std::int8_t>());
            SetTextColours(in.Take<Colour>(), in.Take<Colour>());
            const std::size_t length = in.Take<std::uint8_t>() % 100;
            // The text comes straight from the input rather than through Take, so its length is
            // clamped to what remains and the cursor is advanced by hand below.
            const std::size_t n = length < in.size ? length : in.size;
            PrintText(std::string_view(reinterpret_cast<const char*>(in.data), n));
            in.data += n;
            in.size -= n;
            break;
        }
        case 6: {
            // Taken into a local first for the same reason as `row`: the first byte read is always
            // the work page.
            const auto work = in.Take<std::int8_t>();
            SetPages(work, in.Take<std::int8_t>());
            break;
        }
        case 7: {
            const auto source = in.Take<std::int8_t>();
            CopyPage(source, in.Take<std::int8_t>());
            break;
        }
        default: FormatInteger(in.Take<std::int32_t>()); break;
        }
    }
    return 0;
}
