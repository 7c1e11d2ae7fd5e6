// Who measured: the series panel's "Name oder Gruppe", as a field holds it
// and as a file's name carries it.
#pragma once

#include <string>
#include <string_view>

// The longest name, in characters: the page's field takes as many.
inline constexpr int learnerNameLimit = 60;

// A name as the field holds it: the first line of `text`, without spaces
// at either end, at most learnerNameLimit characters.
std::string FieldName(std::string_view text);

// The name as part of a file's name on every system: its letters and
// digits of any script, each run of anything else one hyphen, none at either
// end, at most learnerNameLimit characters ("Ada L. 7b" gives "Ada-L-7b",
// "Jörg" and "Дарья" stay). The desktop's saved series and the page's
// downloads are named by it.
std::string FileNamePart(std::string_view name);

// The file a series is saved as: "messreihe-" and the time stamp
// ("2026-12-13-0945"), then "-" and the name's file part where it has one.
std::string SeriesFileStem(std::string_view stamp, std::string_view name);
