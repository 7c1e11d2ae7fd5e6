// The page port's side in the browser: what the program tells the page
// around its picture, handed to the page's script (web_shell.html).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "loop/page_port.h"
#include "model/learner_name.h"
#include "model/lesson.h"
#include "model/page_texts.h"

namespace {
// clang-format off
EM_JS(int, WebWaitingNameLength, (), { return lengthBytesUTF8(spektrolinNameWaiting) + 1; });
// Writes the waiting name as UTF-8 into `into`, at most `size` bytes including the terminating
// zero. WebWaitingNameLength counts that zero in the length.
EM_JS(void, WebCopyWaitingName, (char* into, int size), { stringToUTF8(spektrolinNameWaiting, into, size); });
EM_JS(void, WebTellFileNamePart, (const char* part), { spektrolinFileNamePart = UTF8ToString(part); });

EM_JS(void, WebSetLessonRange, (const char* name, int lowest, int highest, int standard), {
    spektrolinSetLessonRange(UTF8ToString(name), lowest, highest, standard);
});

EM_JS(void, WebSetPageText, (const char* name, const char* text), {
    spektrolinSetText(UTF8ToString(name), UTF8ToString(text));
});

// 0 no switch, 1 "reveal" (values hidden), 2 "hide again".
EM_JS(void, WebShowReveal, (int state), {
    spektrolinShowReveal(state);
});

// 0 no switch, 1 "show the law" (hidden), 2 "hide it again".
EM_JS(void, WebShowLaw, (int state), {
    spektrolinShowLaw(state);
});

EM_JS(void, WebShowAperture, (int diameter, int shape, int holes, int focalLength, const char* lines, int cover,
                              int construction), {
    spektrolinShowAperture(diameter, shape, holes, focalLength, UTF8ToString(lines), cover, construction);
});

// Copies 4 bytes per pixel out of the module's memory; for example, a 3 x 2 loupe copies 24 bytes.
// A zero width or height copies nothing.
EM_JS(void, WebShowLoupe, (const std::uint32_t* pixels, int width, int height), {
    spektrolinShowLoupe(HEAPU8.slice(pixels, pixels + 4 * width * height), width, height);
});

EM_JS(void, WebSetApertureSteps, (const char* diameters, const char* focalLengths), {
    spektrolinSetApertureSteps(UTF8ToString(diameters), UTF8ToString(focalLengths));
});

// Each text argument is read as a zero-terminated UTF-8 string in the module's memory, so the
// caller's strings must outlive the call.
EM_JS(void, WebShowSeries, (const char* text, const char* columns, const char* lensLaw, double lensFocalLength,
                            const char* imageLaws, const char* spoken, const char* note), {
    spektrolinShowSeries(UTF8ToString(text), UTF8ToString(columns), UTF8ToString(lensLaw), lensFocalLength,
                         UTF8ToString(imageLaws), UTF8ToString(spoken), UTF8ToString(note));
});
EM_JS(void, WebShowPrediction, (int offered, const char* symbol, int checked), {
    spektrolinShowPrediction(offered, UTF8ToString(symbol), checked);
});

EM_JS(void, WebReport, (const char* id, const char* type, const char* response, const char* correct,
                        const char* result, double latencyMs), {
    spektrolinReport(UTF8ToString(id), UTF8ToString(type), UTF8ToString(response), UTF8ToString(correct),
                     UTF8ToString(result), latencyMs);
});
// clang-format on
}  // namespace

void PublishSeries(const std::string& text, const std::string& columns, const std::string& lensLaw,
                   double lensFocalLength, const std::string& imageLaws, const std::string& spoken,
                   const std::string& note)
{
    WebShowSeries(text.c_str(), columns.c_str(), lensLaw.c_str(), lensFocalLength, imageLaws.c_str(), spoken.c_str(),
                  note.c_str());
}

void PublishPageText(std::string_view name, std::string_view text)
{
    // A string_view need not end in a zero byte, so both views are copied into strings before
    // c_str is passed.
    WebSetPageText(std::string(name).c_str(), std::string(text).c_str());
}

