#include "calc/request.h"

#include <utility>

namespace kalvera {

namespace {

constexpr std::array<std::string_view, kInputFieldCount> kFieldNames = {
    "LEA",    "LEB",       "LEUgol", "LEStrB", "LEStrH", "LEStrStep", "LEObrB",
    "LEObrH", "LEObrStep", "LEPokr", "LESnow", "LEYf",   "LEqr",      "LEqn",
};

struct TCheckStep {
    TInputField Field;
    std::string_view Message;
};

// Both modes start with the geometry and the rafter section.
constexpr TCheckStep kGeometrySteps[] = {
    {TInputField::LEA, "Укажите длину пролета А."},
    // The B of span B is a Latin letter in this message, unlike the form's label.
    {TInputField::LEB, "Укажите длину пролета B."},
    {TInputField::LEUgol, "Укажите укол наклона стропильной ноги."},
};

constexpr TCheckStep kSectionSteps[] = {
    {TInputField::LEStrB, "Укажите ширину сечения стропильной ноги."},
    {TInputField::LEStrH, "Укажите высоту сечения стропильной ноги."},
};

constexpr TCheckStep kAssembledSteps[] = {
    {TInputField::LEStrStep, "Укажите шаг стропильных ног."},
    {TInputField::LEObrB, "Укажите ширину сечения обрешетки."},
    {TInputField::LEObrH, "Укажите высоту сечения обрешетки."},
    {TInputField::LEObrStep, "Укажите шаг обрешетки."},
    {TInputField::LEPokr, "Укажите вес покрытия."},
    {TInputField::LESnow, "Укажите снеговую нагрузку."},
    {TInputField::LEYf, "Укажите коэффициент запаса по снеговой нагрузке."},
};

constexpr TCheckStep kGivenSteps[] = {
    {TInputField::LEqr, "Укажите расчетную нагрузку."},
    {TInputField::LEqn, "Укажите нормативную нагрузку."},
};

template <std::size_t N>
std::optional<TMissingField> FirstEmpty(const TRafterRequest &request,
                                        const TCheckStep (&steps)[N]) {
    for (const TCheckStep &step : steps)
        if (request.Text(step.Field).empty())
            return TMissingField{step.Field, step.Message};
    return std::nullopt;
}

} // namespace

std::string_view InputFieldName(TInputField field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

std::optional<TInputField> InputFieldByName(std::string_view name) {
    for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        if (kFieldNames[i] == name)
            return static_cast<TInputField>(i);
    return std::nullopt;
}

TRafterRequest DefaultRequest(std::string_view decimalSymbol) {
    TRafterRequest request;
    // Texts go in as string views and whole strings, and the snow safety
    // factor is appended piece by piece: g++ 12 at -O3 takes a one-letter
    // literal's assignment, and the operator+ of a literal and a string, for
    // overlapping copies (a false -Wrestrict).
    const std::pair<TInputField, std::string_view> defaults[] = {
        {TInputField::LEA, "3000"},      {TInputField::LEB, "2000"},
        {TInputField::LEUgol, "30"},     {TInputField::LEStrB, "50"},
        {TInputField::LEStrH, "150"},    {TInputField::LEStrStep, "1200"},
        {TInputField::LEObrB, "100"},    {TInputField::LEObrH, "32"},
        {TInputField::LEObrStep, "350"}, {TInputField::LEPokr, "10"},
        {TInputField::LESnow, "120"},    {TInputField::LEYf, "1"},
        {TInputField::LEqr, "200"},      {TInputField::LEqn, "130"},
    };
    for (const auto &[field, text] : defaults)
        request.Text(field).assign(text);
    request.Text(TInputField::LEYf).append(decimalSymbol).append("6");
    request.Sort = std::string("2");
    request.GivenLoads = false;
    request.DecimalSymbol.assign(decimalSymbol);
    return request;
}

std::optional<TMissingField> CheckRequest(const TRafterRequest &request, TSectionSource section) {
    if (auto missing = FirstEmpty(request, kGeometrySteps))
        return missing;
    if (section == TSectionSource::Fields)
        if (auto missing = FirstEmpty(request, kSectionSteps))
            return missing;
    return request.GivenLoads ? FirstEmpty(request, kGivenSteps)
                              : FirstEmpty(request, kAssembledSteps);
}

} // namespace kalvera
