#include "sheet/pdf_information.h"

#include <cstdio>
#include <regex>

namespace {

// A text string as PDF's UTF-16BE with its byte-order mark, in hex: no
// character needs escaping.
std::string TextString(const QString &text) {
    std::string hex = "<FEFF";
    char unit[8];
    for (const QChar c : text) {
        std::snprintf(unit, sizeof unit, "%04X", unsigned(c.unicode()));
        hex += unit;
    }
    return hex + ">";
}

} // namespace

bool AppendInformation(std::string &pdf, const TPdfInformation &information) {
    // The last trailer: its size, root and identifier, and where its
    // cross-reference section starts.
    const std::size_t trailerAt = pdf.rfind("trailer");
    if (trailerAt == std::string::npos)
        return false;
    const std::string trailer = pdf.substr(trailerAt);
    std::smatch size;
    std::smatch root;
    std::smatch id;
    std::smatch start;
    if (!std::regex_search(trailer, size, std::regex(R"(/Size\s+(\d+))")) ||
        !std::regex_search(trailer, root, std::regex(R"(/Root\s+(\d+\s+\d+\s+R))")) ||
        !std::regex_search(trailer, start, std::regex(R"(startxref\s+(\d+))")))
        return false;
    const bool hasId = std::regex_search(trailer, id, std::regex(R"(/ID\s*\[[^\]]*\])"));
    const unsigned long object = std::stoul(size[1]);

    std::string update = "\n";
    const std::size_t objectAt = pdf.size() + update.size();
    update += std::to_string(object) + " 0 obj\n<<\n/Title " + TextString(information.Title) + "\n";
    if (!information.Author.isEmpty())
        update += "/Author " + TextString(information.Author) + "\n";
    update += "/Subject " + TextString(information.Subject) + "\n/Creator " +
              TextString(information.Creator) + "\n/Producer " + TextString(information.Producer) +
              "\n/CreationDate (" + information.CreationDate.toStdString() + ")\n>>\nendobj\n";
    const std::size_t xrefAt = pdf.size() + update.size();
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", objectAt);
    update += "xref\n" + std::to_string(object) + " 1\n" + entry;
    update += "trailer\n<<\n/Size " + std::to_string(object + 1) + "\n/Info " +
              std::to_string(object) + " 0 R\n/Root " + root[1].str() + "\n" +
              (hasId ? id[0].str() + "\n" : std::string()) + "/Prev " + start[1].str() +
              "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    pdf += update;
    return true;
}
