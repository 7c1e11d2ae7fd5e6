/*
 * Picks the value a lesson has the learner predict, judges a prediction against the measured value
 * within a percent tolerance, and words how far off it was. It also remembers which hidden values
 * the learner has seen. The shared lesson, seenValues, checkedState and valuesRevealed tie these
 * together. HiddenNow unhides the predicted value only while the current row equals the checked
 * one, and ForgetCheckedState drops that row once the current row differs.
 */
#include "model/prediction.h"

#include <algorithm>
#include <cstdlib>

int PredictedValue()
{
    return PredictedQuantityOf(lesson);
}

int PredictedQuantityOf(const LessonSettings& settings)
{
    if (settings.hidden[valueImageSize]) return valueImageSize;
    const bool lens = settings.aperture.focalLength > 0;
    if (lens && settings.focalHidden) return focalQuantity;
    if (lens && settings.sharpHidden) return sharpQuantity;
    for (int value = valueObjectSize; value >= valueG; --value)
        if (settings.hidden[static_cast<std::size_t>(value)]) return value;
    // quantityCount means nothing is predicted, which PredictionOffered tests for.
    return quantityCount;
}

bool PredictionRight(int predicted, int measured, int tolerance)
{
    const long long off = std::llabs(static_cast<long long>(predicted) - measured);
    // The prediction is right within tolerance percent of the measured value, but never stricter
    // than one unit off. Example: measured 40 with tolerance 5 allows 2 off; measured 10 allows 1,
    // since 50 is below 100.
    return 100 * off <= std::max(100LL, static_cast<long long>(tolerance) * measured);
}

int PercentOff(int predicted, int measured)
{
    if (measured <= 0) return 0;
    const long long off = std::llabs(static_cast<long long>(predicted) - measured);
    // Rounds 100 × off / measured half up. Example: predicted 53 and measured 40 give (2600 + 40)
    // / 80 = 33.
    return static_cast<int>((200 * off + measured) / (2LL * measured));
}

std::string PercentShown(int predicted, int measured, int tolerance, char decimalMark)
{
    const int whole = PercentOff(predicted, measured);
    // Tenths are shown only when the rounded percent is within tolerance though the prediction is
    // wrong, and they round up. Example: measured 190, predicted 200, tolerance 5 rounds to 5 but
    // shows 5, the mark, 3.
    if (measured <= 0 || whole > tolerance || PredictionRight(predicted, measured, tolerance))
        return std::to_string(whole);
    const long long off = std::llabs(static_cast<long long>(predicted) - measured);
    const long long tenths = (1000 * off + measured - 1) / measured;
    return std::to_string(tenths / 10) + decimalMark + std::to_string(tenths % 10);
}

int AllowedOff(int measured, int tolerance)
{
    // The largest difference PredictionRight accepts; a negative measured value counts as 0, which
    // allows 1.
    return static_cast<int>(std::max(100LL, static_cast<long long>(tolerance) * std::max(measured, 0)) / 100);
}

SeenValue SeenValueOf(const SeriesRow& state, int quantity)
{
    switch (quantity) {
    // The image size counts as the same value seen only for the same g, b and G, and the sharp
    // place only for the same g and f.
    case valueImageSize: return {quantity, {state.g, state.b, state.G}};
    case focalQuantity: return {quantity, {ValueOf(state, focalQuantity)}};
    case sharpQuantity: return {quantity, {state.g, ValueOf(state, focalQuantity)}};
    default: return {quantity, {ValueOf(state, quantity)}};
    }
}

bool ValueSeen(const SeriesRow& state, int quantity)
{
    return std::find(seenValues.begin(), seenValues.end(), SeenValueOf(state, quantity)) != seenValues.end();
}

void NoteValueSeen(const SeriesRow& state, int quantity)
{
    if (!ValueSeen(state, quantity)) seenValues.push_back(SeenValueOf(state, quantity));
}

void NoteRevealedValuesSeen(const SeriesRow& state)
{
    HiddenValues hidden{};
    std::copy(lesson.hidden.begin(), lesson.hidden.end(), hidden.begin());
    const bool lens = ValueOf(state, focalQuantity) > 0;
    hidden[focalQuantity] = lesson.focalHidden && lens;
    hidden[sharpQuantity] = (lesson.focalHidden || lesson.sharpHidden) && lens;
    // The sharp place counts as hidden when either it or the focal length is, and both only with a
    // lens. Values still unknown (below 0) are not noted.
    for (int quantity = 0; quantity < quantityCount; ++quantity)
        if (hidden[static_cast<std::size_t>(quantity)] && ValueOf(state, quantity) >= 0) NoteValueSeen(state, quantity);
}

bool ValueHidden(ShownValue value)
{
    return HiddenNow()[static_cast<std::size_t>(value)];
}

HiddenValues HiddenNow()
{
    HiddenValues hidden = HiddenInSeries();
    if (CheckRevealsNow()) hidden[static_cast<std::size_t>(PredictedValue() % quantityCount)] = false;
    return hidden;
}

bool PredictionOffered()
{
    const int quantity = PredictedValue();
    return AnyValueHidden() && quantity < quantityCount && ValueOf(CurrentRow(), quantity) >= 0 && !CheckRevealsNow();
}

bool CheckRevealsNow()
{
    // Stays true only while the row equals the one checked and the values are not all revealed.
    return !valuesRevealed && checkedState && *checkedState == CurrentRow();
}

void ForgetCheckedState()
{
    // Because the checked row is dropped once the row differs, returning to that row later does
    // not reveal the value again.
    if (checkedState && *checkedState != CurrentRow()) checkedState.reset();
}

std::string SaidValues(const std::array<std::string_view, shownValues>& words,
                       const std::array<int, shownValues>& numbers)
{
    std::string said;
    for (int value = 0; value < shownValues; ++value) {
        if (numbers[value] == unknownValue) continue;
        // Each known value is written as its word, number and " cm", joined by commas. Values
        // equal to unknownValue are skipped, so all unknown gives "".
        said += (said.empty() ? "" : ", ") + std::string(words[value]) + std::to_string(numbers[value]) + " cm";
    }
    return said;
}
