/*
 * Turns lesson settings, given as "--name value" or "--name=value" options, into a LessonSettings
 * by checking each value against a range or a fixed set of words and keeping refused ones as
 * LessonProblem entries. It also turns those problems into notes in either language. The functions
 * after StartLessonValues read the global `lesson` together with the switches valuesRevealed and
 * lawShown to decide what stays hidden. ReadLessonOptions first fills a settings object value by
 * value, and only after every option has been read does it settle G and check the start values
 * together.
 */
#include "model/lesson.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "model/state.h"
#include "model/texts.h"

namespace {
using Range = LessonRange;

// Looks in lessonRanges for g, b and G, then checks toleranz separately. Any other name gives
// nullptr, so callers use the result both as the range and as the test for "is a numeric setting".
const Range* RangeOf(std::string_view name)
{
    for (const Range& range : lessonRanges)
        if (range.name == name) return &range;
    return name == toleranceRange.name ? &toleranceRange : nullptr;
}

// Returns true and writes `value` only when the whole text is one decimal integer inside the
// range, both bounds included. With the g range 50 to 370, "250" is taken, while "400", "250cm"
// and "" are refused and leave the target unchanged.
bool WholeNumberIn(std::string_view text, const Range& range, int& value)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end pointer must reach the text's end, so trailing characters are refused. from_chars
    // accepts no leading '+' or spaces.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return false;
    if (number < range.lowest || number > range.highest) return false;
    value = number;
    return true;
}

// "B", or "g,B", or "B, G", or "f": each of g, b, G, B, f and bscharf at most once.
bool HiddenList(std::string_view text, std::array<bool, shownValues>& hidden, bool& focalHidden, bool& sharpHidden)
{
    // The items are gathered in locals and copied out only at the end, so a list refused part way
    // through changes none of the three outputs.
    std::array<bool, shownValues> read{};
    bool any = false, focal = false, sharp = false;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Any item that is not g, b, G or B maps to the sentinel shownValues, which the else
        // branch refuses.
        const ShownValue value = item == "g" ? valueG : item == "b" ? valueb : item == "G" ? valueObjectSize
                               : item == "B" ? valueImageSize : shownValues;
        // A second "f" or "bscharf" falls through to the else branch and is refused there as an
        // unknown value, so duplicates of these refuse the whole list, just as "B,B" does through
        // read[value]. An empty item, as in "g,", is refused the same way.
        if (item == "f" && !focal) {
            focal = any = true;
        } else if (item == "bscharf" && !sharp) {
            sharp = any = true;
        } else {
            if (value == shownValues || read[value]) return false;
            read[value] = any = true;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (!any) return false;
    // The whole array is replaced, not merged, so a later verdeckt option overrides an earlier
    // one.
    hidden = read;
    focalHidden = focal;
    sharpHidden = sharp;
    return true;
}
// Whether text is well-formed UTF-8 without control characters: what a
// printed page may show as it stands.
bool PrintableUtf8(std::string_view text)
{
    // Walks the text one character at a time and decodes each one fully, so every rule below is
    // checked on the code point rather than on single bytes.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) and bytes above 0xF7 give length 0 and fail the check
        // below.
        const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                           : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the payload bits of the lead byte: 0x7F >> 2 = 0x1F keeps five bits for a two-byte
        // form, 0x0F keeps four for three bytes and 0x07 keeps three for four bytes.
        unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // The smallest code point each length may carry, indexed by length. C0 80 decodes to 0,
        // which is below 0x80, so it is refused.
        const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};  // no overlong forms
        // Code points beyond the Unicode range and UTF-16 surrogate halves are refused even when
        // their bytes are well formed.
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        // C0 controls (tab and newline among them), DEL and the C1 controls are refused, so a task
        // can only be a single line.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// The settings a link carries out of sight: the start values and the lens
// that a lesson hides.
constexpr std::string_view keptOutOfSight[] = {"g", "b", "G", "linse"};
// 200 hex digits decode to at most 100 bytes of setting text.
constexpr std::size_t outOfSightLimit = 200;  // hex digits: "g=250&b=150&G=100&linse=150" four times over

// werte: those settings as one value, the hex digits of their text
// ("g=250&linse=60"), so that a link does not show them at a glance. Each
// is read as it would be on its own; anything else refuses the whole value.
bool OutOfSightSettings(std::string_view value, LessonSettings& settings)
{
    // Two hex digits make one byte, so an odd length cannot be decoded, and an empty value is
    // refused as well.
    if (value.empty() || value.size() % 2 || value.size() > outOfSightLimit) return false;
    std::string text;
    for (std::size_t i = 0; i < value.size(); i += 2) {
        int byte = 0;
        // Parses exactly two characters in base 16, so "67" gives 0x67. from_chars would accept a
        // leading '-' for an int, which is why the sign is checked explicitly.
        const auto [end, error] = std::from_chars(value.data() + i, value.data() + i + 2, byte, 16);
        if (error != std::errc{} || end != value.data() + i + 2 || value[i] == '+' || value[i] == '-') return false;
        text += static_cast<char>(byte);
    }
    // Every pair is applied to a copy, so settings change only at the final assignment, and only
    // once every pair has passed.
    LessonSettings read = settings;
    // Splits the text on '&'. A trailing '&' ends the loop cleanly, while an empty pair, as in
    // "a&&b", has no '=' and refuses the value.
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        // Only the names in keptOutOfSight are allowed here, so a werte inside werte is refused
        // instead of being read again. Each pair goes through ReadLessonSetting, so it is checked
        // exactly as if it had been given on its own.
        if (equals == std::string_view::npos ||
            std::find(std::begin(keptOutOfSight), std::end(keptOutOfSight), name) == std::end(keptOutOfSight) ||
            !ReadLessonSetting(name, pair.substr(equals + 1), read))
            return false;
    }
    settings = read;
    return true;
}
}  // namespace

