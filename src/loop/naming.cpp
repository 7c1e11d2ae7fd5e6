#include "loop/naming.h"

#include <cstdio>

#include "loop/measuring.h"
#include "loop/panels.h"
#include "loop/series_store.h"
#include "model/learner_name.h"
#include "model/texts.h"
#include "pictures/side_text.h"
#include "screen/cp437.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {
const std::string f2Key = KeyTextOf(KeyCodeForNamedKey(NamedKey::f2, false, false));
const std::string enterKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::enter, false, false));
const std::string escapeKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::escape, false, false));
const std::string backspaceKey = KeyTextOf(KeyCodeForNamedKey(NamedKey::backspace, false, false));
const std::string closeRequest = KeyTextOf(closeRequestCode);

std::string nameBefore;  // what Esc brings back

// Every change is kept at once, as the page keeps its field: a program
// closed while the name is typed loses nothing of it.
void Keep()
{
    const KeepResult why = KeepName(learnerName);
    if (why == KeepResult::kept) return;
    seriesNote = Filled(CurrentTexts().series.nameNotKept, {std::string(CauseText(why))});
    std::fprintf(stderr, "spektrolin: the name cannot be kept beside the series\n");
}

void RemoveLastCharacter()
{
    while (!learnerName.empty() && (static_cast<unsigned char>(learnerName.back()) & 0xC0) == 0x80)
        learnerName.pop_back();
    if (!learnerName.empty()) learnerName.pop_back();
}
}  // namespace

void LoadKeptName()
{
    learnerName = FieldName(ReadKeptName());
}

bool ApplyNameKey(const std::string& keyText)
{
    if (keyText.empty()) return false;
    if (!nameTyping) {
        // A key of the series panel, which shows what is typed.
        if (keyText != f2Key || !SidePageShown() || aperturePanelShown) return false;
        nameTyping = true;
        nameBefore = learnerName;
        seriesNote.clear();
        RedrawSeriesPanel();
        return true;
    }
    if (keyText == closeRequest) return false;
    const std::string before = learnerName;
    if (keyText == enterKey || keyText == escapeKey) {
        nameTyping = false;
        if (keyText == escapeKey) learnerName = nameBefore;
    } else if (keyText == backspaceKey) {
        RemoveLastCharacter();
    } else if (keyText.size() == 1 && static_cast<unsigned char>(keyText[0]) >= 0x20 && keyText[0] != 0x7F) {
        // Typed text arrives in the font's code page; no space leads.
        const std::string typed = Utf8FromCp437(keyText);
        if ((typed != " " || !learnerName.empty()) && TextCells(learnerName + typed) <= learnerNameLimit)
            learnerName += typed;
    }
    if (learnerName != before) Keep();
    RedrawSeriesPanel();
    return true;
}

void ForgetLearnerName()
{
    nameTyping = false;
    if (learnerName.empty()) return;
    learnerName.clear();
    Keep();
}
