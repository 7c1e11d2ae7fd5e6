#include "loop/predicting.h"

#include <chrono>
#include <cstdlib>

#include "loop/measuring.h"
#include "loop/page_port.h"
#include "model/prediction.h"
#include "model/report.h"
#include "model/series.h"
#include "model/texts.h"
#include "pictures/series_panel.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {
using Clock = std::chrono::steady_clock;

const std::string enterKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::enter, false, false));
const std::string backspaceKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::backspace, false, false));
const std::string pageStart = KeyTextOf(predictionStartCode);
const std::string pageCheck = KeyTextOf(predictionCheckCode);

// The state last shown, and since when: the time a prediction takes.
SeriesRow shownState;
Clock::time_point shownAt = Clock::now();

void AddDigit(char digit)
{
    if (predictionTyped.size() < predictionDigits) predictionTyped += digit;
}

// Locks the typed prediction for this state: says how far off it was,
// shows the value, records a row with it and reports both to the platform.
void CheckPrediction()
{
    if (predictionTyped.empty() || !PredictionOffered()) return;
    const int quantity = PredictedValue();
    const SeriesRow state = CurrentRow();
    const int predicted = std::atoi(predictionTyped.c_str());
    const int measured = ValueOf(state, quantity);
    const bool right = PredictionRight(predicted, measured, lesson.tolerance);
    const SeriesTexts& texts = CurrentTexts().series;
    const std::string said =
        Filled(texts.checked, {std::to_string(predicted), std::to_string(measured),
                               std::to_string(std::abs(predicted - measured)),
                               std::to_string(PercentOff(predicted, measured)),
                               std::string(right ? texts.right : texts.wrong)});
    SeriesRow row = state;
    row.prediction = predicted;
    row.predictedQuantity = quantity;
    checkedState = state;
    predictionTyped.clear();
    const int number = RecordCheckedPrediction(row, said);
    const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shownAt).count();
    PublishInteraction(PredictionInteractionId(number, quantity), "numeric", std::to_string(predicted),
                       std::to_string(measured), right ? "correct" : "wrong", latency);
}
}  // namespace

bool ApplyPredictionKey(const std::string& keyText)
{
    // The page's field: the whole prediction at once, then its check.
    if (keyText == pageStart) return predictionTyped.clear(), true;
    if (keyText.size() == 2 && keyText[0] == '\xFF' && static_cast<unsigned char>(keyText[1]) >= 0xE0 &&
        static_cast<unsigned char>(keyText[1]) <= 0xE9) {
        if (PredictionOffered()) AddDigit(static_cast<char>('0' + static_cast<unsigned char>(keyText[1]) - 0xE0));
        return true;
    }
    if (keyText == pageCheck) {
        CheckPrediction();
        PublishPredictionState();
        return true;
    }
    // Beside the picture: the panel shows the line being typed.
    if (!SidePageOffered() || !PredictionOffered()) return false;
    if (keyText.size() == 1 && keyText[0] >= '0' && keyText[0] <= '9') {
        AddDigit(keyText[0]);
        ShowSeriesPanel();
    } else if (keyText == backspaceKey && !predictionTyped.empty()) {
        predictionTyped.pop_back();
    } else if (keyText == enterKey && !predictionTyped.empty()) {
        CheckPrediction();
    } else {
        return false;
    }
    RedrawSeriesPanel();
    return true;
}

void NoteStateShown()
{
    const SeriesRow state = CurrentRow();
    const bool wasChecked = checkedState.has_value();
    ForgetCheckedState();
    if (state != shownState) {
        shownState = state;
        shownAt = Clock::now();
    }
    if (wasChecked != checkedState.has_value()) RedrawSeriesPanel();
    PublishPredictionState();
}

void PublishPredictionState()
{
    const ShownValue quantity = PredictedValue();
    PublishPredictionField(PredictionOffered(),
                           quantity == shownValues ? "" : CurrentTexts().symbols[static_cast<std::size_t>(quantity)],
                           CheckRevealsNow());
}
