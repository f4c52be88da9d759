// The software extended number's operations, one at a time, on operands
// like the calculation's (widened floats and their products); beside them
// the same operations on the x87 unit where it exists.
#include "calc/extended_number.h"
#include "support/x87_reference.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

using namespace kalvera;

// Sixteen operand pairs so that no branch predictor learns one path.
struct TOperands {
    std::array<Extended, 16> a;
    std::array<Extended, 16> b;
};

TOperands MakeOperands() {
    TOperands operands;
    float x = 3.46410155f;
    float y = 0.866025388f;
    for (std::size_t i = 0; i < operands.a.size(); ++i) {
        operands.a[i] = Extended(x) * Extended(1.1);
        operands.b[i] = Extended(y);
        x = x * 1.37f + 0.5f;
        y = y * 0.71f + 0.25f;
    }
    return operands;
}

enum class TOperation { Add, Multiply, Divide, Store };

template <TOperation Operation> void Software(benchmark::State &state) {
    const TOperands operands = MakeOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        const Extended a = operands.a[i];
        const Extended b = operands.b[i];
        i = (i + 1) % operands.a.size();
        if constexpr (Operation == TOperation::Add)
            benchmark::DoNotOptimize(a + b);
        else if constexpr (Operation == TOperation::Multiply)
            benchmark::DoNotOptimize(a * b);
        else if constexpr (Operation == TOperation::Divide)
            benchmark::DoNotOptimize(a / b);
        else
            benchmark::DoNotOptimize(ToFloat(a));
    }
}

BENCHMARK(Software<TOperation::Add>)->Name("software/add");
BENCHMARK(Software<TOperation::Multiply>)->Name("software/multiply");
BENCHMARK(Software<TOperation::Divide>)->Name("software/divide");
BENCHMARK(Software<TOperation::Store>)->Name("software/to_float");

#if KALVERA_HAS_X87
template <TOperation Operation> void Hardware(benchmark::State &state) {
    const TX87EnvironmentScope environment;
    const TOperands operands = MakeOperands();
    std::array<long double, 16> a{};
    std::array<long double, 16> b{};
    for (std::size_t k = 0; k < a.size(); ++k) {
        a[k] = ToX87(operands.a[k]);
        b[k] = ToX87(operands.b[k]);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const long double x = a[i];
        const long double y = b[i];
        i = (i + 1) % a.size();
        if constexpr (Operation == TOperation::Add)
            benchmark::DoNotOptimize(x + y);
        else if constexpr (Operation == TOperation::Multiply)
            benchmark::DoNotOptimize(x * y);
        else if constexpr (Operation == TOperation::Divide)
            benchmark::DoNotOptimize(x / y);
        else
            benchmark::DoNotOptimize(static_cast<float>(x));
    }
}

BENCHMARK(Hardware<TOperation::Add>)->Name("x87/add");
BENCHMARK(Hardware<TOperation::Multiply>)->Name("x87/multiply");
BENCHMARK(Hardware<TOperation::Divide>)->Name("x87/divide");
BENCHMARK(Hardware<TOperation::Store>)->Name("x87/to_float");
#endif

} // namespace

BENCHMARK_MAIN();