// RangeOf covers g, b, G and toleranz. The remaining names are the word settings handled by
// ReadLessonSetting.
bool IsLessonSetting(std::string_view name)
{
    return RangeOf(name) || name == "verdeckt" || name == "aufdecken" || name == "gesetz" || name == "sprache" ||
           name == "lang" || name == "blende" || name == "form" || name == "loecher" || name == "linse" ||
           name == "abdeckung" || name == "konstruktion" || name == "scharf" || name == "aufgabe" || name == "werte";
}

// Dispatches on the name. Each branch either writes its fields and returns true, or returns false;
// a known name with an unaccepted word falls through to the final false.
bool ReadLessonSetting(std::string_view name, std::string_view value, LessonSettings& settings)
{
    if (const Range* range = RangeOf(name)) {
        // Any ranged name other than g, b or G can only be toleranz here, so it writes the
        // tolerance.
        int& target = name == "g" ? settings.g : name == "b" ? settings.b : name == "G" ? settings.G : settings.tolerance;
        return WholeNumberIn(value, *range, target);
    }
    // HiddenList writes hidden, focalHidden and sharpHidden together, or none of them.
    if (name == "verdeckt") return HiddenList(value, settings.hidden, settings.focalHidden, settings.sharpHidden);
    if (name == "aufdecken" && (value == "ja" || value == "nein")) {
        settings.revealLocked = value == "nein";
        return true;
    }
    if (name == "gesetz" && (value == "sichtbar" || value == "verdeckt")) {
        settings.lawHidden = value == "verdeckt";
        return true;
    }
    if (name == "sprache" || name == "lang") return ReadLanguage(value, settings.language);
    if (name == "blende") return ReadHoleDiameter(value, settings.aperture.diameter);
    if (name == "form") return ReadHoleShape(value, settings.aperture.shape);
    if (name == "loecher") return ReadHoleCount(value, settings.aperture.holes);
    // GiveLensAHole runs only after a lens value has been accepted. A refused linse value falls
    // through to the final false.
    if (name == "linse" && ReadFocalLength(value, settings.aperture.focalLength)) {
        GiveLensAHole(settings.aperture);
        return true;
    }
    if (name == "abdeckung") return ReadHoleCover(value, settings.aperture.cover);
    if (name == "konstruktion" && (value == "1" || value == "0")) {
        settings.construction = value == "1";
        return true;
    }
    if (name == "scharf" && (value == "zeigen" || value == "suchen")) {
        settings.sharpShown = value == "zeigen";
        return true;
    }
    if (name == "werte") return OutOfSightSettings(value, settings);
    // The limit counts bytes of UTF-8, not characters, and an empty task is refused.
    if (name == "aufgabe" && !value.empty() && value.size() <= taskLimit && PrintableUtf8(value)) {
        settings.task = std::string(value);
        return true;
    }
    return false;
}

