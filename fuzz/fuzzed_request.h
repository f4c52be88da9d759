// The request a fuzzer's input stands for: the bytes split at '\n' into the
// fourteen field texts, the grade text and the load mode ('1' for given
// loads); the input's length picks the decimal symbol.
#pragma once

#include "calc/request.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvera {

inline TRafterRequest RequestFrom(std::string_view bytes) {
    TRafterRequest request = DefaultRequest(bytes.size() % 2 == 0 ? "," : ".");
    std::size_t part = 0;
    while (!bytes.empty() && part < kInputFieldCount + 2) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (part < kInputFieldCount)
            request.Texts[part] = std::string(piece);
        else if (part == kInputFieldCount)
            request.Sort = std::string(piece);
        else
            request.GivenLoads = !piece.empty() && piece[0] == '1';
        ++part;
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return request;
}

} // namespace kalvera
