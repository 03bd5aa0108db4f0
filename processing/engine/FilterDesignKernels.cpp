#include "FilterDesign.h"
#include "Maths.h"
#include "Vectors.h"

#include <iterator>

namespace tinrack
{
template <typename Path>
void sinesOfFrequenciesInPlace (double* values, size_t count, double fs) noexcept
{
    using Doubles = typename PathVectors<Path>::Wide;

    // (-1)^k / (2k + 1)! from k = 10 down to 0.
    constexpr double coefficients[] = { 1.0 / 51090942171709440000.0,
                                        -1.0 / 121645100408832000.0,
                                        1.0 / 355687428096000.0,
                                        -1.0 / 1307674368000.0,
                                        1.0 / 6227020800.0,
                                        -1.0 / 39916800.0,
                                        1.0 / 362880.0,
                                        -1.0 / 5040.0,
                                        1.0 / 120.0,
                                        -1.0 / 6.0,
                                        1.0 };

    for (size_t i = 0; i < count; i += Doubles::count)
    {
        const auto f = Doubles::load (values + i);
        const Doubles x = pi * f / fs;
        const Doubles z = x * x;
        Doubles series (coefficients[0]);

        for (size_t k = 1; k < std::size (coefficients); ++k)
            series = series * z + coefficients[k];

        const Doubles sine = x * series;
        sine.store (values + i);
    }
}

template void sinesOfFrequenciesInPlace<PathInThisBuild> (double*, size_t, double) noexcept;
} // namespace tinrack
