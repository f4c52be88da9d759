#include "report/booklet.h"

#include "calc/calculation.h"
#include "report/calculation_warnings.h"
#include "report/sheet_pages.h"
#include "report/sheet_writer.h"
#include "report/title_block_text.h"

#include <variant>

namespace kalvera {

namespace {

constexpr int kRatioDigits = 4; // as the sheets print σm.d / fm.d

// "50 × 150 мм, сорт 2: σm.d / fm.d = 1,239, f / fu = 1,308 — прочность не
// обеспечена; по прогибам сечение не проходит."
std::string Summary(const TCalculation &record, const TSheetWriter &w) {
    const TRafterResult &r = record.Result;
    return TSheetWriter::Join(
        {std::to_string(record.Input.StrBmm), " × ", std::to_string(record.Input.StrHmm),
         " мм, сорт ", record.Input.Sort, ": σm.d / fm.d = ", w.Number(r.Ratio, kRatioDigits),
         ", f / fu = ", w.Number(Extended{r.Fmax} / r.Flim, kRatioDigits), " — ",
         r.StrengthOk ? "прочность обеспечена" : "прочность не обеспечена", "; ",
         r.DeflectionOk ? "по прогибам сечение проходит." : "по прогибам сечение не проходит."});
}

std::string Stopped(const TCalculationOutcome &outcome) {
    if (const auto *missing = std::get_if<TMissingField>(&outcome))
        return "Не рассчитан: " + std::string(missing->Message);
    return "Не рассчитан: " + std::get<TCalcFailure>(outcome).Message;
}

} // namespace

TBooklet BuildBooklet(const TSheetParticulars &object, std::span<const TBookletElement> elements,
                      const TSheetStamp &stamp) {
    TSheetParticulars particulars = object;
    particulars.Element.clear();
    TSheet contents = StampedSheet(stamp, particulars);
    contents.Title = "Расчет стропильных ног: перечень элементов";

    TBooklet booklet;
    booklet.Sheets.push_back({});
    for (const TBookletElement &element : elements) {
        // The list shows each mark as its sheet's title block does.
        // One section an element, so that a long list breaks between elements.
        TSheetSection entry{TitleBlockText(element.Mark), 1, {}};
        const TSheetWriter w(element.Request.DecimalSymbol);
        const TCalculationOutcome outcome = Calculate(element.Request);
        const auto *record = std::get_if<TCalculation>(&outcome);
        if (record == nullptr) {
            entry.Rows.push_back(Warning(Stopped(outcome)));
            contents.Sections.push_back(std::move(entry));
            continue;
        }
        entry.Rows.push_back(Note(Summary(*record, w)));
        for (const std::string &warning :
             CalculationWarnings(*record, element.Request.DecimalSymbol))
            entry.Rows.push_back(Warning(WithMinusSigns(warning)));
        contents.Sections.push_back(std::move(entry));
        particulars.Element = element.Mark;
        booklet.Sheets.push_back(BuildSheet(element.Request, *record, stamp, particulars));
    }
    if (elements.empty())
        contents.Sections.push_back({"Элементы", 1, {Note("В проекте нет элементов.")}});
    BreakIntoPages(contents);
    booklet.Sheets.front() = std::move(contents);

    int total = 0;
    for (const TSheet &sheet : booklet.Sheets)
        total += PageCount(sheet);
    int first = 1;
    for (TSheet &sheet : booklet.Sheets) {
        NumberPages(sheet, first, total);
        first += PageCount(sheet);
    }
    return booklet;
}

} // namespace kalvera
