// The texts of the page around the picture (the browser's), which only the
// page links: each with the name by which the page finds where it goes, and
// the text, UTF-8, with "{}" where the page fills in a value.
#pragma once

#include <span>
#include <string_view>

#include "model/texts.h"

struct PageText {
    std::string_view name;
    std::string_view text;
};

// Every text of the page, in the same order in both languages.
std::span<const PageText> PageTextsOf(Language of);

// The page's text of that name in the current language ("" for none).
std::string_view PageTextNamed(std::string_view name);
