/*
 * Has pdftotext print to standard output through a shell command, with its error messages
 * discarded.
 */
#include "pdf_text.h"

#include "support/command_output.h"

namespace kalvera::batch::testing {

std::string PdfText(const std::filesystem::path &pdf) {
    return test_support::CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null");
}

} // namespace kalvera::batch::testing
