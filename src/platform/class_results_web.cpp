// The page's side of the class's results: the teacher's view hands each
// learner's file to the program's series reader and takes the rows back
// (spektrolinClassFile* in the page's script), and the export's text.
#include <emscripten.h>

#include <string>

#include "loop/page_port.h"
#include "model/class_results.h"
#include "model/gate.h"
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
EM_JS(void, WebTellClassFile, (const char* learner, int fault, const char* why, const char* rows), {
    spektrolinClassFileRead(UTF8ToString(learner), fault, UTF8ToString(why), UTF8ToString(rows));
});
EM_JS(void, WebTellClassCsv, (const char* text), { spektrolinClassCsvMade(UTF8ToString(text)); });
EM_JS(void, WebTellPredicted, (const char* symbol), { spektrolinPredictedMade(UTF8ToString(symbol)); });
EM_JS(void, WebTellClassLensLaw, (const char* law, double focalLength), {
    spektrolinClassLensLawMade(UTF8ToString(law), focalLength);
});
// clang-format on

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

EMSCRIPTEN_KEEPALIVE void WebReadClassFile()
{
    const std::string name = Copied(WebClassFileNameLength(), WebCopyClassFileName);
    const int size = WebClassFileTextLength();
    // Larger than a series: not copied, only named so.
    const std::string text = static_cast<std::size_t>(size - 1) > keptSeriesLimit
                                 ? std::string(keptSeriesLimit + 1, ' ')
                                 : Copied(size, WebCopyClassFileText);
    classFiles.push_back(ReadClassFile(name, text));
    const ClassFile& file = classFiles.back();
    std::string rows;
    for (const SeriesRow& row : file.rows) {
        for (const int value : {row.g, row.b, row.G, row.B, row.withAperture ? row.D : -1, row.f, row.prediction})
            rows += std::to_string(value) + " ";
        rows += std::to_string(row.predictedQuantity) + "\n";
    }
    WebTellClassFile(file.learner.c_str(), static_cast<int>(file.fault),
                     std::string(ClassFaultText(file.fault, language)).c_str(), rows.c_str());
}

EMSCRIPTEN_KEEPALIVE void WebMakeClassCsv()
{
    WebTellClassCsv(ClassCsv().c_str());
}

// The lens law of one file's rows (its number in the order read), or of
// every file read (-1): the class's own series give f.
EMSCRIPTEN_KEEPALIVE void WebMakeClassLensLaw(int file)
{
    std::vector<ShownRow> rows;
    for (std::size_t i = 0; i < classFiles.size(); ++i)
        if ((file < 0 || static_cast<int>(i) == file) && classFiles[i].fault == ClassFileFault::none)
            for (const ShownRow& row : WholeRowsOf(classFiles[i].rows)) rows.push_back(row);
    WebTellClassLensLaw(LensLaw(rows, language).c_str(), FitLensLaw(rows).f);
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
