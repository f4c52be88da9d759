#include "batch/shown_text.h"

namespace kalvera::batch {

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

} // namespace kalvera::batch
