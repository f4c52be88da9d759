#include "pdf_text.h"

#include <array>
#include <cstdio>
#include <memory>

namespace kalvera::batch::testing {

std::string PdfText(const std::filesystem::path &pdf) {
    std::string text;
    const std::string command = "pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    while (pipe) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get());
        if (n == 0)
            break;
        text.append(buffer.data(), n);
    }
    return text;
}

} // namespace kalvera::batch::testing
