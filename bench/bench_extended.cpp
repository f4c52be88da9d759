// The software extended number's operations, one at a time, on operands
// like the calculation's (widened floats and their products); beside them
// the same operations on the x87 unit where it exists. Each operation is
// timed twice: independent operations one after another (throughput), and
// a chain of 100 where each takes the one before it (latency), which is how
// the calculation's steps follow one another.
#include "calc/extended_number.h"
#include "support/x87_reference.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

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

// 100 operations, each on the result of the one before, the chain kept in
// registers (only its end goes to memory). A product stored as a float and
// widened again is the calculation's most common step.
constexpr int kChain = 100;

float Stored(Extended x) {
    return ToFloat(x);
}

// The chain's end, kept from being optimised away without putting the
// number in memory inside the loop.
void Keep(Extended x) {
    std::uint64_t significand = x.Significand();
    std::uint16_t signExponent = x.SignExponent();
    benchmark::DoNotOptimize(significand);
    benchmark::DoNotOptimize(signExponent);
}

#if KALVERA_HAS_X87
float Stored(long double x) {
    return static_cast<float>(x);
}

void Keep(long double x) {
    benchmark::DoNotOptimize(x);
}
#endif

template <typename Number, TOperation Operation> void Chain(benchmark::State &state) {
    const Number factor = Number(0.99999994f);
    const Number step = Number(1.0000001f) * Number(0x1p-30f);
    Number x = Number(1.0000001f);
    for (auto _ : state) {
        for (int k = 0; k < kChain; ++k) {
            if constexpr (Operation == TOperation::Add)
                x = x + step;
            else if constexpr (Operation == TOperation::Multiply)
                x = x * factor;
            else if constexpr (Operation == TOperation::Divide)
                x = x / factor;
            else
                x = Number(Stored(x * factor));
        }
        Keep(x);
    }
    state.SetItemsProcessed(state.iterations() * kChain);
}

BENCHMARK(Software<TOperation::Add>)->Name("software/add");
BENCHMARK(Software<TOperation::Multiply>)->Name("software/multiply");
BENCHMARK(Software<TOperation::Divide>)->Name("software/divide");
BENCHMARK(Software<TOperation::Store>)->Name("software/to_float");
BENCHMARK(Chain<Extended, TOperation::Add>)->Name("software/add_chain_of_100");
BENCHMARK(Chain<Extended, TOperation::Multiply>)->Name("software/multiply_chain_of_100");
BENCHMARK(Chain<Extended, TOperation::Divide>)->Name("software/divide_chain_of_100");
BENCHMARK(Chain<Extended, TOperation::Store>)->Name("software/multiply_to_float_chain_of_100");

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

template <TOperation Operation> void HardwareChain(benchmark::State &state) {
    const TX87EnvironmentScope environment;
    Chain<long double, Operation>(state);
}

BENCHMARK(Hardware<TOperation::Add>)->Name("x87/add");
BENCHMARK(Hardware<TOperation::Multiply>)->Name("x87/multiply");
BENCHMARK(Hardware<TOperation::Divide>)->Name("x87/divide");
BENCHMARK(Hardware<TOperation::Store>)->Name("x87/to_float");
BENCHMARK(HardwareChain<TOperation::Add>)->Name("x87/add_chain_of_100");
BENCHMARK(HardwareChain<TOperation::Multiply>)->Name("x87/multiply_chain_of_100");
BENCHMARK(HardwareChain<TOperation::Divide>)->Name("x87/divide_chain_of_100");
BENCHMARK(HardwareChain<TOperation::Store>)->Name("x87/multiply_to_float_chain_of_100");
#endif

} // namespace

BENCHMARK_MAIN();
