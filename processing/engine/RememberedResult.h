#pragma once

#include <limits>

namespace tinrack
{
// The result of a costly pure function for the argument it was last given.
// Hosts send every setting again with every block, mostly unchanged; with
// this, an unchanged setting costs one comparison instead of a pow or log.
struct RememberedResult
{
    double argument = std::numeric_limits<double>::quiet_NaN();
    double result = 0.0;

    template <typename Function>
    double of (double x, Function&& function) noexcept
    {
        if (! (x == argument))
        {
            argument = x;
            result = function (x);
        }

        return result;
    }
};
} // namespace tinrack
