#!/usr/bin/env python3
"""Writes src/drawing/font.cpp from Debian's code page 437 VGA console font.

Usage: tools/derive_font_table.py [/usr/share/consolefonts/default8x16.psf.gz]
The font comes from Debian's console-data package (GPL-2). Its rows keep the
leftmost pixel in bit 7; the table stores each row with the bits reversed, so
that bit 0 is the leftmost pixel.
"""
import gzip
import sys
from pathlib import Path

source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/consolefonts/default8x16.psf.gz"
data = gzip.open(source, "rb").read()
if data[:2] != b"\x36\x04" or data[3] != 16:
    sys.exit("expected a PSF1 font with 16-row glyphs")
glyphs = data[4:4 + 256 * 16]


def reverse(byte):
    return int(f"{byte:08b}"[::-1], 2)


lines = []
for glyph in range(256):
    rows = ", ".join(f"0x{reverse(b):02X}" for b in glyphs[glyph * 16:glyph * 16 + 16])
    lines.append(f"    {rows},  // 0x{glyph:02X}")

out = Path(__file__).resolve().parent.parent / "src/drawing/font.cpp"
out.write_text(
    "// The standard 8 x 16 code page 437 VGA font, from Debian's console-data\n"
    "// (default8x16.psf.gz, GPL-2), written by tools/derive_font_table.py.\n"
    "// 16 bytes per glyph, top row first; bit 0 of a row is its leftmost pixel.\n"
    "#include \"drawing/font.h\"\n\n"
    "const std::array<std::uint8_t, 4096> fontGlyphs = {\n" + "\n".join(lines) + "\n};\n")
