// The text of a PDF as pdftotext reads it, UTF-8; "" when it cannot be read.
#pragma once

#include <filesystem>
#include <string>

namespace kalvera::batch::testing {

std::string PdfText(const std::filesystem::path &pdf);

} // namespace kalvera::batch::testing
