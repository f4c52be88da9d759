#include "report/plausibility_texts.h"

#include "report/field_captions.h"
#include "report/sheet_writer.h"

namespace kalvera {

namespace {

// The field and the value of the calculation's reading of it; lengths in mm.
struct TFieldValue {
    TInputField Field;
    Extended Value;
};

constexpr float kMillimetresPerMetre = 1000;

TFieldValue FieldOf(TImplausible kind, const TRafterInput &input) {
    const auto mm = [](float metres) { return Extended{metres} * kMillimetresPerMetre; };
    switch (kind) {
    case TImplausible::SpanA:
        return {TInputField::LEA, mm(input.A)};
    case TImplausible::SpanB:
        return {TInputField::LEB, mm(input.B)};
    case TImplausible::SectionWidth:
        return {TInputField::LEStrB, Extended{input.StrBmm}};
    case TImplausible::SectionHeight:
        return {TInputField::LEStrH, Extended{input.StrHmm}};
    case TImplausible::RafterSpacing:
        return {TInputField::LEStrStep, mm(input.StrStep)};
    case TImplausible::BattenWidth:
        return {TInputField::LEObrB, mm(input.ObrB)};
    case TImplausible::BattenHeight:
        return {TInputField::LEObrH, mm(input.ObrH)};
    case TImplausible::BattenSpacing:
        return {TInputField::LEObrStep, mm(input.ObrStep)};
    case TImplausible::Roofing:
        return {TInputField::LEPokr, Extended{input.Pokr}};
    case TImplausible::Snow:
        return {TInputField::LESnow, Extended{input.Snow}};
    case TImplausible::SnowFactor:
        return {TInputField::LEYf, Extended{input.Yf}};
    case TImplausible::DesignLoad:
        return {TInputField::LEqr, Extended{input.qrGiven}};
    case TImplausible::NormativeLoad:
        return {TInputField::LEqn, Extended{input.qnGiven}};
    default:
        return {TInputField::LEUgol, Extended{input.Ugol}};
    }
}

std::string Uplift(std::string_view support, Extended reaction, const TSheetWriter &w) {
    return TSheetWriter::Join({"Реакция R", support, " = ", w.Number(reaction, 4),
                               " кг < 0: стропильная нога отрывается от опоры ", support,
                               ", закрепите ее от подъема (анкеровка)."});
}

} // namespace

std::vector<std::string> PlausibilityTexts(const TRafterInput &input,
                                           const TSupportReactions &reactions,
                                           std::string_view decimalSymbol) {
    const TSheetWriter w(decimalSymbol);
    std::vector<std::string> texts;
    for (TImplausible kind : ImplausibleInputs(input, reactions)) {
        switch (kind) {
        case TImplausible::Pitch:
            texts.push_back("Угол наклона " + w.Short(input.Ugol) + "° вне интервала (0°, 90°).");
            break;
        case TImplausible::UpliftA:
            texts.push_back(Uplift("A", reactions.A, w));
            break;
        case TImplausible::UpliftB:
            texts.push_back(Uplift("B", reactions.B, w));
            break;
        case TImplausible::UpliftC:
            texts.push_back(Uplift("C", reactions.C, w));
            break;
        default: {
            const TFieldValue field = FieldOf(kind, input);
            texts.push_back(TSheetWriter::Join(
                {SheetCaption(field.Field), ": ", w.Short(field.Value), " — не больше нуля."}));
        }
        }
    }
    return texts;
}

} // namespace kalvera
