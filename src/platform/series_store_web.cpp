// The page's side of the series store port: the series in the browser's
// storage, or a learning platform's (spektrolinReadSeries and its kin in
// web_shell.html and web_scorm.js). Nothing far larger than a series is ever
// copied into the program's fixed heap.
#include <emscripten.h>

#include <string>

#include "loop/series_store.h"

namespace {
// clang-format off
// The series in the browser's storage (see web_shell.html): its length in
// UTF-8 with the terminating zero; -1 when nothing is kept, -2 when the
// storage cannot be read at all (blocked, or the platform's call failed).
// The storage is read once, inside the guard, and that one answer is
// copied: a second read could fail, or answer longer than the first.
EM_JS(int, WebKeptSeriesLength, (), {
    globalThis.spektrolinSeriesRead = null;
    try {
        var text = spektrolinReadSeries();
        globalThis.spektrolinSeriesRead = text;
        return text === null ? -1 : Math.min(lengthBytesUTF8(text) + 1, 0x7fffffff);
    } catch (error) {
        return -2;
    }
});

EM_JS(void, WebCopyKeptSeries, (char* into, int size), {
    stringToUTF8(globalThis.spektrolinSeriesRead || "", into, size);
    globalThis.spektrolinSeriesRead = null;
});

EM_JS(int, WebKeepSeries, (const char* text), {
    return spektrolinKeepSeries(UTF8ToString(text));
});

EM_JS(int, WebPutSeriesAsideLength, (), {
    spektrolinAside = spektrolinPutSeriesAside();
    return lengthBytesUTF8(spektrolinAside) + 1;
});

EM_JS(void, WebCopyAsideName, (char* into, int size), {
    stringToUTF8(spektrolinAside, into, size);
});
// clang-format on
}  // namespace

KeptSeries ReadKeptSeries(std::string& text)
{
    const int size = WebKeptSeriesLength();
    if (size == -1) return KeptSeries::none;
    if (size <= 0) return KeptSeries::cannotOpen;
    // Never copied into the program's fixed heap when far too large.
    if (static_cast<std::size_t>(size - 1) > keptSeriesLimit) return KeptSeries::tooLarge;
    std::string buffer(static_cast<std::size_t>(size), '\0');
    WebCopyKeptSeries(buffer.data(), size);
    buffer.resize(static_cast<std::size_t>(size - 1));
    text = std::move(buffer);
    return KeptSeries::read;
}

// One page's program runs at a time, between the browser's events.
bool LockKeptSeries()
{
    return true;
}

void UnlockKeptSeries() {}

KeepResult KeepSeries(const std::string& text)
{
    return WebKeepSeries(text.c_str()) != 0 ? KeepResult::kept : KeepResult::failed;
}

std::string PutKeptSeriesAside()
{
    const int size = WebPutSeriesAsideLength();
    std::string name(static_cast<std::size_t>(size), '\0');
    WebCopyAsideName(name.data(), size);
    name.resize(static_cast<std::size_t>(size - 1));
    return name;
}

SeriesStore KeptSeriesStore()
{
    return SeriesStore::browser;
}

std::string KeptSeriesPlace()
{
    return "spektrolin-messreihe";
}

// The page saves the picture itself ("Bild speichern"): no folder here.
std::string KeepNewFile(const std::string&, const std::string&, const std::string&, KeepResult& why)
{
    why = KeepResult::failed;
    return "";
}

// The page's own field keeps who measured (page/learner_name.js).
std::string ReadKeptName()
{
    return "";
}

KeepResult KeepName(const std::string&)
{
    return KeepResult::kept;
}
