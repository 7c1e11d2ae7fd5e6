#include "model/prediction.h"

#include <algorithm>
#include <cstdlib>

ShownValue PredictedValue()
{
    if (lesson.hidden[valueImageSize]) return valueImageSize;
    for (int value = valueObjectSize; value >= valueG; --value)
        if (lesson.hidden[static_cast<std::size_t>(value)]) return static_cast<ShownValue>(value);
    return shownValues;
}

bool PredictionRight(int predicted, int measured, int tolerance)
{
    const long long off = std::llabs(static_cast<long long>(predicted) - measured);
    return 100 * off <= std::max(100LL, static_cast<long long>(tolerance) * measured);
}

int PercentOff(int predicted, int measured)
{
    if (measured <= 0) return 0;
    const long long off = std::llabs(static_cast<long long>(predicted) - measured);
    return static_cast<int>((200 * off + measured) / (2LL * measured));
}

bool PredictionOffered()
{
    return AnyValueHidden() && !CheckRevealsNow();
}

bool CheckRevealsNow()
{
    return !valuesRevealed && checkedState && *checkedState == CurrentRow();
}

void ForgetCheckedState()
{
    if (checkedState && *checkedState != CurrentRow()) checkedState.reset();
}
