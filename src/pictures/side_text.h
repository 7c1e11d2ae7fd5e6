// Text on the side page beside the picture, shared by its panels (the
// measurement series, the aperture): UTF-8 put into the font's code page at
// a text cell, and notes wrapped to the panel's width.
#pragma once

#include <string>
#include <vector>

#include "screen/screen.h"

// Which panel the side page holds while it is shown: the aperture's, else
// the measurement series'.
inline bool aperturePanelShown = false;

inline constexpr Colour sidePanelGrey = 0xFFDCDCDC;  // the backdrop's colour
inline constexpr Colour sideInk = 0xFF000000;
inline constexpr int sideColumns = sidePageWidth / 8;  // text cells across a panel

// Text at a cell (row and column from 1), in the given colours.
void PrintSideText(int row, int column, const std::string& utf8, Colour ink = sideInk, Colour paper = sidePanelGrey);

// The text wrapped at spaces into at most `lines` lines of `cells` cells
// (a word longer than a line, such as a file's name, broken at the line's
// end): the panel's width less a margin of a cell on either side, unless said.
std::vector<std::string> WrappedSideText(const std::string& text, int lines, int cells = sideColumns - 2);

// The lines of the series' note under either panel: every note fits them.
inline constexpr int sideNoteLines = 4;

// Characters, not bytes: UTF-8 continuation bytes take no cell.
int TextCells(const std::string& utf8);
