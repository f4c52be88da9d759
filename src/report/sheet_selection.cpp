/*
 * Reduces the outcome of a section selection to plain values and writes them as notes of one sheet
 * section. SheetSelectionOf gathers the values from the selection, the request and the calculation
 * of the typed section; SelectionSection then works from that structure alone. WithSection
 * prepares the request for the chosen section, which has to be calculated for the rest of the
 * sheet to match the text written here. Whether Proposal is set decides which of the two endings
 * the text takes.
 */
#include "report/sheet_selection.h"

#include "report/selection_texts.h"
#include "report/sheet_writer.h"

namespace kalvera {

namespace {

std::string SectionInMillimetres(const TSection &section) {
    return SectionText(section) + " мм";
}

// "40 × 200 мм (h/b > 4)" for a slender section, so that the mark stands
// wherever the sheet names the section.
std::string MarkedSection(const TSection &section) {
    std::string text = SectionInMillimetres(section);
    if (const std::string_view mark = SlenderMark(section); !mark.empty())
        text.append(" (").append(mark).append(")");
    return text;
}

// The order matters: once the case of both passing is gone, a single true flag means that the
// other check failed. Deflection true and strength false thus gives the strength message.
std::string TypedVerdict(const TSheetSelection &s) {
    if (s.TypedStrengthOk && s.TypedDeflectionOk)
        return "проходит обе проверки";
    if (s.TypedDeflectionOk)
        return "не проходит проверку прочности";
    if (s.TypedStrengthOk)
        return "не проходит проверку прогиба";
    return "не проходит проверки прочности и прогиба";
}

} // namespace

TSheetSelection SheetSelectionOf(const TSelection &selection, bool standardCatalogue,
                                 const TRafterRequest &request, const TRafterResult &typed,
                                 const TSelectionOptions &options) {
    TSheetSelection s;
    s.StandardCatalogue = standardCatalogue;
    s.SmallestWidth = options.SmallestWidth;
    s.Tried = selection.Tried;
    s.Passing = selection.PassingCount;
    s.Failed = selection.Failed.size();
    // The first passing entry is taken as the best, so the list must come ordered by the criterion
    // that SelectionSection states. With an empty list Proposal stays unset, which leads to the
    // warning there.
    if (!selection.Passing.empty())
        s.Proposal = selection.Passing.front().Section;
    if (selection.Closest) {
        // The uses are formatted with the request's own decimal symbol, to match the numbers of
        // the rest of the sheet.
        const TCandidateTexts texts = DescribeCandidate(*selection.Closest, request.DecimalSymbol);
        s.Closest = selection.Closest->Section;
        s.ClosestStrengthUse = texts.StrengthUse;
        s.ClosestDeflectionUse = texts.DeflectionUse;
    }
    // The typed texts are carried over unparsed, so the last note repeats them just as they were
    // entered.
    s.TypedB = request.Text(TInputField::LEStrB);
    s.TypedH = request.Text(TInputField::LEStrH);
    s.TypedStrengthOk = typed.StrengthOk;
    s.TypedDeflectionOk = typed.DeflectionOk;
    return s;
}

TSheetSection SelectionSection(const TSheetSelection &s) {
    TSheetSection section{"Подбор сечения", 1, {}};
    const std::string tried = std::to_string(s.Tried);
    std::string catalogue = s.StandardCatalogue
                                ? "Сортамент: стандартные сечения пиломатериалов"
                                : "Сортамент: сечения заданного списка (--sections)";
    if (s.SmallestWidth > 0)
        catalogue += " толщиной не менее " + std::to_string(s.SmallestWidth) + " мм";
    section.Rows.push_back(Note(catalogue + ", опробовано " + tried + "."));
    // This sentence describes the ordering of the selection and must change together with it. For
    // example, 50 × 200 and 100 × 100 have the same area, and the height of 200 decides.
    section.Rows.push_back(
        Note("Критерий: наименьшая площадь сечения, при которой выполнены проверки прочности "
             "и прогиба; при равной площади — большая высота, затем меньшая ширина."));
    std::string passing =
        "Проходят обе проверки: " + std::to_string(s.Passing) + " из " + tried + ".";
    if (s.Failed > 0)
        passing += " Расчет прерван для " + std::to_string(s.Failed) + ".";
    section.Rows.push_back(Note(std::move(passing)));
    if (s.Proposal) {
        // The note promises that the calculation below is for this section, which holds only if
        // the caller calculated the request returned by WithSection.
        section.Rows.push_back(Note("Принято сечение " + MarkedSection(*s.Proposal) +
                                    ": наименьшее по площади из прошедших; расчет ниже "
                                    "выполнен для него."));
    } else {
        // With no passing section the row is a warning, and the sheet goes on with the typed
        // section. The closest candidate is named only if there is one.
        std::string text = "Ни одно сечение сортамента не проходит обе проверки";
        if (s.Closest)
            text += "; ближайшее — " + MarkedSection(*s.Closest) + " (прочность " +
                    s.ClosestStrengthUse + " %, прогиб " + s.ClosestDeflectionUse + " %)";
        text += ". Расчет ниже выполнен для заданного сечения.";
        section.Rows.push_back(Warning(std::move(text)));
    }
    section.Rows.push_back(
        Note("Заданное сечение " + s.TypedB + " × " + s.TypedH + " мм: " + TypedVerdict(s) + "."));
    return section;
}

// The request is taken by value, so the caller's copy keeps the typed section. Whole millimetres
// need no decimal symbol, so the texts suit any request.
TRafterRequest WithSection(TRafterRequest request, const TSection &section) {
    request.Text(TInputField::LEStrB) = std::to_string(section.B);
    request.Text(TInputField::LEStrH) = std::to_string(section.H);
    return request;
}

} // namespace kalvera
