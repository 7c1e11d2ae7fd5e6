// The page's side of the class's results: the teacher's view hands each
// file or pasted table to the program's readers and takes the learners and
// their rows back (spektrolinClassFile* in the page's script), asks for
// what the class's results state, and for the export's text.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "loop/page_port.h"
#include "model/class_figures.h"
#include "model/class_results.h"
#include "model/gate.h"
#include "model/lesson.h"
#include "model/prediction.h"

namespace {
// clang-format off
// The file waiting to be read: its name and its text (the page never hands
// over more than a byte past the limit).
EM_JS(int, WebClassFileNameLength, (), { return lengthBytesUTF8(spektrolinClassFileWaiting.name) + 1; });
EM_JS(void, WebCopyClassFileName, (char* into, int size), {
    stringToUTF8(spektrolinClassFileWaiting.name, into, size);
});
EM_JS(int, WebClassFileTextLength, (), { return lengthBytesUTF8(spektrolinClassFileWaiting.text) + 1; });
EM_JS(void, WebCopyClassFileText, (char* into, int size), {
    stringToUTF8(spektrolinClassFileWaiting.text, into, size);
});
// What was read: the learner, why the file was refused (0 for a good one)
// and in the page's words (ClassFaultText), and its rows, a line each of
// g b G B D f prediction quantity (-1 hidden).
EM_JS(void, WebTellClassFile, (const char* learner, int fault, const char* why, const char* rows, const char* attempts), {
    spektrolinClassFileRead(UTF8ToString(learner), fault, UTF8ToString(why), UTF8ToString(rows), UTF8ToString(attempts));
});
EM_JS(void, WebTellClassFigures, (const char* json), { spektrolinClassFiguresMade(UTF8ToString(json)); });
EM_JS(void, WebTellClassCsv, (const char* text), { spektrolinClassCsvMade(UTF8ToString(text)); });
EM_JS(void, WebTellPredicted, (const char* symbol), { spektrolinPredictedMade(UTF8ToString(symbol)); });
// clang-format on

// A text as a JSON string: quotes, backslashes and control characters escaped.
std::string JsonText(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') json += '\\', json += c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            json += escaped;
        } else json += c;
    }
    return json + "\"";
}

// A number for the lines, to millionths: whole numbers and their digits,
// so that no floating-point formatting joins the page's program.
std::string JsonNumber(double value)
{
    const long long millionths = std::isfinite(value) ? std::llround(value * 1e6) : 0;
    const unsigned long long size = static_cast<unsigned long long>(millionths < 0 ? -millionths : millionths);
    std::string fraction = std::to_string(size % 1000000);
    fraction.insert(0, 6 - fraction.size(), '0');
    return (millionths < 0 ? "-" : "") + std::to_string(size / 1000000) + "." + fraction;
}

std::string Copied(int size, void (*copy)(char*, int))
{
    std::string text(static_cast<std::size_t>(size), '\0');
    copy(text.data(), size);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}
}  // namespace

void PublishTeacherTexts()
{
    for (const PageText& text : TeacherTextsOf(language)) PublishPageText(text.name, text.text);
}

