// Minimal PNG files of 8-bit RGB pictures, for golden frames and screenshots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row
    bool operator==(const RgbPicture&) const = default;
};

bool WritePng(const std::string& path, const RgbPicture& picture);
// Reads what WritePng writes (8-bit RGB, one IDAT, filter 0 on every row).
std::optional<RgbPicture> ReadPng(const std::string& path);
