// The spoken port: the words for screen readers (screen/spoken.h) that a
// platform with an accessibility layer passes on (the page's live regions);
// the others link platform/spoken_none.cpp, which does nothing.
#pragma once

void PublishSpokenButtons();
void PublishSpokenStatus();
void PublishSpokenPanel();
