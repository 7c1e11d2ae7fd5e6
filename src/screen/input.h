// What the window thread reports to the screen: keys, pointer, buttons,
// wheel and focus. Platform-neutral; every routine expects the caller to
// hold screenLock, as the window thread does for a whole batch of events.
#pragma once

#include <cstdint>

// Two-byte keys are queued as second byte * 256 + 0xFF (ReadKey gives them
// as KeyTextOf says).
inline constexpr std::int32_t closeRequestCode = 0x6BFF;
// Requests of the page's own series controls, queued as keys that no
// keyboard gives here (the PC's codes of Alt+F5 and Alt+F6; Alt keys queue
// nothing in this program).
inline constexpr std::int32_t removeLastMeasurementCode = 0x6CFF;
inline constexpr std::int32_t clearMeasurementsCode = 0x6DFF;
// "Neue Stunde", asked and answered on the page (the code of Alt+F9).
inline constexpr std::int32_t newLessonCode = 0x70FF;
// The page's language switch: the picture in German or English (the codes
// of Alt+F7 and Alt+F8).
inline constexpr std::int32_t germanPictureCode = 0x6EFF;
inline constexpr std::int32_t englishPictureCode = 0x6FFF;

// The page's aperture controls, from 0xC0FF on (byte 0xC0 and up: no PC
// key gives them): one code per choice of each control, as the aperture's
// table (model/aperture.h) counts them.
inline constexpr std::int32_t apertureRequestFirstCode = 0xC0FF;
// The page's prediction field: a digit d as 0xE0FF + d * 256, after the
// code that starts a prediction afresh; then the code that checks it.
inline constexpr std::int32_t predictionDigitFirstCode = 0xE0FF;
inline constexpr std::int32_t predictionStartCode = 0xEAFF;
inline constexpr std::int32_t predictionCheckCode = 0xEBFF;

// `repeated`: the code comes from a key held down, not from a new press.
void QueueKeyCode(std::int32_t code, bool repeated = false);
void MovePointer(int x, int y);
void SetPointerInside(bool inside);
// `fine`: Shift was held, so a picture button takes its fine step.
void PressButton(int buttonBit, bool fine = false);
void ReleaseButton(int buttonBit);
void TurnWheel(int steps);
void SetFocused(bool active);
