// The booklet of a roof: one document of every rafter's calculation sheet,
// after a first sheet that names the object and lists every element with
// its section, its two ratios, its two verdicts and its warnings. The sheets
// are numbered through the whole booklet ("Лист 3 из 6"), each element's
// sheet exactly as a single save would draw it but for that number. An
// element whose fields end in a message is listed with the message and has
// no sheet.
#pragma once

#include "calc/request.h"
#include "report/sheet_builder.h"

#include <span>
#include <string>
#include <vector>

namespace kalvera {

struct TBookletElement {
    std::string Mark; // the element's mark, for its title block and the list
    TRafterRequest Request;
};

struct TBooklet {
    std::vector<TSheet> Sheets; // the list first, then one sheet per element that calculates
};

// `object` names the object, the designer and the checker; its Element is
// not used (each sheet names its own).
TBooklet BuildBooklet(const TSheetParticulars &object, std::span<const TBookletElement> elements,
                      const TSheetStamp &stamp);

} // namespace kalvera
