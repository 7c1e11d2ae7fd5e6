// Saving the picture as a file ("p" on the desktop): a PNG of the picture
// for paper (pictures/paper_picture.h), each of its pixels a block of 2 x 2, into the documents
// folder as spektrolin-bild-2026-12-13-0945.png; the series panel says where
// it went, or why it could not.
#pragma once

void SaveShownPicture();
