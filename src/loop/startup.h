// Start-up: the state's start values, the backdrop page and the first frame.
#pragma once

#include "model/texts.h"

// Sets the start values, draws the backdrop and control panel on page 0,
// composes the first frame on page 2 (camera, tree, image and rays, then the
// labels on top) and shows it on page 3. The screen must be open.
void ShowFirstFrame();

// Composes a later frame (labels under the figures) and shows it.
void RecomposeFrame();

// The picture, its buttons' names, the series panel and the page in another
// language; the state stays. The next frame shows it.
void ShowInLanguage(Language chosen);

// Tells the page's teacher's view what g, b and G accept.
void PublishLessonRanges();
