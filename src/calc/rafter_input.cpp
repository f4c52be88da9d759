#include "calc/rafter_input.h"

#include "calc/extended.h"
#include "calc/text_number.h"
#include "calc/unit_factors.h"

namespace kalvera {

namespace {

Extended ReadReal(const TRafterRequest &request, TInputField field) {
    const std::string &text = request.Text(field);
    const auto value = ParseRealText(text, request.DecimalSymbol);
    if (!value)
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return *value;
}

float ReadPlain(const TRafterRequest &request, TInputField field) {
    return Store(ReadReal(request, field));
}

float Metres(const Extended &millimetres) {
    return Store(millimetres * kMetresPerMillimetre);
}

float ReadMillimetres(const TRafterRequest &request, TInputField field) {
    return Metres(ReadReal(request, field));
}

std::int32_t ReadInteger(const TRafterRequest &request, TInputField field) {
    const std::string &text = request.Text(field);
    const auto value = ParseIntegerText(text);
    if (!value)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return *value;
}

} // namespace

TRafterInput ReadRafterInput(const TRafterRequest &request, TSectionSource section) {
    using enum TInputField;
    TRafterInput input;
    input.A = ReadMillimetres(request, LEA);
    input.B = ReadMillimetres(request, LEB);
    input.Ugol = ReadPlain(request, LEUgol);
    if (section == TSectionSource::Fields) {
        input.StrB = ReadMillimetres(request, LEStrB);
        input.StrH = ReadMillimetres(request, LEStrH);
    }
    if (request.GivenLoads) {
        input.qnGiven = ReadPlain(request, LEqn);
        input.qrGiven = ReadPlain(request, LEqr);
    } else {
        input.StrStep = ReadMillimetres(request, LEStrStep);
        input.ObrB = ReadMillimetres(request, LEObrB);
        input.ObrH = ReadMillimetres(request, LEObrH);
        input.ObrStep = ReadMillimetres(request, LEObrStep);
        input.Pokr = ReadPlain(request, LEPokr);
        input.Snow = ReadPlain(request, LESnow);
        input.Yf = ReadPlain(request, LEYf);
    }
    input.Sort = request.Sort;
    input.GivenLoads = request.GivenLoads;
    return input;
}

void UseSection(TRafterInput &input, const TSection &section) {
    // A whole number of millimetres converts exactly, as its text would.
    input.StrB = Metres(Extended{section.B});
    input.StrH = Metres(Extended{section.H});
    input.StrBmm = section.B;
    input.StrHmm = section.H;
}

void ReadSectionSizes(const TRafterRequest &request, TRafterInput &input) {
    input.StrBmm = ReadInteger(request, TInputField::LEStrB);
    input.StrHmm = ReadInteger(request, TInputField::LEStrH);
}

bool IsMillimetreField(TInputField field) {
    using enum TInputField;
    switch (field) {
    case LEA:
    case LEB:
    case LEStrB:
    case LEStrH:
    case LEStrStep:
    case LEObrB:
    case LEObrH:
    case LEObrStep:
        return true;
    default:
        return false;
    }
}

float StoredReading(TInputField field, Extended read) {
    return IsMillimetreField(field) ? Metres(read) : Store(read);
}

} // namespace kalvera
