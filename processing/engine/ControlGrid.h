#pragma once

#include <algorithm>

namespace tinrack
{
// The control grid: parameter glides and other slow work happen every 32
// samples, counted over every sample since the engine was prepared, so that
// both chains and every section tick at the same samples whatever the block
// sizes. A span of samples starting at grid position `phase` is cut at the
// grid: at each grid point `tick` runs first, then `process (start, count)`
// handles the samples up to the next grid point or the span's end.
constexpr int controlPeriod = 32;

template <typename Tick, typename Process>
void forEachControlSpan (int numSamples, int phase, Tick&& tick, Process&& process)
{
    for (int start = 0; start < numSamples;)
    {
        const auto position = (phase + start) % controlPeriod;

        if (position == 0)
            tick();

        const auto count = std::min (controlPeriod - position, numSamples - start);
        process (start, count);
        start += count;
    }
}
} // namespace tinrack
