// Converting a complete request into numbers.
//
// Lengths typed in millimetres become metres, every value is stored as a
// 32-bit float, and the rafter section is read a second time as whole
// millimetres for the section properties and the size class.
#pragma once

#include "calc/extended_number.h"
#include "calc/request.h"
#include "calc/section_catalogue.h"

#include <cstdint>
#include <string>

namespace kalvera {

struct TRafterInput {
    float A = 0;             // horizontal projection of span A, m
    float B = 0;             // horizontal projection of span B, m
    float Ugol = 0;          // pitch against the horizontal, degrees
    float StrB = 0;          // rafter width, m
    float StrH = 0;          // rafter height, m
    std::int32_t StrBmm = 0; // rafter width, mm (filled by ReadSectionSizes)
    std::int32_t StrHmm = 0; // rafter height, mm (filled by ReadSectionSizes)
    float StrStep = 0;       // rafter spacing, m            (assembled loads)
    float ObrB = 0;          // batten width, m              (assembled loads)
    float ObrH = 0;          // batten height, m             (assembled loads)
    float ObrStep = 0;       // batten spacing, m            (assembled loads)
    float Pokr = 0;          // roofing weight, kg/m2        (assembled loads)
    float Snow = 0;          // normative snow load, kg/m2   (assembled loads)
    float Yf = 0;            // snow safety factor           (assembled loads)
    float qnGiven = 0;       // normative line load, kg/m    (given loads)
    float qrGiven = 0;       // design line load, kg/m       (given loads)
    std::string Sort;        // grade text, taken unchanged
    bool GivenLoads = false; // load mode
};

// Converts every field the request's mode needs, in the order of the form
// (in the given-loads mode LEqn before LEqr), except the integer section
// sizes. Throws EConvertError for a text that is no number, EOverflow for a
// value beyond the 32-bit float range. Call only for a complete request.
// With a supplied section, LEStrB and LEStrH are not read: UseSection gives
// the section later.
TRafterInput ReadRafterInput(const TRafterRequest &request,
                             TSectionSource section = TSectionSource::Fields);

// Puts `section` into `input` exactly as fields holding its whole
// millimetres would: StrB, StrH as read by ReadRafterInput, and StrBmm,
// StrHmm as read by ReadSectionSizes.
void UseSection(TRafterInput &input, const TSection &section);

// Fills StrBmm from LEStrB, then StrHmm from LEStrH. Throws EConvertError
// ("'50,5' is not a valid integer value") for a text that is no integer.
void ReadSectionSizes(const TRafterRequest &request, TRafterInput &input);

// The float the calculation stores for the number `read` from a field's
// text: lengths typed in millimetres as metres, the rest as they are. Throws
// EOverflow as ReadRafterInput does.
//   StoredReading(TInputField::LEA, 3000) -> 3.0f
float StoredReading(TInputField field, Extended read);
// Whether the field holds a length in millimetres that is stored in metres.
bool IsMillimetreField(TInputField field);

} // namespace kalvera