// For {1, 2, 3, 20} with "or", this gives "1, 2, 3 or 20"; a single step gives "5". With an empty
// lastWord every gap gets the separator, so "|" gives "80|100|120".
std::string StepList(std::span<const int> steps, std::string_view lastWord, std::string_view separator)
{
    std::string list;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) list += i + 1 == steps.size() && !lastWord.empty() ? " " + std::string(lastWord) + " " : separator;
        list += std::to_string(steps[i]);
    }
    return list;
}

// Returns text that the messages show to the user. Word settings list their accepted words
// verbatim, in German, in both languages.
std::string LessonSettingAccepts(std::string_view name, bool german)
{
    const std::string_view either = german ? "oder" : "or";
    // toleranz is checked before RangeOf because RangeOf also finds it and would label it with
    // "(cm)" instead of "(%)".
    if (name == toleranceRange.name)
        return (german ? "eine ganze Zahl von " : "a whole number from ") + std::to_string(toleranceRange.lowest) +
               (german ? " bis " : " to ") + std::to_string(toleranceRange.highest) + " (%)";
    if (const Range* range = RangeOf(name))
        return german ? "eine ganze Zahl von " + std::to_string(range->lowest) + " bis " +
                            std::to_string(range->highest) + " (cm)"
                      : "a whole number from " + std::to_string(range->lowest) + " to " +
                            std::to_string(range->highest) + " (cm)";
    if (name == "verdeckt")
        return german ? "g, b, G, B, f oder bscharf, mehrere durch Kommas getrennt (etwa B oder g,B)"
                      : "g, b, G, B, f or bscharf, several separated by commas (such as B or g,B)";
    if (name == "sprache" || name == "lang") return german ? "de oder en" : "de or en";
    if (name == "aufdecken") return german ? "ja oder nein" : "ja or nein";
    if (name == "gesetz") return german ? "sichtbar oder verdeckt" : "sichtbar or verdeckt";
    if (name == "blende")
        return StepList(holeDiameters, either) +
               (german ? " (cm; 0 ist das ideale Loch)" : " (cm; 0 is the ideal pinhole)");
    if (name == "form")
        return std::string(ShapeSettingName(HoleShape::circle)) + ", " +
               std::string(ShapeSettingName(HoleShape::square)) + " " + std::string(either) + " " +
               std::string(ShapeSettingName(HoleShape::triangle));
    if (name == "loecher") return StepList(holeCounts, either);
    // "aus" comes first because it switches the lens off; the focal lengths follow.
    if (name == "linse") return "aus, " + StepList(focalLengths, either) + " (cm)";
    if (name == "abdeckung") return "keine, oben " + std::string(either) + " unten";
    if (name == "konstruktion") return german ? "1 oder 0" : "1 or 0";
    if (name == "scharf") return german ? "zeigen oder suchen" : "zeigen or suchen";
    if (name == "aufgabe")
        return german ? "Text ohne Steuerzeichen, bis " + std::to_string(taskLimit) + " Byte"
                      : "text without control characters, up to " + std::to_string(taskLimit) + " bytes";
    if (name == "werte")
        return german ? "die Hex-Ziffern von g, b, G und linse, etwa werte=673d323530 für g=250"
                      : "the hex digits of g, b, G and linse, such as werte=673d323530 for g=250";
    // The fallback for any name that is not a setting.
    return german ? "nichts: diese Einstellung gibt es nicht" : "nothing: there is no such setting";
}

