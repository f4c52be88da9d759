#include "report/plausibility_texts.h"

#include "calc/design_constants.h"
#include "calc/section_catalogue.h"
#include "report/exact_reading.h"
#include "report/field_captions.h"
#include "report/sheet_writer.h"

namespace kalvera {

namespace {

// The field of a kind and its value as the calculation read it.
std::string FieldText(TInputField field, const TRafterInput &input, const TSheetWriter &w) {
    using enum TInputField;
    switch (field) {
    case LEStrB:
        return std::to_string(input.StrBmm);
    case LEStrH:
        return std::to_string(input.StrHmm);
    default:
        break;
    }
    const float stored = [&] {
        switch (field) {
        case LEA:
            return input.A;
        case LEB:
            return input.B;
        case LEStrStep:
            return input.StrStep;
        case LEObrB:
            return input.ObrB;
        case LEObrH:
            return input.ObrH;
        case LEObrStep:
            return input.ObrStep;
        case LEPokr:
            return input.Pokr;
        case LESnow:
            return input.Snow;
        case LEYf:
            return input.Yf;
        case LEqr:
            return input.qrGiven;
        case LEqn:
            return input.qnGiven;
        default:
            return input.Ugol;
        }
    }();
    return ExactReading(field, stored, w.Symbol());
}

TInputField FieldOf(TImplausible kind) {
    using enum TInputField;
    switch (kind) {
    case TImplausible::SpanA:
    case TImplausible::SpanALong:
        return LEA;
    case TImplausible::SpanB:
    case TImplausible::SpanBLong:
        return LEB;
    case TImplausible::SectionWidth:
        return LEStrB;
    case TImplausible::SectionHeight:
        return LEStrH;
    case TImplausible::RafterSpacing:
        return LEStrStep;
    case TImplausible::BattenWidth:
        return LEObrB;
    case TImplausible::BattenHeight:
        return LEObrH;
    case TImplausible::BattenSpacing:
        return LEObrStep;
    case TImplausible::Roofing:
        return LEPokr;
    case TImplausible::Snow:
        return LESnow;
    case TImplausible::SnowFactor:
        return LEYf;
    case TImplausible::DesignLoad:
        return LEqr;
    case TImplausible::NormativeLoad:
        return LEqn;
    default:
        return LEUgol;
    }
}

std::string TextOf(TImplausible kind, const TRafterInput &input, const TSheetWriter &w) {
    switch (kind) {
    case TImplausible::Pitch:
        return "Угол наклона " + FieldText(TInputField::LEUgol, input, w) +
               "° вне интервала (0°, 90°).";
    case TImplausible::SpanALong:
    case TImplausible::SpanBLong: {
        const TInputField field = FieldOf(kind);
        return TSheetWriter::Join({SheetCaption(field), ": ", FieldText(field, input, w),
                                   " — больше ", std::to_string(kLongestSpanMetres * 1000),
                                   ": такой пролет не бывает у стропильной ноги."});
    }
    case TImplausible::SteepPitch:
        return TSheetWriter::Join(
            {"Угол наклона ", FieldText(TInputField::LEUgol, input, w), "° ≥ ",
             w.Short(kNoSnowFrom),
             "°: снег на скате не учитывается (μ = 0); на таком скате определяющей может "
             "быть ветровая нагрузка, а она не проверялась."});
    case TImplausible::OutsideCatalogue: {
        const TSectionRange range = StandardSectionRange();
        return TSheetWriter::Join(
            {"Сечение ", std::to_string(input.StrBmm), " × ", std::to_string(input.StrHmm),
             " мм вне сортамента пиломатериалов (ширина ", std::to_string(range.MinB), "…",
             std::to_string(range.MaxB), " мм, высота ", std::to_string(range.MinH), "…",
             std::to_string(range.MaxH), " мм): проверьте, что такое сечение существует."});
    }
    default: {
        const TInputField field = FieldOf(kind);
        return TSheetWriter::Join(
            {SheetCaption(field), ": ", FieldText(field, input, w), " — не больше нуля."});
    }
    }
}

} // namespace

std::vector<std::string> PlausibilityTexts(const TRafterInput &input,
                                           std::string_view decimalSymbol) {
    const TSheetWriter w(decimalSymbol);
    std::vector<std::string> texts;
    for (TImplausible kind : ImplausibleInputs(input))
        texts.push_back(TextOf(kind, input, w));
    return texts;
}

std::string InvalidityReason(const TRafterInput &input, std::string_view decimalSymbol) {
    const TSheetWriter w(decimalSymbol);
    std::string reason;
    for (TImplausible kind : ImplausibleInputs(input)) {
        if (!InvalidatesResult(kind))
            continue;
        if (!reason.empty())
            reason += ' ';
        reason += TextOf(kind, input, w);
    }
    return reason;
}

} // namespace kalvera
