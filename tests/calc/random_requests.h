// Requests for the tests that compare a quick path with the exact one:
// ordinary ones, hostile ones (negative and huge loads, pitches past 90
// degrees, unknown grades) and ones whose load puts a chosen section right
// on the limit of a check.
#pragma once

#include "calc/calculation.h"
#include "calc/request.h"
#include "calc/section_catalogue.h"

#include <cstdio>
#include <random>
#include <string>
#include <variant>

namespace kalvera::testing_support {

// `value` as a field's text with the decimal comma.
inline std::string FieldText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    std::string result(text);
    for (char &c : result)
        if (c == '.')
            c = ',';
    return result;
}

class TRequestMaker {
  public:
    explicit TRequestMaker(std::uint64_t seed) : random_(seed) {}

    TRafterRequest Next() {
        using enum TInputField;
        TRafterRequest request = DefaultRequest(",");
        request.GivenLoads = Chance(0.4);
        request.Text(LEA) = FieldText(Length());
        request.Text(LEB) = FieldText(Length());
        request.Text(LEUgol) = FieldText(Chance(0.85) ? Uniform(0, 60) : Uniform(-400, 800));
        request.Text(LEStrStep) = FieldText(Uniform(300, 1500));
        request.Text(LEObrB) = FieldText(Uniform(20, 100));
        request.Text(LEObrH) = FieldText(Uniform(20, 100));
        request.Text(LEObrStep) = FieldText(Uniform(100, 600));
        request.Text(LEPokr) = FieldText(Load(80));
        request.Text(LESnow) = FieldText(Load(300));
        request.Text(LEYf) = FieldText(Uniform(1, 1.6));
        request.Text(LEqr) = FieldText(Load(1500));
        request.Text(LEqn) = FieldText(Load(1200));
        static constexpr const char *kGrades[] = {"1", "2", "3", "3", "2", "4"};
        request.Sort = kGrades[std::uniform_int_distribution<int>(0, 5)(random_)];
        return request;
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

  private:
    double Length() {
        if (Chance(0.95))
            return Uniform(300, 9000);
        static constexpr double kOdd[] = {0, -2500, 1e-3, 1e20, 5e37};
        return kOdd[std::uniform_int_distribution<int>(0, 4)(random_)];
    }
    // Mostly a load up to `typical`, sometimes negative, tiny or huge.
    double Load(double typical) {
        if (Chance(0.85))
            return Uniform(0, typical);
        static constexpr double kOdd[] = {-50, -1e4, 0, 1e-30, 1e15, 3e38, 1e36};
        return kOdd[std::uniform_int_distribution<int>(0, 6)(random_)];
    }

    std::mt19937_64 random_;
};

// Whether `section` typed into `request` passes the check `strength` names
// (strength, else deflection); false when the calculation stops.
inline bool CheckPassesTyped(TRafterRequest request, const TSection &section, bool strength) {
    request.Text(TInputField::LEStrB) = std::to_string(section.B);
    request.Text(TInputField::LEStrH) = std::to_string(section.H);
    const TCalculationOutcome outcome = Calculate(request);
    const auto *calculation = std::get_if<TCalculation>(&outcome);
    if (calculation == nullptr)
        return false;
    return strength ? calculation->Result.StrengthOk : calculation->Result.DeflectionOk;
}

// `request` with the load that drives the check (the design load for
// strength, the normative one for deflection; in the assembled mode the
// roofing for both) set where `section` passes at `passing` and fails at
// the next text of nine significant digits above, found by bisection.
// The two requests, or none when the check does not change over the range.
inline std::vector<TRafterRequest> OnTheLimit(TRafterRequest request, const TSection &section,
                                              bool strength) {
    using enum TInputField;
    const TInputField field = !request.GivenLoads ? LEPokr : strength ? LEqr : LEqn;
    if (request.GivenLoads) // the other load moderate, so that only one check decides
        request.Text(strength ? LEqn : LEqr) = "1";
    double low = 0;
    double high = 1e7;
    const auto passesAt = [&](double load) {
        request.Text(field) = FieldText(load);
        return CheckPassesTyped(request, section, strength);
    };
    if (!passesAt(low) || passesAt(high))
        return {};
    for (int step = 0; step < 80; ++step) {
        const double middle = (low + high) / 2;
        if (FieldText(middle) == FieldText(low) || FieldText(middle) == FieldText(high))
            break;
        (passesAt(middle) ? low : high) = middle;
    }
    std::vector<TRafterRequest> requests;
    for (double load : {low, high}) {
        request.Text(field) = FieldText(load);
        requests.push_back(request);
    }
    return requests;
}

} // namespace kalvera::testing_support
