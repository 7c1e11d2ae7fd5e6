/*
 * Builds the learner's view of a recorded row and answers what may be derived from it. ShownRowOf
 * copies a SeriesRow and turns each hidden or negative value into unknownValue; it also hides the
 * sharp place whenever f, g or the sharp quantity itself is hidden. SpotKnown, RowFocalKnown and
 * ShownValueOf then read only that view, so a value worked out from them cannot reveal what the
 * row hid.
 */
#include "model/shown_row.h"

ShownRow ShownRowOf(const SeriesRow& row, HiddenValues hidden)
{
    // The check that recorded the row showed its quantity's value.
    if (row.prediction >= 0) hidden[static_cast<std::size_t>(row.predictedQuantity)] = false;
    // A value becomes unknownValue when its quantity is hidden or the row holds a negative value,
    // such as a "?" that a file read gave as -1. A row value of 0 stays 0.
    const auto shown = [&](int quantity, int value) { return hidden[static_cast<std::size_t>(quantity)] || value < 0 ? unknownValue : value; };
    ShownRow view;
    view.g = shown(0, row.g);
    view.b = shown(1, row.b);
    view.G = shown(2, row.G);
    view.B = shown(3, row.B);
    view.withAperture = row.withAperture;
    view.D = row.D;
    view.shape = row.shape;
    view.holes = row.holes;
    view.cover = row.cover;
    view.prediction = row.prediction;
    view.predictedQuantity = row.predictedQuantity;
    // Without the aperture lesson or without a lens (f == 0), f and sharpDistance keep their
    // default 0, which the other functions read as having no lens and no sharp place.
    if (!row.withAperture || row.f == 0) return view;
    view.f = shown(focalQuantity, row.f);
    // Where the image is sharp follows from f and g; it is hidden with f, and on its own.
    if (view.f == unknownValue || view.g == unknownValue || hidden[sharpQuantity]) {
        view.sharpDistance = unknownValue;
    } else if (row.g > row.f) {
        // The sharp distance is computed from the row's own f and g only when g > f. Otherwise it
        // stays 0, which ShownValueOf reports as unknownValue: the row has no sharp place.
        view.sharpDistance = SharpDistanceOf(row.f, row.g);
    }
    return view;
}

bool SpotKnown(const ShownRow& row)
{
    // Since unknownValue is -1, the > 0 tests reject hidden values as well as zero ones. With a
    // lens, a sharp distance of 0 (g <= f) still counts as known; only unknownValue blocks it.
    return row.g > 0 && row.b > 0 && (row.f == 0 || (row.f > 0 && row.sharpDistance != unknownValue));
}

bool RowFocalKnown(const ShownRow& row)
{
    return row.g > 0 && row.b > 0 && row.f > 0;
}

int ShownValueOf(const ShownRow& row, int quantity)
{
    switch (quantity) {
    case 0: return row.g;
    case 1: return row.b;
    case 2: return row.G;
    case 3: return row.B;
    case focalQuantity: return row.withAperture && row.f != 0 ? row.f : unknownValue;
    // This branch serves the sharp distance. A positive distance is returned as it is, and
    // unknownValue passes through. A 0 (no lens, or g <= f) becomes unknownValue.
    default: return row.sharpDistance > 0 || row.sharpDistance == unknownValue ? row.sharpDistance : unknownValue;
    }
}
