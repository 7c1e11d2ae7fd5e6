// The experiment's state: where the tree stands and how tall it is, where the
// camera's front wall with the pinhole stands, how long and tall the camera
// is, the optical axis and the backdrop colour; and the two derived values.
// One pixel stands for one centimetre.
#pragma once

#include <cstdint>

inline std::int32_t pinholeX = 0;       // x of the front wall with the pinhole
inline std::int32_t axisY = 0;          // y of the optical axis
inline std::int32_t imageDistance = 0;  // b: front wall to back wall
inline std::int32_t cameraHeight = 0;   // H
inline constexpr std::int32_t startCameraHeight = 250;  // H as every lesson starts, and stays
inline std::int32_t backgroundRed = 0;
inline std::int32_t backgroundGreen = 0;
inline std::int32_t backgroundBlue = 0;
inline std::int32_t objectX = 0;     // x where the tree stands on the axis
inline std::int32_t objectSize = 0;  // G: the tree's height

// Derived, recomputed by every frame and every measurement.
inline std::int32_t objectDistance = 0;  // g = pinholeX - objectX
inline std::int32_t imageSize = 0;       // B = b * G / g

// Page roles.
inline constexpr int backdropPage = 0;  // backdrop and control panel, drawn once
inline constexpr int scratchPage = 1;   // text is printed here, then captured
inline constexpr int composePage = 2;   // each frame is composed here
inline constexpr int visiblePage = 3;   // the page the window shows

// The simulation's arithmetic is extended precision; where a value becomes
// an integer it goes to the nearest one, halves to the even neighbour.
std::int32_t NearestEven(long double value);

void SetStartValues();

// g from the positions; B by the pinhole law, the product in integers and
// the quotient in floating point. Needs objectDistance > 0.
void RecomputeDerivedValues();
