// Saving as files on the desktop, into the documents folder, never over
// another file; the series panel says where each went, or why it could not.
// "p": a PNG of the picture for paper (pictures/paper_picture.h), each of
// its pixels a block of 2 x 2, as spektrolin-bild-2026-12-13-0945.png.
// Ctrl+S: the series as the page downloads it (what the table shows), as
// messreihe-2026-12-13-0945.csv with the name of who measured after it
// ("...-0945-Ada.csv"), the file a learner hands in.
#pragma once

void SaveShownPicture();
void SaveSeriesAsFile();
