// Frames composed without a window, as pictures to compare screenshots with.
#pragma once

#include <string>
#include <vector>

#include "model/series.h"
#include "png_file.h"

// The red, green and blue of the shown page.
RgbPicture ShownPage();
// The first frame of a run: figures first, labels on top.
RgbPicture FirstFrame();
// The frame the loop shows for a state: labels under the figures.
RgbPicture LaterFrame(int imageDistance, int objectSize, int objectX);

// The picture for paper of the frame composed last (FirstFrame, LaterFrame):
// paperWidth x paperHeight.
RgbPicture ShownPaper();

// The picture enlarged by k, placed at (left, top) on a black area.
RgbPicture Enlarged(const RgbPicture& page, int k, int width, int height, int left, int top);

// How many pixels of `shown` differ from `expected`; -1 when `shown` is not a
// whole picture of the same size (a window that could not be read).
int Differences(const RgbPicture& shown, const RgbPicture& expected);
// Pixels of an RGB image (3 bytes each, row by row) that are not their
// picture pixel's colour when each of the picture's pixels is a block of
// factor x factor; -1 when the sizes do not fit.
int BlockDifferences(const unsigned char* rgb, int width, int height, const RgbPicture& picture, int factor);

// The measurement panel as the program draws it for these rows and note,
// drawn here without a window: 320 x 480.
RgbPicture PanelOf(const std::vector<SeriesRow>& rows, const std::string& note);
// A 960 x 480 window's picture: the frame, and the panel to its right.
RgbPicture PictureBesidePanel(const RgbPicture& frame, const RgbPicture& panel);
