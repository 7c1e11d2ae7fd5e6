// The experiment on the compose page, in oblique projection: the camera box
// cut open on the near side, the tree on the axis, its inverted image on the
// back wall and the two rays through the pinhole. Coordinates are computed
// in extended precision and handed to the display layer unrounded.
#pragma once

// Starts a frame: copies the backdrop onto the compose page, draws the camera.
void DrawCamera();
void DrawObject();
// Recomputes g and B, then draws the image and the rays.
void DrawImageAndRays();

// The pieces the aperture lesson draws again: the small pinhole at a point
// of the front wall, and the sharp inverted tree standing at x = Q on the
// axis A, B tall, on the work page.
void DrawPinholeAt(long double x, long double y);
void DrawImageFigure(long double Q, long double A, long double B);
