#include "calc/load_arrangements.h"

#include "calc/design_constants.h"
#include "calc/extended.h"
#include "calc/loads.h"

#include <utility>

namespace kalvera {

namespace {

bool AllFinite(std::initializer_list<Extended> values) {
    for (Extended value : values)
        if (!IsFinite(value))
            return false;
    return true;
}

Extended Magnitude(Extended value) {
    return value < 0 ? -value : value;
}

// The dead part of a load and the whole of it, both vertical per metre of
// horizontal projection, turned across the rafter as the calculation turns
// its totals: (q cos a) cos a.
Extended Across(Extended vertical, float cosA) {
    return vertical * cosA * cosA;
}

TLoadArrangements Arrangements(const TCalculation &record, Extended whole, Extended dead,
                               std::optional<Extended> wholeMoment) {
    const TRafterResult &r = record.Result;
    const Extended la = r.LA;
    const Extended lb = r.LB;
    const Extended cosA = record.Loads.CosA;
    TLoadArrangements arrangements;
    if (!(la > 0 && lb > 0 && AllFinite({la, lb, whole, cosA}) && cosA != 0))
        return arrangements;
    arrangements.Cases.push_back(TwoSpanStatics(la, lb, whole, whole, cosA, wholeMoment));
    if (!record.Input.GivenLoads) {
        arrangements.DeadAcross = dead;
        TArrangementStatics onA = TwoSpanStatics(la, lb, whole, dead, cosA);
        onA.Arrangement = TLoadArrangement::SnowOnA;
        TArrangementStatics onB = TwoSpanStatics(la, lb, dead, whole, cosA);
        onB.Arrangement = TLoadArrangement::SnowOnB;
        arrangements.Cases.push_back(onA);
        arrangements.Cases.push_back(onB);
    }
    for (const TArrangementStatics &c : arrangements.Cases)
        if (!AllFinite({c.SupportMoment, c.RA, c.RB, c.RC, c.VA, c.VB, c.VC}))
            return {};
    arrangements.Valid = true;
    return arrangements;
}

} // namespace

std::optional<TSpanPeak> SpanPeakOf(Extended reaction, Extended q, Extended span) {
    if (q == 0)
        return std::nullopt;
    const Extended x = reaction / q;
    if (!(x > 0 && x < span))
        return std::nullopt;
    return TSpanPeak{x, reaction * reaction / (2 * q)};
}

TArrangementStatics TwoSpanStatics(Extended la, Extended lb, Extended qA, Extended qB,
                                   Extended cosA, std::optional<Extended> supportMoment) {
    TArrangementStatics s;
    s.qA = qA;
    s.qB = qB;
    s.SupportMoment = supportMoment ? *supportMoment
                                    : (qA * la * la * la + qB * lb * lb * lb) /
                                          ((la + lb) * kTwoSpanMomentDivisor);
    const Extended m = s.SupportMoment;
    s.RA = qA * la / 2 - m / la;
    s.RC = qB * lb / 2 - m / lb;
    s.RB = qA * la + qB * lb - s.RA - s.RC;
    s.VA = s.RA / cosA;
    s.VB = s.RB / cosA;
    s.VC = s.RC / cosA;
    s.ShearLeft = qA * la / 2 + m / la;
    s.ShearRight = qB * lb / 2 + m / lb;
    s.PeakA = SpanPeakOf(s.RA, qA, la);
    s.PeakB = SpanPeakOf(s.RC, qB, lb);
    return s;
}

TLoadArrangements DesignArrangements(const TCalculation &record) {
    const TRafterLoads &loads = record.Loads;
    // The design dead load as the calculation sums it into qr, before the snow.
    const Extended deadStr = ToFloat(Extended{loads.GStr} * Extended(kDeadLoadFactor));
    const Extended dead = (deadStr + loads.DesignObr) + loads.DesignPokr;
    return Arrangements(record, record.Result.qrPerp, Across(dead, loads.CosA),
                        Extended{record.Result.Mmax});
}

std::vector<TUplift> UpliftsOf(const TLoadArrangements &arrangements) {
    std::vector<TUplift> uplifts;
    for (const TArrangementStatics &c : arrangements.Cases)
        for (const auto &[support, reaction] : {std::pair{'A', c.RA}, {'B', c.RB}, {'C', c.RC}})
            if (reaction < 0)
                uplifts.push_back({c.Arrangement, support, reaction});
    return uplifts;
}

std::optional<TAlongSlope> AlongSlopeForce(const TCalculation &record) {
    constexpr float kRightAngle = 90;
    try {
        const float complement = Store(Extended{kRightAngle} - record.Input.Ugol);
        const Extended sinA = CosineOfPitch(complement);
        const Extended n =
            Extended{record.Loads.qr} * (Extended{record.Input.A} + record.Input.B) * sinA;
        if (!IsFinite(n))
            return std::nullopt;
        return TAlongSlope{sinA, n};
    } catch (const EMathError &) {
        return std::nullopt;
    }
}

TLoadArrangements NormativeArrangements(const TCalculation &record) {
    const TRafterLoads &loads = record.Loads;
    const Extended dead = (Extended{loads.GStr} + loads.GObr) + loads.GPokr;
    return Arrangements(record, record.Result.qnPerp, Across(dead, loads.CosA), std::nullopt);
}

std::optional<TGoverningMoment> MomentAboveChecked(const TLoadArrangements &arrangements,
                                                   float checkedMoment) {
    std::optional<TGoverningMoment> found;
    // The checked moment is stored as a float, the others are not: a moment
    // within a few of the float's steps of it is the same moment.
    constexpr double kSameMoment = 1 + 4.0 / (1 << 23);
    Extended largest = Magnitude(checkedMoment) * Extended(kSameMoment);
    const auto consider = [&](TLoadArrangement arrangement, bool atSupport, char span, Extended m) {
        if (Magnitude(m) > largest) {
            largest = Magnitude(m);
            found = TGoverningMoment{arrangement, atSupport, span, m};
        }
    };
    for (const TArrangementStatics &c : arrangements.Cases) {
        consider(c.Arrangement, true, 'B', -c.SupportMoment);
        if (c.PeakA)
            consider(c.Arrangement, false, 'A', c.PeakA->M);
        if (c.PeakB)
            consider(c.Arrangement, false, 'B', c.PeakB->M);
    }
    return found;
}

} // namespace kalvera
