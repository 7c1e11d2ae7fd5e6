#include "loop/predicting.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "loop/measuring.h"
#include "loop/page_port.h"
#include "model/gate.h"
#include "model/prediction.h"
#include "model/report.h"
#include "model/series.h"
#include "model/texts.h"
#include "pictures/series_panel.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "loop/panels.h"

namespace {
using Clock = std::chrono::steady_clock;

const std::string enterKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::enter, false, false));
const std::string backspaceKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::backspace, false, false));
const std::string pageStart = KeyTextOf(predictionStartCode);
const std::string pageCheck = KeyTextOf(predictionCheckCode);

// Reveals in this run, for their ids (the platform's package numbers them on
// through the attempt).
int revealCount = 0;

// The state last shown, and since when: the time a prediction takes.
SeriesRow shownState;
Clock::time_point shownAt = Clock::now();

// What is typed stays as typed, up to a few characters more than a
// prediction has, so that a slip shows in the line; the check judges it.
void AddTyped(char typed)
{
    if (predictionTyped.size() < predictionDigits + 2) predictionTyped += typed;
    else seriesNote = CurrentTexts().series.tooManyDigits;
}

// A prediction as typed, or the note that refuses it: "80,5" is not 805,
// "-5" not 5, "12345" not 1234.
std::string_view RefusalOf(const std::string& typed)
{
    const SeriesTexts& texts = CurrentTexts().series;
    if (typed.find_first_not_of("0123456789") != std::string::npos) return texts.wholeCentimetres;
    if (typed.size() > predictionDigits) return texts.tooManyDigits;
    return {};
}

// Locks the typed prediction for this state: says how far off it was,
// shows the value, records a row with it and reports both to the platform.
void CheckPrediction()
{
    if (predictionTyped.empty() || !PredictionOffered()) return;
    if (const std::string_view refusal = RefusalOf(predictionTyped); !refusal.empty()) {
        seriesNote = refusal;
        return;
    }
    const int quantity = PredictedValue();
    const SeriesRow state = CurrentRow();
    const int predicted = std::atoi(predictionTyped.c_str());
    const int measured = ValueOf(state, quantity);
    const bool right = PredictionRight(predicted, measured, lesson.tolerance);
    const SeriesTexts& texts = CurrentTexts().series;
    const std::string_view way = predicted > measured ? texts.tooLarge : predicted < measured ? texts.tooSmall
                                                                                             : texts.exact;
    const std::string said =
        Filled(texts.checked, {std::to_string(predicted), std::to_string(measured),
                               std::to_string(std::abs(predicted - measured)), std::string(way),
                               PercentShown(predicted, measured, lesson.tolerance, DecimalMarkOf(language)),
                               std::to_string(AllowedOff(measured, lesson.tolerance)),
                               std::string(right ? texts.right : texts.wrong)});
    // A value seen before, revealed or checked, was known: the check is
    // said, kept and reported as such, with no score.
    const bool seen = ValueSeen(state, quantity);
    NoteValueSeen(state, quantity);
    const std::string saidWhole = seen ? said + " " + std::string(texts.seenBefore) : said;
    SeriesRow row = state;
    row.prediction = predicted;
    row.predictedQuantity = quantity;
    checkedState = state;
    predictionTyped.clear();
    const int number = RecordCheckedPrediction(row, saidWhole);
    const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shownAt).count();
    PublishInteraction(PredictionInteractionId(number, quantity), "numeric", std::to_string(predicted),
                       std::to_string(measured), seen ? "neutral" : right ? "correct" : "wrong", latency);
}
}  // namespace

bool ApplyPredictionKey(const std::string& keyText)
{
    // The page's field: the whole prediction at once, then its check.
    if (keyText == pageStart) return predictionTyped.clear(), true;
    if (keyText.size() == 2 && keyText[0] == '\xFF' && static_cast<unsigned char>(keyText[1]) >= 0xE0 &&
        static_cast<unsigned char>(keyText[1]) <= 0xE9) {
        if (PredictionOffered()) AddTyped(static_cast<char>('0' + static_cast<unsigned char>(keyText[1]) - 0xE0));
        return true;
    }
    if (keyText == pageCheck) {
        CheckPrediction();
        PublishPredictionState();
        return true;
    }
    // Beside the picture: the panel shows the line being typed.
    if (!SidePageOffered() || !PredictionOffered()) return false;
    // A decimal mark or a sign is taken once digits are typed ("-" alone
    // is the aperture's key, as ever).
    const bool digit = keyText.size() == 1 && keyText[0] >= '0' && keyText[0] <= '9';
    const bool mark = (keyText == "," || keyText == "." || keyText == "-") && !predictionTyped.empty();
    if (digit || mark) {
        seriesNote.clear();  // a refusal said before goes with the next key
        AddTyped(keyText[0]);
        ShowSeriesPanel();
    } else if (keyText == backspaceKey && !predictionTyped.empty()) {
        predictionTyped.pop_back();
        seriesNote.clear();
    } else if (keyText == enterKey && !predictionTyped.empty()) {
        CheckPrediction();
    } else {
        return false;
    }
    RedrawSeriesPanel();
    return true;
}

void NoteRevealed()
{
    const SeriesRow state = CurrentRow();
    NoteRevealedValuesSeen(state);
    PublishInteraction(RevealInteractionId(static_cast<int>(++revealCount)), "fill-in", RowResponse(WholeRowOf(state)), "",
                       "neutral", -1);
}

void NoteStateShown()
{
    const SeriesRow state = CurrentRow();
    const bool wasChecked = checkedState.has_value();
    ForgetCheckedState();
    if (state != shownState) {
        shownState = state;
        shownAt = Clock::now();
        // While revealed, every state shown shows the hidden values.
        if (valuesRevealed) NoteRevealedValuesSeen(state);
    }
    if (wasChecked != checkedState.has_value()) RedrawSeriesPanel();
    PublishPredictionState();
}

void PublishPredictionState()
{
    const int quantity = PredictedValue();
    PublishPredictionField(PredictionOffered(), quantity == quantityCount ? "" : QuantitySymbol(quantity, language),
                           CheckRevealsNow());
}
