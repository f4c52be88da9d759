// What a shell command prints on its standard output, for the tests that
// read a PDF back with poppler's tools (pdftotext, pdfinfo, pdffonts) or
// check it with qpdf. Empty when the command cannot be started.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace kalvera::test_support {

inline std::string CommandOutput(const std::string &command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return text;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), n);
    return text;
}

} // namespace kalvera::test_support
