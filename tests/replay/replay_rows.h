// The rows of the replay table: results of the x87 unit and of the whole
// calculation, generated once on x86-64 (bench/replay_table_generate) and
// committed as x87_replay_table.inc, which every machine must reproduce
// bit for bit. The table is compiled in, so the tests read no file.
#pragma once

#include "calc/request.h"

#include <cstddef>
#include <cstdint>

namespace kalvera::replay {

// An extended number's fields.
struct TBits {
    std::uint16_t SignExponent;
    std::uint64_t Significand;
};

// a op b for op one of + - * /.
struct TArithmeticRow {
    char Operation;
    TBits A;
    TBits B;
    TBits Result;
};

// An extended number narrowed to float and to double.
struct TNarrowingRow {
    TBits Value;
    std::uint32_t Float;
    std::uint64_t Double;
};

// A decimal text (with "." for the point) and the extended number it reads
// as, then stored as a float; Accepted is false for a text beyond the range.
struct TTextRow {
    const char *Text;
    bool Accepted;
    TBits Value;
    std::uint32_t Stored;
};

// One whole request and its outcome: Failure is -1 for a result, or the
// failure kind's number (TFailureKind). Floats holds the result's fourteen
// float fields in declaration order; Printed the report's eight numbers.
struct TRequestRow {
    const char *Texts[kInputFieldCount];
    const char *Sort;
    bool GivenLoads;
    const char *DecimalSymbol;
    int Failure;
    std::uint32_t Floats[14];
    TBits Flim;
    TBits Capacity;
    bool StrengthOk;
    bool DeflectionOk;
    const char *Printed[8];
};

// The request a row describes, as the window would gather it.
inline TRafterRequest RequestOf(const TRequestRow &row) {
    TRafterRequest request;
    for (std::size_t i = 0; i < kInputFieldCount; ++i)
        request.Texts[i] = row.Texts[i];
    request.Sort = row.Sort;
    request.GivenLoads = row.GivenLoads;
    request.DecimalSymbol = row.DecimalSymbol;
    return request;
}

} // namespace kalvera::replay
