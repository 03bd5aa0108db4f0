#pragma once

#include <cstdint>

namespace tinrack
{
// White noise, uniform in [-1, 1), from the linear congruential generator of
// Numerical Recipes: the same sequence on every platform and build, for the
// demo programme, the tests and the benchmark.
class NoiseSource
{
public:
    explicit NoiseSource (std::uint32_t seed) noexcept
        : state (seed)
    {
    }

    double next() noexcept
    {
        state = state * 1664525u + 1013904223u;
        return (double) (state >> 8) / (double) (1u << 23) - 1.0;
    }

private:
    std::uint32_t state;
};
} // namespace tinrack
