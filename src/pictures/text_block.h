// Text is never printed where it is to appear: it is printed in the top left
// cell of the scratch page, in the text colours the caller has set, and
// captured into a block buffer that the caller stamps where it belongs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/state.h"

// The block of the text's top 15 pixel rows, 8 pixels per character, printed
// on `scratch` (a scene's own, or the scratch page), which it leaves as the
// work page.
std::vector<std::uint32_t> PrintAndCapture(std::string_view text, int scratch = scratchPage);

// The buffer as the bytes the block operations take.
inline std::span<const std::byte> BlockBytes(const std::vector<std::uint32_t>& block)
{
    return std::as_bytes(std::span(block));
}
