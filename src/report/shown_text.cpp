#include "report/shown_text.h"

namespace kalvera {

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown;
}

} // namespace kalvera