extern "C" {
EMSCRIPTEN_KEEPALIVE void WebClearClass()
{
    classFiles.clear();
}

EMSCRIPTEN_KEEPALIVE int WebClassTextLimit()
{
    return static_cast<int>(classTextLimit);
}

// One file or pasted table: a series, or a platform's report of many learners.
EMSCRIPTEN_KEEPALIVE void WebReadClassFile()
{
    const std::string name = Copied(WebClassFileNameLength(), WebCopyClassFileName);
    const int size = WebClassFileTextLength();
    // Larger than a report: not copied, only named so.
    const std::string text = static_cast<std::size_t>(size - 1) > classTextLimit
                                 ? std::string(keptSeriesLimit + 1, ' ')
                                 : Copied(size, WebCopyClassFileText);
    for (ClassFile& file : ReadClassText(name, text)) {
        classFiles.push_back(std::move(file));
        const ClassFile& read = classFiles.back();
        std::string rows;
        for (const SeriesRow& row : read.rows) {
            for (const int value : {row.g, row.b, row.G, row.B, row.withAperture ? row.D : -1, row.f, row.prediction})
                rows += std::to_string(value) + " ";
            rows += std::to_string(row.predictedQuantity) + "\n";
        }
        // The attempts as "1, 2"; "-" for a learner in a report who has none.
        std::string attempts;
        for (const int attempt : read.attempts) attempts += (attempts.empty() ? "" : ", ") + std::to_string(attempt);
        if (read.fromReport && read.attempts.empty()) attempts = "-";
        WebTellClassFile(read.learner.c_str(), static_cast<int>(read.fault),
                         std::string(ClassFaultText(read.fault, language)).c_str(), rows.c_str(), attempts.c_str());
    }
}

// What the class's results state (model/class_figures.h), as JSON for the
// view: every text as the tables show it, the exact slopes for the lines.
EMSCRIPTEN_KEEPALIVE void WebFigureClass(int tolerance)
{
    // The view's field as a link takes it: outside its range, the lesson's default.
    if (tolerance < toleranceRange.lowest || tolerance > toleranceRange.highest) tolerance = LessonSettings{}.tolerance;
    const ClassFigures figures = FigureClass(classFiles, tolerance, language);
    const char mark = DecimalMarkOf(language);
    // "slope":"0,40","slopeExact":0.404 (null and 0 without one).
    const auto slopeJson = [&](const char* name, const Slope& slope) {
        return "\"" + std::string(name) + "\":" +
               (slope.found ? "\"" + DecimalText(slope.hundredths, 100, 2, mark) + "\"" : std::string("null")) + ",\"" +
               name + "Exact\":" + JsonNumber(slope.found ? slope.exact : 0);
    };
    const auto lensesJson = [&](const std::vector<LensFigure>& lenses) {
        std::string json = "[";
        for (const LensFigure& lens : lenses)
            json += (json.size() > 1 ? "," : "") + std::string("{\"lens\":") + std::to_string(lens.lens) +
                    ",\"law\":" + JsonText(lens.law) + ",\"f\":" + JsonNumber(lens.fitted) +
                    ",\"fText\":" + JsonText(lens.fittedRows ? NearestCentimetre(lens.fitted) : "") + "}";
        return json + "]";
    };
    std::string json = "{\"tolerance\":" + std::to_string(tolerance) + ",\"same\":" + std::string(figures.sameGAndG ? "true" : "false") +
                       ",\"g\":" + std::to_string(figures.g) + ",\"G\":" + std::to_string(figures.G) +
                       "," + slopeJson("slope", figures.slope) + ",\"law\":" + JsonText(figures.law) +
                       "," + slopeJson("quotient", figures.quotientSlope) + ",\"quotientLaw\":" + JsonText(figures.quotientLaw) +
                       ",\"lenses\":" + lensesJson(figures.lenses) + ",\"learners\":[";
    for (std::size_t i = 0; i < figures.learners.size(); ++i) {
        const LearnerFigures& learner = figures.learners[i];
        std::string off = "";
        if (learner.slope.found && figures.slope.found) {
            const long long difference = learner.slope.hundredths - figures.slope.hundredths;
            off = (difference > 0 ? "+" : difference < 0 ? "\u2212" : "") + DecimalText(std::llabs(difference), 100, 2, mark);
        }
        std::string far;
        for (const int row : learner.farOffRows) far += (far.empty() ? "" : ",") + std::to_string(row);
        const std::string deviation =
            learner.meanDeviation < 0 ? "" : DecimalText(std::llround(10 * learner.meanDeviation), 10, 1, mark) + " cm";
        json += (i ? "," : "") + std::string("{\"mixed\":") + (learner.mixed ? "true" : "false") +
                ",\"g\":" + std::to_string(learner.g) + ",\"G\":" + std::to_string(learner.G) +
                "," + slopeJson("slope", learner.slope) + ",\"off\":" + JsonText(off) +
                ",\"lenses\":" + lensesJson(learner.lenses) + ",\"checks\":" + std::to_string(learner.checks) +
                ",\"judged\":" + std::to_string(learner.judged) + ",\"right\":" + std::to_string(learner.right) +
                ",\"deviation\":" + JsonText(deviation) + 
                ",\"farOffRows\":[" + far + "]" +
                ",\"unknownRows\":" + std::to_string(learner.unknownRows) + "}";
    }
    WebTellClassFigures((json + "]}").c_str());
}

EMSCRIPTEN_KEEPALIVE void WebMakeClassCsv()
{
    WebTellClassCsv(ClassCsv().c_str());
}

// The teacher's view: what a class predicts with these hidden values (bits
// of g, b, G, B, f, bscharf) and this lens (0 for none), in its symbol.
EMSCRIPTEN_KEEPALIVE void WebPredictedFor(int hiddenMask, int focalLength)
{
    LessonSettings settings;
    for (int value = 0; value < shownValues; ++value) settings.hidden[static_cast<std::size_t>(value)] = hiddenMask >> value & 1;
    settings.focalHidden = hiddenMask >> focalQuantity & 1;
    settings.sharpHidden = hiddenMask >> sharpQuantity & 1;
    settings.aperture.focalLength = focalLength;
    const int quantity = PredictedQuantityOf(settings);
    WebTellPredicted(quantity == quantityCount ? "" : std::string(QuantitySymbol(quantity, language)).c_str());
}
}
