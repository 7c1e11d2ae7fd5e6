// The series store port: where the measurement series is kept between runs.
// Each target has its side: a file in the documents folder on Linux
// (platform/series_file_linux.cpp) and on Windows (series_file_windows.cpp),
// both with series_file.cpp; the browser's or a learning platform's storage
// in the page (series_store_web.cpp).
#pragma once

#include <cstddef>
#include <string>

#include "model/series.h"

// The measurement series between runs, as the CSV text the simulation makes:
// the desktop programs keep it in one file in the user's documents folder,
// the page in the browser's storage (or a learning platform's).
// What reading found: nothing kept yet (only then may a new one be made),
// the text, something too large to be a series, or something that is there
// but cannot be opened or read (no permission, a file locked on a network
// drive, a folder in its place): that one is left as it is.
enum class KeptSeries { none, read, tooLarge, cannotOpen };
KeptSeries ReadKeptSeries(std::string& text);
// Whether something was kept, and else why not, so that the learner is told
// what to do: free space, another folder, or close the file in the program
// that holds it (Excel on Windows locks what it opens).
// `busy`: another program was saving the same series and did not finish
// within a short wait.
enum class KeepResult { kept, diskFull, readOnly, openElsewhere, busy, failed };
// From reading the kept series back to keeping it changed, a program holds
// this lock, which another program waits for (briefly): so no two programs'
// changes interleave and none is lost. False when another kept it past the
// wait; then nothing may be kept until a later change. A place that cannot
// hold a lock (a folder that cannot be written) holds it trivially: keeping
// then fails with its own cause.
bool LockKeptSeries();
void UnlockKeptSeries();
// KeepSeries: kept only when the text is wholly kept (for a file: written,
// closed, synced and renamed over the old one, whose permissions it takes);
// anything else leaves the old one as it was.
KeepResult KeepSeries(const std::string& text);
// Who measured ("Name oder Gruppe"), kept beside the series on the
// desktop: what was kept ("" for nothing or what cannot be read), and
// keeping it anew, as KeepSeries keeps. The page keeps its own field: ""
// and kept.
std::string ReadKeptName();
KeepResult KeepName(const std::string& name);
// Puts what is kept aside, never overwriting anything (a file becomes a
// .bak file beside it); returns its new place (a file's path, a storage
// key), or "" when it could not be moved: then it is where it was.
std::string PutKeptSeriesAside();
// Where the series is kept, for messages: in a file (whose path
// KeptSeriesPlace gives) or in the browser (under that storage key).
enum class SeriesStore { file, browser };
SeriesStore KeptSeriesStore();
std::string KeptSeriesPlace();

// A new file beside the kept series (the documents folder) holding `bytes`:
// `stem` + `extension`, else `stem` + "-2" + `extension`, and so on, never
// over another file; its path, or "" when none could be written wholly
// (nothing half-written is left), with `why` saying what went wrong. The
// page has no such folder: "".
std::string KeepNewFile(const std::string& stem, const std::string& extension, const std::string& bytes,
                        KeepResult& why);
