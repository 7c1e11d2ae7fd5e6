// A series test begins in this run's own home folder (test_home.cpp), emptied
// and keeping from there: never is another folder emptied.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "loop/measuring.h"
#include "platform/series_file.h"

inline void StartWithEmptySeriesFolder()
{
    ChooseSeriesFolder(std::getenv("HOME"));
    ASSERT_NE(SeriesFolder().find("spektrolin-test-home-"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(SeriesFolder()))
        std::filesystem::remove_all(entry.path());
    LoadKeptSeries();  // nothing there: every run begins keeping
}
