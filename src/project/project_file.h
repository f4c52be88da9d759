// The project file (.kalvera): one UTF-8 JSON document, written and read
// here for every front end (the window, kalvera-batch, the page's core).
// Text in, text out: where the text comes from and goes to is the caller's.
//
//   {
//     "format": "kalvera-project", "version": 1,
//     "object": "Дом на Садовой", "designer": "Иванов", "checker": "Петров",
//     "elements": [
//       {"mark": "СН-1", "grade": "2", "givenLoads": false, "decimalSymbol": ",",
//        "smallestWidth": 40, "fields": {"LEA": "3000", "LEB": "2000", ...}}
//     ]
//   }
//
// Reading is strict: anything but this shape (another format or version, a
// key unknown or given twice, a value of the wrong kind, a mark missing or
// repeated, a text over the document's bounds) ends in a Russian message
// naming what is wrong, and no project.
#pragma once

#include "project/project.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace kalvera {

inline constexpr std::string_view kProjectFormat = "kalvera-project";
inline constexpr int kProjectVersion = 1;
// A project of a thousand rafters is some 700 KB; a file larger than this is
// no project of ours and is not read at all.
inline constexpr std::size_t kLargestProjectBytes = std::size_t{16} << 20;
// The document nests four deep: the project, its elements, an element, its fields.
inline constexpr int kDeepestProjectNesting = 4;

// The document, indented, ending in a newline. Texts that are not valid
// UTF-8 have their stray bytes replaced by U+FFFD.
std::string WriteProject(const TProject &project);

struct TProjectError {
    std::string Message; // Russian, e.g. "Марка «СН-1» повторяется: элементы 1 и 3."
};

std::variant<TProject, TProjectError> ReadProject(std::string_view text);

} // namespace kalvera
