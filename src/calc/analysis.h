// The two-span rafter leg: a beam continuous over two spans along the slope
// under a uniform load, checked for bending at the middle support and for the
// deflection of the longer span.
#pragma once

#include "calc/extended_number.h"
#include "calc/formed_once.h"
#include "calc/loads.h"
#include "calc/rafter_input.h"

#include <cstdint>
#include <string_view>

namespace kalvera {

struct TRafterResult {
    float LA = 0;              // slope length of span A, m
    float LB = 0;              // slope length of span B, m
    float qnPerp = 0;          // normative load across the rafter, kg per m of rafter
    float qrPerp = 0;          // design load across the rafter, kg per m of rafter
    float Mmax = 0;            // moment over the middle support, kg*m
    float Rsort = 0;           // table bending resistance of grade and size class, MPa
    float W = 0;               // section modulus, cm3
    float Sigma = 0;           // bending stress at the middle support, MPa
    float fmd = 0;             // design bending resistance, Rsort * kmod, MPa
    float Ratio = 0;           // Sigma / fmd
    float Reserve = 0;         // (fmd - Sigma) / Sigma, or -1 when Ratio > 1
    float I = 0;               // moment of inertia, cm4
    float Lmax = 0;            // the longer slope length, cm
    float Fmax = 0;            // maximum deflection, cm
    Extended Flim;             // allowed deflection, Lmax / 200, cm
    Extended Capacity;         // bearing moment, fmd * W * 0.1, kg*m
    bool StrengthOk = false;   // Sigma < fmd
    bool DeflectionOk = false; // Flim > Fmax
};

// Bending resistance in MPa of the grade text ("1", "2" or "3", compared
// byte for byte) for a b x h mm section; 0 for any other grade text.
//   GradeResistance(50, 150, "2")  -> 13   (size class 3)
//   GradeResistance(131, 130, "2") -> 15   (size class 1)
float GradeResistance(std::int32_t b, std::int32_t h, std::string_view grade);

// The same by size class (1, 2 or 3, as SectionSizeClass gives it).
float ClassResistance(int sizeClass, std::string_view grade);

// The design bending resistance fmd = Rsort x kmod, MPa, as the checks
// store it.
float DesignResistance(float rsort);

// The size class (1, 2 or 3) by which GradeResistance picks its row.
//   SectionSizeClass(131, 130) -> 1, SectionSizeClass(120, 200) -> 2,
//   SectionSizeClass(50, 150)  -> 3
int SectionSizeClass(std::int32_t b, std::int32_t h);

// What the spans and the pitch alone decide, the first step of AnalyseBeam:
// the spans along the slope, m, and the two sums the support moment takes of
// them. Only the lengths' stores can fault. Throws EMathError kinds.
struct TBeamGeometry {
    float LA = 0;
    float LB = 0;
    Extended CubeSum;       // LA^3 + LB^3
    Extended MomentDivisor; // (LA + LB) x 8
};
TBeamGeometry BeamGeometry(const TRafterInput &input, float cosA);

// The beam's actions under `loads`: the slope lengths, the loads across the
// rafter and the support moment (LA, LB, qnPerp, qrPerp, Mmax; the rest of
// the result is left at zero).
// Throws EMathError kinds; there is no partial result.
TRafterResult AnalyseBeam(const TRafterInput &input, const TRafterLoads &loads);
// The same with the slope lengths already formed (BeamGeometry of the same
// input and cosine), as a selection forms them once for every section.
TRafterResult AnalyseBeam(const TRafterLoads &loads, const TBeamGeometry &geometry);

// What the deflection check takes from the slope lengths alone, the same
// for every section on them: the longer length in cm, its fourth power
// (squared twice, unrounded) and the allowed deflection.
struct TSpanTerms {
    float Lmax = 0;
    Extended LmaxFourth;
    Extended Flim;
};
// Throws EOverflow when the longer length in cm leaves the float range.
TSpanTerms SpanTerms(float la, float lb);

// Completes `result` of AnalyseBeam with the checks of the section
// input.StrBmm x input.StrHmm (filled by ReadSectionSizes or by the
// selection). Throws EMathError kinds.
void CheckSection(const TRafterInput &input, TRafterResult &result);
// The same with the span terms of result.LA and result.LB formed at most
// once in `spanTerms`, as a selection forms them for all its sections.
void CheckSection(const TRafterInput &input, TRafterResult &result,
                  TFormedOnce<TSpanTerms> &spanTerms);

// Evaluates the rafter of a request: AnalyseBeam, then the integer section
// sizes read from the request (ReadSectionSizes), then CheckSection. The
// sizes are read after the support moment is formed, so an arithmetic fault
// before that point is reported before a bad integer text. Throws EMathError
// kinds and EConvertError; there is no partial result.
TRafterResult AnalyseRafter(const TRafterRequest &request, TRafterInput &input,
                            const TRafterLoads &loads);

} // namespace kalvera