void PublishPageTexts()
{
    // Sends the current language's fixed texts first; the texts below are filled from the current
    // lesson or the default settings.
    for (const PageText& text : PageTextsOf(language)) PublishPageText(text.name, text.text);
    PublishTeacherTexts();
    const LessonSettings standard;
    // Fills the placeholders with the default LessonSettings' g, b and G, each written as a
    // decimal string.
    PublishPageText("printNoSettings", Filled(PageTextNamed("printNoSettings"), {std::to_string(standard.g),
                                                                                 std::to_string(standard.b),
                                                                                 std::to_string(standard.G)}));
    // The printed heading's settings, as the program took them (not the address's).
    PublishPageText("lessonSettings", LessonSettingsText(lesson, language));
    PublishPageText("lessonTask", LessonTask(lesson, language));
    // Sends "1" when the lesson's aperture has a lens (a focal length above 0), and an empty text
    // otherwise.
    PublishPageText("lessonLens", lesson.aperture.focalLength > 0 ? "1" : "");
    // "Neue Stunde" asks about what it restores: the link's aperture, where it set one.
    if (lesson.aperture.diameter > 0)
        PublishPageText("newLessonAsk", Filled(PageTextNamed("newLessonAskAperture"), {std::to_string(lesson.aperture.diameter)}));
}

void PublishLessonRange(std::string_view name, int lowest, int highest, int standard)
{
    WebSetLessonRange(std::string(name).c_str(), lowest, highest, standard);
}

void PublishAperture(int diameter, int shape, int holes, int focalLength, const std::string& lines, int cover,
                     bool construction)
{
    WebShowAperture(diameter, shape, holes, focalLength, lines.c_str(), cover, construction);
}

void PublishLoupe(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    // For an empty vector, width and height are passed as 0, so the slice copies nothing from
    // whatever data() returns.
    WebShowLoupe(pixels.data(), pixels.empty() ? 0 : width, pixels.empty() ? 0 : height);
}

void PublishApertureSteps(const std::string& diameters, const std::string& focalLengths)
{
    WebSetApertureSteps(diameters.c_str(), focalLengths.c_str());
}

void PublishLawSwitch(bool offered, bool shown)
{
    // Starts at -1, which no state equals, so the first call always reaches the page; later calls
    // with an unchanged state return early.
    static int last = -1;
    // Maps to 0 when the switch is not offered, 2 when the law is shown, and 1 when it is offered
    // but hidden.
    const int state = !offered ? 0 : shown ? 2 : 1;
    if (state == last) return;
    last = state;
    WebShowLaw(state);
}

void PublishRevealSwitch(bool offered, bool hiddenNow)
{
    // Sent on every call without comparing to the last state: 1 while the values are hidden, 2
    // after they are revealed.
    WebShowReveal(!offered ? 0 : hiddenNow ? 1 : 2);
}

void PublishPredictionField(bool offered, std::string_view symbol, bool checked)
{
    // Told on every frame: only a change reaches the page.
    static std::string last;
    // A bool becomes "1" or "0", so offered, unchecked, symbol "g" gives "10g". Any change in the
    // three values changes this key.
    const std::string state = std::to_string(offered) + std::to_string(checked) + std::string(symbol);
    if (state == last) return;
    last = state;
    WebShowPrediction(offered, std::string(symbol).c_str(), checked);
}

void PublishInteraction(const std::string& id, std::string_view type, const std::string& response,
                        const std::string& correct, std::string_view result, long long latencyMs)
{
    // The latency is passed as a double, the type of a number in the page's script.
    WebReport(id.c_str(), std::string(type).c_str(), response.c_str(), correct.c_str(), std::string(result).c_str(),
              static_cast<double>(latencyMs));
}

// The name of who measured as a downloaded file's name carries it: the
// page asks the program's own rule (window.spektrolinNameWaiting in,
// window.spektrolinFileNamePart out).
extern "C" EMSCRIPTEN_KEEPALIVE void WebFileNamePart()
{
    // The length from the page includes the terminating zero, so the buffer holds the whole name
    // and its terminator.
    std::string name(static_cast<std::size_t>(WebWaitingNameLength()), '\0');
    WebCopyWaitingName(name.data(), static_cast<int>(name.size()));
    // Cuts the string at the first zero byte, dropping the terminator and any unused bytes after
    // it.
    name.resize(name.find('\0'));
    // FileNamePart applies the program's rule to the name; the page reads the result from
    // spektrolinFileNamePart.
    WebTellFileNamePart(FileNamePart(name).c_str());
}
