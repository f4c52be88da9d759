#include "report/sheet_selection.h"

#include "report/selection_texts.h"
#include "report/sheet_writer.h"

namespace kalvera {

namespace {

std::string SectionText(const TSection &section) {
    return std::to_string(section.B) + " × " + std::to_string(section.H) + " мм";
}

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
                                 const TRafterRequest &request, const TRafterResult &typed) {
    TSheetSelection s;
    s.StandardCatalogue = standardCatalogue;
    s.Tried = selection.Tried;
    s.Passing = selection.Passing.size();
    s.Failed = selection.Failed.size();
    if (!selection.Passing.empty())
        s.Proposal = selection.Passing.front().Section;
    if (selection.Closest) {
        const TCandidateTexts texts = DescribeCandidate(*selection.Closest, request.DecimalSymbol);
        s.Closest = selection.Closest->Section;
        s.ClosestStrengthUse = texts.StrengthUse;
        s.ClosestDeflectionUse = texts.DeflectionUse;
    }
    s.TypedB = request.Text(TInputField::LEStrB);
    s.TypedH = request.Text(TInputField::LEStrH);
    s.TypedStrengthOk = typed.StrengthOk;
    s.TypedDeflectionOk = typed.DeflectionOk;
    return s;
}

TSheetSection SelectionSection(const TSheetSelection &s) {
    TSheetSection section{"Подбор сечения", 1, {}};
    const std::string tried = std::to_string(s.Tried);
    section.Rows.push_back(Note(
        (s.StandardCatalogue ? "Сортамент: стандартные сечения пиломатериалов, опробовано "
                             : "Сортамент: сечения заданного списка (--sections), опробовано ") +
        tried + "."));
    section.Rows.push_back(
        Note("Критерий: наименьшая площадь сечения, при которой выполнены проверки прочности "
             "и прогиба; при равной площади — большая высота, затем меньшая ширина."));
    std::string passing =
        "Проходят обе проверки: " + std::to_string(s.Passing) + " из " + tried + ".";
    if (s.Failed > 0)
        passing += " Расчет прерван для " + std::to_string(s.Failed) + ".";
    section.Rows.push_back(Note(std::move(passing)));
    if (s.Proposal) {
        section.Rows.push_back(Note("Принято сечение " + SectionText(*s.Proposal) +
                                    ": наименьшее по площади из прошедших; расчет ниже "
                                    "выполнен для него."));
    } else {
        std::string text = "Ни одно сечение сортамента не проходит обе проверки";
        if (s.Closest)
            text += "; ближайшее — " + SectionText(*s.Closest) + " (прочность " +
                    s.ClosestStrengthUse + " %, прогиб " + s.ClosestDeflectionUse + " %)";
        text += ". Расчет ниже выполнен для заданного сечения.";
        section.Rows.push_back(Warning(std::move(text)));
    }
    section.Rows.push_back(
        Note("Заданное сечение " + s.TypedB + " × " + s.TypedH + " мм: " + TypedVerdict(s) + "."));
    return section;
}

TRafterRequest WithSection(TRafterRequest request, const TSection &section) {
    request.Text(TInputField::LEStrB) = std::to_string(section.B);
    request.Text(TInputField::LEStrH) = std::to_string(section.H);
    return request;
}

} // namespace kalvera
