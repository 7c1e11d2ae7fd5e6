/*
 * Writes and reads 8-bit RGB PNG files with zlib. WritePng lays out each row as a filter byte
 * followed by red, green and blue bytes, deflates the whole buffer, and wraps it in the signature
 * and IHDR, IDAT and IEND chunks. PutChunk builds each chunk from big-endian words written by
 * PutWord. ReadPng walks the same layout back, joins every IDAT payload before inflating, and
 * refuses any header, chunk length, inflated size or row filter other than what WritePng produces.
 */
#include "png_file.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Most significant byte first: 0x01020304 becomes 01 02 03 04, as PNG requires.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t GetWord(const std::uint8_t* in)
{
    // Inverse of PutWord; the caller must make sure four bytes remain at in.
    return std::uint32_t{in[0]} << 24 | std::uint32_t{in[1]} << 16 | std::uint32_t{in[2]} << 8 | in[3];
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutWord(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and data but not the length word, which is why start is taken after
    // the length is written.
    PutWord(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}
}  // namespace

bool WritePng(const std::string& path, const RgbPicture& picture)
{
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < picture.height; ++y) {
        // Filter type 0 (none) on every row; ReadPng accepts no other.
        raw.push_back(0);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                   static_cast<std::uint8_t>(p)});
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // compressBound makes the buffer large enough for level 9; compress2 then lowers packedSize to
    // the bytes actually used.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutWord(header, static_cast<std::uint32_t>(picture.width));
    PutWord(header, static_cast<std::uint32_t>(picture.height));
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace methods all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // False if the file could not be opened or written.
    return static_cast<bool>(out);
}

std::optional<RgbPicture> ReadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as empty and fails the size check below.
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // Needs the 8-byte signature plus a 25-byte IHDR chunk (length, type, 13 data bytes, CRC), so
    // the type sits at 12 and the width at 16.
    if (file.size() < 8 + 25 || std::memcmp(file.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    RgbPicture picture;
    picture.width = static_cast<int>(GetWord(file.data() + 16));
    picture.height = static_cast<int>(GetWord(file.data() + 20));
    if (file[24] != 8 || file[25] != 2 || picture.width <= 0 || picture.height <= 0 || picture.width > 4096 ||
        picture.height > 4096)
        return std::nullopt;
    std::vector<std::uint8_t> packed;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = GetWord(file.data() + at);
        // A chunk whose length runs past the end of the file is refused rather than read short.
        if (at + 12 + length > file.size()) return std::nullopt;
        if (std::memcmp(file.data() + at + 4, "IDAT", 4) == 0)
            packed.insert(packed.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3 + 1;
    std::vector<std::uint8_t> raw(stride * picture.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The inflated size must match exactly: width 2 and height 3 give stride 7 and 21 bytes.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return std::nullopt;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = raw.data() + stride * y;
        if (row[0] != 0) return std::nullopt;
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(std::uint32_t{row[1 + 3 * x]} << 16 | std::uint32_t{row[2 + 3 * x]} << 8 |
                                     row[3 + 3 * x]);
    }
    return picture;
}
