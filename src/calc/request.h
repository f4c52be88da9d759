// The raw request of one calculation: the texts of the fourteen input fields
// exactly as the window holds them, the timber grade text and the load mode.
//
// CheckRequest names the first missing field, in the order the designer fills
// the form; it converts nothing. Conversion lives in rafter_input.h.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvera {

// One value per input edit, named after its control.
enum class TInputField {
    LEA,       // span A, mm
    LEB,       // span B, mm
    LEUgol,    // pitch, degrees
    LEStrB,    // rafter width, mm
    LEStrH,    // rafter height, mm
    LEStrStep, // rafter spacing, mm
    LEObrB,    // batten width, mm
    LEObrH,    // batten height, mm
    LEObrStep, // batten spacing, mm
    LEPokr,    // roofing weight, kg/m2
    LESnow,    // snow load, kg/m2
    LEYf,      // snow safety factor
    LEqr,      // given design line load, kg/m
    LEqn,      // given normative line load, kg/m
};

inline constexpr std::size_t kInputFieldCount = 14;

// "LEA", "LEB", ... : the control's name.
std::string_view InputFieldName(TInputField field);
// The field whose name is `name`, if any.
std::optional<TInputField> InputFieldByName(std::string_view name);

struct TRafterRequest {
    std::array<std::string, kInputFieldCount> Texts; // UTF-8, nothing trimmed
    std::string Sort = "2";                          // grade text: "1", "2" or "3"
    bool GivenLoads = false;                         // loads typed into LEqr / LEqn
    std::string DecimalSymbol = ".";                 // the user's decimal symbol, UTF-8

    std::string &Text(TInputField field) { return Texts[static_cast<std::size_t>(field)]; }
    const std::string &Text(TInputField field) const {
        return Texts[static_cast<std::size_t>(field)];
    }
};

// The request the main window holds when it opens; `decimalSymbol` also
// spells the default snow safety factor 1.6.
TRafterRequest DefaultRequest(std::string_view decimalSymbol = ".");

struct TMissingField {
    TInputField Field;
    std::string_view Message; // e.g. "Укажите длину пролета А."
};

// Where the rafter's section comes from: the fields LEStrB and LEStrH, or a
// section selection, which supplies each section itself and never reads
// those two fields.
enum class TSectionSource {
    Fields,
    Supplied,
};

// The first field whose text is exactly empty, in the order of the form;
// std::nullopt when the request is complete. Fields of the other load mode
// are not looked at, nor the section's fields when the section is supplied.
std::optional<TMissingField> CheckRequest(const TRafterRequest &request,
                                          TSectionSource section = TSectionSource::Fields);

} // namespace kalvera