void ReadLessonOptions(int argc, const char* const* argv, int first, LessonSettings& settings,
                       std::vector<LessonProblem>& problems, std::vector<std::string>& others)
{
    // No G given: a lens lesson's smaller tree, whose sharp images fit the wall.
    const int usualG = settings.G;
    // G = 0 marks "not given". G's lowest accepted value is 30, so no option can set 0, and the
    // check after the loop can therefore tell whether G was given.
    settings.G = 0;
    for (int i = first; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view name, value;
        bool valueGiven = false;
        // Only arguments that start with "--" get a name. Anything else keeps an empty name, which
        // is no setting, and so lands in `others`.
        if (argument.substr(0, 2) == "--") {
            name = argument.substr(2);
            // "--g=250" splits into name "g" and value "250". "--g 250" keeps an empty value here
            // and takes the next argument below.
            if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
                valueGiven = true;
            }
        }
        if (!IsLessonSetting(name)) {
            others.emplace_back(argument);
            continue;
        }
        // --konstruktion alone switches it on; a value follows only as 1 or 0.
        if (name == "konstruktion" && !valueGiven &&
            (i + 1 >= argc || (std::string_view(argv[i + 1]) != "1" && std::string_view(argv[i + 1]) != "0"))) {
            value = "1";
            valueGiven = true;
        }
        // The next argument is taken as the value whatever it looks like, so "--g --b" makes "--b"
        // g's value, and g is then refused.
        if (!valueGiven && i + 1 < argc) {
            value = argv[++i];
            valueGiven = true;
        }
        // A setting that is the last argument with no value is recorded with an empty value.
        if (!valueGiven || !ReadLessonSetting(name, value, settings))
            // A refused task is not said back: it may be no text at all.
            problems.push_back({std::string(name), name == "aufgabe" ? std::string("…") : std::string(value)});
    }
    // Called once more after every option has been read, so the result does not depend on the
    // order in which blende and linse were given.
    GiveLensAHole(settings.aperture);  // whichever came first, blende=0 or linse
    // Example: with linse=50 and no G, G becomes lensObjectSize, 30. Without a lens, G gets back
    // the value the settings held on entry.
    if (settings.G == 0) settings.G = settings.aperture.focalLength > 0 ? lensObjectSize : usualG;
    // g, b and G are checked together, and together they fall back to the defaults. A single
    // "start" problem records the refused triple as "g,b,G".
    if (!StartValuesInReach(settings.g, settings.b, settings.G)) {
        const LessonSettings standard;
        problems.push_back({"start", std::to_string(settings.g) + "," + std::to_string(settings.b) + "," +
                                         std::to_string(settings.G)});
        settings.g = standard.g;
        settings.b = standard.b;
        settings.G = standard.G;
    }
}

// b * G is computed in int: at most 258 * 160 = 41280, which fits. With the defaults, 200 * 120 /
// 300 gives exactly 80.
int StartImageSize(int g, int b, int G)
{
    return NearestEven(static_cast<long double>(b * G) / g);
}

bool StartValuesInReach(int g, int b, int G)
{
    // The start image may be at most half of startCameraHeight, otherwise the start values are out
    // of reach.
    return StartImageSize(g, b, G) <= startCameraHeight / 2;
}

