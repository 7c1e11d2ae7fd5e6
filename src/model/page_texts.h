// The texts of the page around the picture (the browser's), which only the
// page links: each with the name by which the page finds where it goes, and
// the text, UTF-8, with "{}" where the page fills in a value.
#pragma once

#include <span>
#include <string_view>

#include <string>

#include "model/lesson.h"
#include "model/texts.h"

struct PageText {
    std::string_view name;
    std::string_view text;
};

// Every text of the page, in the same order in both languages.
std::span<const PageText> PageTextsOf(Language of);

// The page's text of that name in the current language ("" for none).
std::string_view PageTextNamed(std::string_view name);

// The settings as taken, for the printed page's heading: those that differ
// from the standard lesson, in words of the language ("g = 250 cm zu
// Beginn, G und B verdeckt, Vorhersage ± 5 %"), a start value the lesson
// hides as "?" (its number would give it away), a refused or unknown
// setting not at all; "" for the standard lesson.
std::string LessonSettingsText(const LessonSettings& settings, Language in);
// The worksheet's task: the lesson's own, or the usual one in the language.
std::string LessonTask(const LessonSettings& settings, Language in);
