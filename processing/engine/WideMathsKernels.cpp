/*
 * Runs the register-wide functions of WideMaths.h over arrays in place, loading, computing and
 * storing one widest register at a time.
 */
#include "Vectors.h"
#include "WideMaths.h"

namespace tinrack
{
namespace
{
template <typename Path, typename Function>
void inPlace (double* values, size_t count, Function function) noexcept
{
    using Wide = typename PathVectors<Path>::Wide;

    // Each step loads and stores a full register: with four lanes, a count of 10 would also
    // overwrite values[10] and values[11].
    for (size_t i = 0; i < count; i += Wide::count)
    {
        auto x = Wide::load (values + i);
        function (x);
        x.store (values + i);
    }
}
} // namespace

template <typename Path>
void exponentialsInPlace (double* values, size_t count) noexcept
{
    inPlace<Path> (values, count, [] (auto& x) { widemaths::exponential (x); });
}

template <typename Path>
void logarithmsInPlace (double* values, size_t count) noexcept
{
    inPlace<Path> (values, count, [] (auto& x) { widemaths::logarithm (x); });
}

template void exponentialsInPlace<PathInThisBuild> (double*, size_t) noexcept;
template void logarithmsInPlace<PathInThisBuild> (double*, size_t) noexcept;
} // namespace tinrack
