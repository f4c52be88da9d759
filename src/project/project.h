// A roof's project: the object's particulars and its rafters in order, each
// kept as the texts its fields held (never computed numbers), so that
// opening a project calculates every rafter exactly as it was typed.
//
//   TProject{"Дом на Садовой", "Иванов", "Петров",
//            {{"СН-1", DefaultRequest(","), 40}}}
#pragma once

#include "calc/request.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvera {

struct TProjectElement {
    std::string Mark;               // the title block's element mark, unique in its project
    TRafterRequest Request;         // the fourteen texts, the grade, the load mode, the symbol
    std::int32_t SmallestWidth = 0; // the selection's smallest thickness, mm; 0 tries every width
};

struct TProject {
    std::string Object;   // объект
    std::string Designer; // разработал
    std::string Checker;  // проверил
    std::vector<TProjectElement> Elements;
};

} // namespace kalvera
