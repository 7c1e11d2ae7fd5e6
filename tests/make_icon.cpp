// Writes the program's icon from a frame of its own: a tall tree close to a
// short camera, cut out square and scaled down to 48, 32 and 16 pixels; or
// one PNG of any size (the web app's icons).
//
// Usage: spektrolin_make_icon OUTPUT.ico [OUTPUT.png]  (the PNG is 128 x 128)
//        spektrolin_make_icon --png SIZE OUTPUT.png
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>
#include <vector>

#include "frames.h"

namespace {
constexpr int cropLeft = 236, cropTop = 24, cropSize = 376;

std::uint32_t CropPixel(const RgbPicture& frame, int x, int y)
{
    return frame.pixels[static_cast<std::size_t>(cropTop + y) * frame.width + cropLeft + x];
}

// Each icon pixel is the mean of the crop pixels it covers (at least the one
// it lies on, where the icon is larger than the crop).
std::vector<std::uint32_t> Scaled(const RgbPicture& frame, int size)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned long sum[3] = {}, count = 0;
            const int top = y * cropSize / size, left = x * cropSize / size;
            for (int cy = top; cy < std::max((y + 1) * cropSize / size, top + 1); ++cy)
                for (int cx = left; cx < std::max((x + 1) * cropSize / size, left + 1); ++cx) {
                    const std::uint32_t p = CropPixel(frame, cx, cy);
                    sum[0] += p >> 16 & 0xFF;
                    sum[1] += p >> 8 & 0xFF;
                    sum[2] += p & 0xFF;
                    ++count;
                }
            pixels.push_back(static_cast<std::uint32_t>(sum[0] / count << 16 | sum[1] / count << 8 | sum[2] / count));
        }
    return pixels;
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

int main(int argc, char** argv)
{
    const bool pngOnly = argc == 4 && std::string_view(argv[1]) == "--png";
    const int pngSize = pngOnly ? std::atoi(argv[2]) : 0;
    if ((argc != 2 && argc != 3 && !pngOnly) || (pngOnly && (pngSize < 16 || pngSize > 1024))) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico [OUTPUT.png]\n       %s --png SIZE OUTPUT.png\n", argv[0], argv[0]);
        return 2;
    }
    const RgbPicture frame = LaterFrame(100, 120, 290);
    if (pngOnly) return WritePng(argv[3], RgbPicture{pngSize, pngSize, Scaled(frame, pngSize)}) ? 0 : 1;
    if (argc == 3 && !WritePng(argv[2], RgbPicture{128, 128, Scaled(frame, 128)})) return 1;
    const int sizes[] = {48, 32, 16};
    std::vector<std::vector<std::uint8_t>> images;
    for (int size : sizes) {
        // Each size has fewer than 256 colours, so a palette of them keeps
        // every pixel at a third of the bytes (the one Windows file is small).
        const std::vector<std::uint32_t> pixels = Scaled(frame, size);
        std::vector<std::uint32_t> palette;
        for (const std::uint32_t p : pixels)
            if (std::find(palette.begin(), palette.end(), p) == palette.end()) palette.push_back(p);
        if (palette.size() > 256) {
            std::fprintf(stderr, "the %d-pixel icon has %zu colours, more than a palette holds\n", size, palette.size());
            return 1;
        }
        std::vector<std::uint8_t> image;
        Put(image, 40, 4);  // BITMAPINFOHEADER
        Put(image, static_cast<std::uint32_t>(size), 4);
        Put(image, static_cast<std::uint32_t>(2 * size), 4);  // colour rows and mask rows
        Put(image, 1, 2);
        Put(image, 8, 2);
        for (int i = 0; i < 4; ++i) Put(image, 0, 4);
        Put(image, static_cast<std::uint32_t>(palette.size()), 4);  // colours used
        Put(image, 0, 4);
        for (const std::uint32_t p : palette) Put(image, p, 4);  // BGR0
        const int rowBytes = (size + 3) / 4 * 4;
        for (int y = size - 1; y >= 0; --y) {  // bottom-up
            for (int x = 0; x < size; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size + x];
                Put(image, static_cast<std::uint32_t>(std::find(palette.begin(), palette.end(), p) - palette.begin()), 1);
            }
            image.insert(image.end(), static_cast<std::size_t>(rowBytes - size), 0);
        }
        const int maskRowBytes = (size + 31) / 32 * 4;
        image.insert(image.end(), static_cast<std::size_t>(maskRowBytes * size), 0);
        images.push_back(image);
    }
    std::vector<std::uint8_t> file;
    Put(file, 0, 2);
    Put(file, 1, 2);
    Put(file, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        Put(file, static_cast<std::uint32_t>(sizes[i]), 1);
        Put(file, static_cast<std::uint32_t>(sizes[i]), 1);
        Put(file, 0, 2);
        Put(file, 1, 2);
        Put(file, 8, 2);
        Put(file, static_cast<std::uint32_t>(images[i].size()), 4);
        Put(file, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
