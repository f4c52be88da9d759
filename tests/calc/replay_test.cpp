// Reproduces the replay table of x87 results on this machine: arithmetic,
// narrowing, decimal texts (exact halfway cases among them) and whole
// requests, bit for bit.
#include "calc/analysis.h"
#include "calc/bit_cast.h"
#include "calc/extended.h"
#include "calc/failure.h"
#include "calc/text_number.h"
#include "replay/replay_rows.h"
#include "support/extended_testing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace kalvera::replay {
#include "replay/x87_replay_table.inc"
} // namespace kalvera::replay

namespace kalvera {
namespace {

using namespace replay;

Extended FromRow(TBits bits) {
    return Extended::FromBits(bits.SignExponent, bits.Significand);
}

// Fails the test for each of the first mismatches, counting the rest.
class TMismatches {
  public:
    void operator()(bool same, const std::string &what) {
        if (!same && ++count_ <= 10)
            ADD_FAILURE() << what;
    }
    int Count() const { return count_; }

  private:
    int count_ = 0;
};

TEST(ReplayTable, Arithmetic) {
    TMismatches mismatches;
    for (const TArithmeticRow &row : kArithmeticRows) {
        const Extended a = FromRow(row.A);
        const Extended b = FromRow(row.B);
        Extended result;
        switch (row.Operation) {
        case '+':
            result = a + b;
            break;
        case '-':
            result = a - b;
            break;
        case '*':
            result = a * b;
            break;
        default:
            result = a / b;
            break;
        }
        mismatches(SameBits(result, FromRow(row.Result)),
                   ::testing::PrintToString(a) + " " + row.Operation + " " +
                       ::testing::PrintToString(b) + " gave " + ::testing::PrintToString(result));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ReplayTable, Narrowing) {
    TMismatches mismatches;
    for (const TNarrowingRow &row : kNarrowingRows) {
        const Extended value = FromRow(row.Value);
        mismatches(BitCast<std::uint32_t>(ToFloat(value)) == row.Float &&
                       BitCast<std::uint64_t>(ToDouble(value)) == row.Double,
                   "narrowing " + ::testing::PrintToString(value));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ReplayTable, DecimalTextsAndTheirStoredFloats) {
    TMismatches mismatches;
    for (const TTextRow &row : kTextRows) {
        const auto value = ParseRealText(row.Text, ".");
        if (!row.Accepted) {
            mismatches(!value.has_value(), std::string("accepted ") + row.Text);
            continue;
        }
        mismatches(value && SameBits(*value, FromRow(row.Value)) &&
                       BitCast<std::uint32_t>(ToFloat(*value)) == row.Stored,
                   std::string("read ") + row.Text +
                       (value ? " as " + ::testing::PrintToString(*value) : " as nothing"));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ReplayTable, WholeRequests) {
    TMismatches mismatches;
    int results = 0;
    for (const TRequestRow &row : kRequestRows) {
        const TRafterRequest request = RequestOf(row);
        const std::string name =
            std::string("request with LEA ") + row.Texts[0] + ", LEUgol " + row.Texts[2] + ": ";
        try {
            TRafterInput input = ReadRafterInput(request);
            const TRafterLoads loads = AssembleLoads(input);
            const TRafterResult r = AnalyseRafter(request, input, loads);
            mismatches(row.Failure == -1, name + "no failure");
            if (row.Failure != -1)
                continue;
            ++results;
            const float floats[] = {r.LA,    r.LB,  r.qnPerp, r.qrPerp,  r.Mmax, r.Rsort, r.W,
                                    r.Sigma, r.fmd, r.Ratio,  r.Reserve, r.I,    r.Lmax,  r.Fmax};
            for (std::size_t i = 0; i < std::size(floats); ++i)
                mismatches(BitCast<std::uint32_t>(floats[i]) == row.Floats[i],
                           name + "float field " + std::to_string(i));
            mismatches(SameBits(r.Flim, FromRow(row.Flim)), name + "Flim");
            mismatches(SameBits(r.Capacity, FromRow(row.Capacity)), name + "Capacity");
            mismatches(r.StrengthOk == row.StrengthOk && r.DeflectionOk == row.DeflectionOk,
                       name + "verdicts");
        } catch (const ECalcError &failure) {
            mismatches(static_cast<int>(failure.Kind()) == row.Failure, name + failure.what());
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
    EXPECT_GT(results, 100); // the table holds both outcomes
}

} // namespace
} // namespace kalvera