std::string LessonProblemNote(const LessonProblem& problem, Language in)
{
    const LessonSettings defaults;
    if (problem.name == "start") {
        // The value holds the refused g, b and G, separated by commas.
        int values[3] = {};
        std::string_view rest = problem.value;
        for (int& value : values) {
            std::from_chars(rest.data(), rest.data() + rest.size(), value);
            // After the last value there is no comma: npos + 1 wraps to 0, so nothing is removed.
            rest.remove_prefix(std::min(rest.size(), rest.find(',') + 1));
        }
        // The eight values are passed in this order: the refused g, b and G, their image size, the
        // limit, then the default g, b and G.
        return Filled(TextsOf(in).startOutOfReach,
                      {std::to_string(values[0]), std::to_string(values[1]), std::to_string(values[2]),
                       std::to_string(StartImageSize(values[0], values[1], values[2])),
                       std::to_string(startCameraHeight / 2), std::to_string(defaults.g), std::to_string(defaults.b),
                       std::to_string(defaults.G)});
    }
    const bool german = in == Language::german;
    // Names the default each setting keeps. The last branch serves sprache and lang, because
    // German is the default language.
    const std::string standard = problem.name == "g"          ? "g = " + std::to_string(defaults.g) + " cm"
                                 : problem.name == "b"        ? "b = " + std::to_string(defaults.b) + " cm"
                                 : problem.name == "G"        ? "G = " + std::to_string(defaults.G) + " cm"
                                 : problem.name == "verdeckt" ? (german ? "nichts verdeckt" : "nothing hidden")
                                 : problem.name == "aufdecken" ? "aufdecken=ja"
                                 : problem.name == "gesetz"   ? "gesetz=sichtbar"

                                 : problem.name == "toleranz" ? std::to_string(defaults.tolerance) + " %"
                                 : problem.name == "blende"   ? (german ? "das ideale Loch" : "the ideal pinhole")
                                 : problem.name == "form"     ? (german ? "Kreis" : "circle")
                                 : problem.name == "loecher"  ? (german ? "ein Loch" : "one hole")
                                 : problem.name == "linse"    ? (german ? "keine Linse" : "no lens")
                                 : problem.name == "abdeckung" ? "abdeckung=keine"
                                 : problem.name == "konstruktion" ? "konstruktion=0"
                                 : problem.name == "scharf" ? "scharf=suchen"
                                 : problem.name == "aufgabe" ? (german ? "die übliche Aufgabe" : "the usual task")
                                 : problem.name == "werte" ? (german ? "die üblichen Startwerte" : "the usual start values")
                                                              : (german ? "Deutsch" : "German");
    // settingRefused gets four values: "name=value", the name, what the setting accepts, and the
    // default that stays.
    return Filled(TextsOf(in).settingRefused, {problem.name + "=" + problem.value, problem.name,
                                               LessonSettingAccepts(problem.name, german), standard});
}

// Puts the object g to the left of pinholeX and copies b and G into the state unchanged.
void StartLessonValues()
{
    objectX = pinholeX - lesson.g;
    imageDistance = lesson.b;
    objectSize = lesson.G;
}

// Once revealed, nothing is hidden. Otherwise the four shown-value flags fill the first entries,
// and the f and sharp entries come from the lens-aware checks.
HiddenValues HiddenInSeries()
{
    if (valuesRevealed) return {};
    HiddenValues hidden{};
    std::copy(lesson.hidden.begin(), lesson.hidden.end(), hidden.begin());
    hidden[focalQuantity] = FocalLengthHidden();
    hidden[sharpQuantity] = SharpPlaceHidden();
    return hidden;
}

bool AnyValueHidden()
{
    return LessonHidesValues() && !valuesRevealed;
}

bool LessonHidesValues()
{
    for (const bool hidden : lesson.hidden)
        if (hidden) return true;
    // f and bscharf count as hidden only when a lens is in place (focalLength > 0). The four shown
    // values count with or without a lens.
    return (lesson.focalHidden || lesson.sharpHidden) && lesson.aperture.focalLength > 0;
}

bool FocalLengthHidden()
{
    return lesson.focalHidden && lesson.aperture.focalLength > 0 && !valuesRevealed;
}

bool SharpPlaceHidden()
{
    // The withheld part ignores valuesRevealed, so revealing shows a sharp place that was hidden
    // for prediction but never one left for the learner to find.
    return SharpPlaceWithheld() || (lesson.sharpHidden && lesson.aperture.focalLength > 0 && !valuesRevealed);
}

bool SharpPlaceWithheld()
{
    // Example: with sharpShown false and no lens, this is true. With bscharf and a lens it is
    // false, because the place is then hidden for prediction rather than withheld.
    return !lesson.sharpShown && !(lesson.sharpHidden && lesson.aperture.focalLength > 0);
}

void ToggleRevealed()
{
    valuesRevealed = !valuesRevealed;
}

bool RevealOffered()
{
    // The switch is offered only while the lesson hides something, and never when aufdecken=nein.
    return LessonHidesValues() && !lesson.revealLocked;
}

void ToggleLawShown()
{
    lawShown = !lawShown;
}

