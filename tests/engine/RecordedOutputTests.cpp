#include "RecordedStripOutput.h"
#include "ReferenceRender.h"
#include "processing/engine/CpuPaths.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
using namespace referencerender;

// The vectorised sections compute their logarithms and exponentials with
// their own polynomials, a few units in the last place from the library's,
// so the output may differ from the recording in a float's last bit here and
// there, far below anything audible; every other change would show.
TEST (RecordedOutput, TheWholeStripSoundsAsRecordedInEveryCase)
{
    for (size_t k = 0; k < cases.size(); ++k)
    {
        const auto kept = render (cases[k]);
        double signal = 0.0, difference = 0.0;

        for (size_t channel = 0; channel < 2; ++channel)
        {
            ASSERT_EQ (kept[channel].size(), (size_t) keptPerChannel);

            for (size_t i = 0; i < kept[channel].size(); ++i)
            {
                const auto recorded = (double) recordedOutput[k][channel][i];
                const auto error = (double) kept[channel][i] - recorded;
                signal += recorded * recorded;
                difference += error * error;
            }
        }

        ASSERT_GT (signal, 0.0);
        EXPECT_LT (10.0 * std::log10 (difference / signal + 1e-300), -140.0) << "case " << k;
    }
}

// The loops compiled for AVX2 do the baseline's operations in the baseline's
// order, so the two paths must agree to the last bit, sample for sample.
TEST (RecordedOutput, TheBaselineAndAvx2PathsGiveTheSameBits)
{
    if (! avx2PathInUse())
        GTEST_SKIP() << "this processor has no AVX2";

    struct BaselineOnly
    {
        BaselineOnly() { allowAvx2Path (false); }
        ~BaselineOnly() { allowAvx2Path (true); }
    };

    for (size_t k = 0; k < cases.size(); ++k)
    {
        const auto widest = renderInFull (cases[k]);
        const BaselineOnly baselineOnly;
        ASSERT_FALSE (avx2PathInUse());
        const auto baseline = renderInFull (cases[k]);

        for (size_t channel = 0; channel < 2; ++channel)
            for (size_t i = 0; i < baseline[channel].size(); ++i)
                ASSERT_EQ (widest[channel][i], baseline[channel][i])
                    << "case " << k << ", channel " << channel << ", sample " << i;
    }
}
// Every path this processor runs (scalar, the baseline and AVX2, or NEON)
// does the same operations in the same order: the same bits as the best one.
TEST (RecordedOutput, EveryPathGivesTheSameBits)
{
    struct BestPathAfterwards
    {
        ~BestPathAfterwards() { usePath (bestPath()); }
    } bestPathAfterwards;

    for (size_t k = 0; k < cases.size(); ++k)
    {
        ASSERT_TRUE (usePath (bestPath()));
        const auto best = renderInFull (cases[k]);

        for (const auto path : compiledPaths)
        {
            if (! usePath (path))
                continue;

            ASSERT_EQ (pathInUse(), path);
            const auto other = renderInFull (cases[k]);

            for (size_t channel = 0; channel < 2; ++channel)
                for (size_t i = 0; i < best[channel].size(); ++i)
                    ASSERT_EQ (other[channel][i], best[channel][i])
                        << nameOf (path) << " path, case " << k << ", channel " << channel << ", sample " << i;
        }
    }
}

// The paths the processor family has are all built, and the best one is taken.
TEST (CpuPaths, TheProcessorsBestPathIsInUseAndEveryOtherCanBeChosen)
{
    EXPECT_EQ (pathInUse(), bestPath());
    EXPECT_TRUE (processorRuns (CpuPath::scalar));
#if defined(__x86_64__)
    EXPECT_TRUE (processorRuns (CpuPath::sse2));
    EXPECT_EQ (bestPath() == CpuPath::avx2, __builtin_cpu_supports ("avx2") != 0);
#elif defined(__aarch64__)
    EXPECT_EQ (bestPath(), CpuPath::neon);
#endif

    for (const auto path : compiledPaths)
    {
        if (usePath (path))
        {
            EXPECT_EQ (pathInUse(), path);
        }
    }

    usePath (bestPath());
    EXPECT_EQ (pathInUse(), bestPath());
}
} // namespace
} // namespace tinrack
