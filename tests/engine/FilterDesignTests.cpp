/*
 * Checks the filter designs against the analog prototypes they imitate, against measured marks and
 * against each other. Most tests make BiquadCoefficients with a design function and evaluate them
 * on paper, through magnitudeDb or the pole radius; others convert them with toSvf and run noise
 * through svfTick. The refinement tests compare a refined design with the initial one it starts
 * from, coefficient by coefficient where the two must be identical. The kernel path is state
 * shared between tests, so the test that switches it also puts it back.
 */
#include "ResponseMarks.h"
#include "SignalFixtures.h"

#include "processing/engine/CpuPaths.h"
#include "processing/engine/EqSection.h"
#include "processing/engine/FilterDesign.h"
#include "processing/engine/Maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tinrack
{
namespace
{
// The factor is 10 and not 20 because analogTarget is taken as a squared magnitude; this puts it
// on the same dB scale as magnitudeDb.
double analogDb (FilterShape shape, double f0, double q, double gainDb, double f)
{
    return 10.0 * std::log10 (analogTarget (shape, f0, q, prototypeGainFactor (gainDb), f));
}

// Largest distance in dB from the analog prototype, on a 1/24-octave grid from lo to hi.
double worstDeviationDb (const BiquadCoefficients& bq, FilterShape shape, double f0, double q, double gainDb, double fs,
                         double lo = 20.0, double hi = 20000.0)
{
    auto worst = 0.0;

    // The step is clamped to hi, so the top edge is itself probed before the loop ends. From 20 Hz
    // to 20 kHz is 9.97 octaves: 239 full steps and a shorter last one.
    for (auto f = lo;; f = std::min (f * std::exp2 (1.0 / 24.0), hi))
    {
        worst = std::max (worst, std::abs (magnitudeDb (bq, f, fs) - analogDb (shape, f0, q, gainDb, f)));

        if (f >= hi)
            break;
    }

    return worst;
}

// Largest distance from the origin of the roots of z^2 + a1 z + a2; below 1 the filter is stable.
// A complex pair has the product a2, hence the square root. For real roots the larger one counts:
// a1 = -1.3, a2 = 0.4 gives q = 0.09 and 0.5 * (1.3 + 0.3) = 0.8.
double poleRadius (const BiquadCoefficients& bq)
{
    const auto q = bq.a1 * bq.a1 - 4.0 * bq.a2;
    return q < 0.0 ? std::sqrt (bq.a2) : 0.5 * (std::abs (bq.a1) + std::sqrt (q));
}

// Exact comparison without a tolerance: a difference in the last place of one coefficient fails.
// Passing {} as the expected value asks for the default coefficients, which is what a 0 dB design
// must return.
void expectSame (const BiquadCoefficients& actual, const BiquadCoefficients& expected, const std::string& what)
{
    EXPECT_EQ (actual.b0, expected.b0) << what;
    EXPECT_EQ (actual.b1, expected.b1) << what;
    EXPECT_EQ (actual.b2, expected.b2) << what;
    EXPECT_EQ (actual.a1, expected.a1) << what;
    EXPECT_EQ (actual.a2, expected.a2) << what;
}

bool differs (const BiquadCoefficients& x, const BiquadCoefficients& y)
{
    return x.b0 != y.b0 || x.b1 != y.b1 || x.b2 != y.b2 || x.a1 != y.a1 || x.a2 != y.a2;
}

std::vector<double> noise (int length) { return whiteNoise (length, 1.0, 5); }

//==============================================================================
TEST (FilterDesign, MeasuredResponsesHitTheirMarks)
{
    for (const auto& mark : passFilterMarks)
    {
        // As with the section's marks, a negative tolerance leaves the mark out of the design
        // test.
        if (mark.designToleranceDb >= 0.0)
        {
            EXPECT_NEAR (passFiltersDb (mark), mark.expectedDb, mark.designToleranceDb)
                << "high-pass " << mark.hpf << ", low-pass " << mark.lpf << ", at " << mark.probe << " Hz";
        }
    }

    for (const auto& mark : eqBandMarks)
    {
        if (mark.designToleranceDb >= 0.0)
        {
            EXPECT_NEAR (magnitudeDb (eqBandDesign (mark), mark.probe, marksRate), mark.expectedDb,
                         mark.designToleranceDb)
                << "band " << mark.band << " at " << mark.frequency << " Hz, " << mark.gainDb << " dB, at "
                << mark.probe << " Hz";
        }
    }

    // A bell at its own frequency, narrower than the EQ's at this gain.
    const auto bell = matchedDesign (FilterShape::bell, 10000.0, 2.0, 12.0, 48000.0);
    EXPECT_NEAR (magnitudeDb (bell, 10000.0, 48000.0), 12.0, 1e-9);

    // The LMF bell peaks where it is set, not beside it.
    const auto lmf = matchedDesign (FilterShape::bell, 500.0, EqSection::bellQ (6.0), 6.0, 48000.0);

    // The four probes lie a half and a whole semitone to either side, from about 472 to 530 Hz.
    // Were the peak shifted towards one of them, that probe could reach 6 dB.
    for (const auto semitone : { -1.0, -0.5, 0.5, 1.0 })
        EXPECT_LT (magnitudeDb (lmf, 500.0 * std::exp2 (semitone / 12.0), 48000.0), 6.0) << semitone;
}

TEST (FilterDesign, RefinementKeepsTheAnalogShapeNearTheTop)
{
    struct Case
    {
        const char* name;
        FilterShape shape;
        // The refined design must stay below the first limit and the initial one must exceed the
        // second, so a case also fails when it no longer shows what the refinement gains.
        double f0, q, gainDb, refinedWithinDb, initialOffByAtLeastDb;
    };

    // Measured: bell 0.093 dB refined, 0.364 dB matched alone; low-pass 0.054 and
    // 0.91; shelf 0.0996 and 0.80, and the shelf within 0.023 dB above 12 kHz.
    const Case cases[] = {
        { "bell +12 dB 10 kHz", FilterShape::bell, 10000.0, 2.0, 12.0, 0.1, 0.35 },
        { "low-pass 10 kHz", FilterShape::lowPass, 10000.0, butterworthQ, 0.0, 0.06, 0.8 },
        { "HF shelf +15 dB 13 kHz", FilterShape::highShelf, 13000.0, butterworthQ, 15.0, 0.11, 0.7 },
    };

    constexpr double fs = 48000.0;

    for (const auto& c : cases)
    {
        const auto isLowPass = c.shape == FilterShape::lowPass;
        // The low-pass has its own pair of design functions, which take neither q nor gain; the
        // table's butterworthQ and 0 dB serve the analog curve it is compared with.
        const auto initial =
            isLowPass ? initialLowPassDesign (c.f0, fs) : initialMatchedDesign (c.shape, c.f0, c.q, c.gainDb, fs);
        const auto refined = isLowPass ? lowPassDesign (c.f0, fs) : matchedDesign (c.shape, c.f0, c.q, c.gainDb, fs);

        EXPECT_LT (worstDeviationDb (refined, c.shape, c.f0, c.q, c.gainDb, fs), c.refinedWithinDb) << c.name;
        EXPECT_GT (worstDeviationDb (initial, c.shape, c.f0, c.q, c.gainDb, fs), c.initialOffByAtLeastDb) << c.name;
    }

    EXPECT_LT (worstDeviationDb (matchedDesign (FilterShape::highShelf, 13000.0, butterworthQ, 15.0, fs),
                                 FilterShape::highShelf, 13000.0, butterworthQ, 15.0, fs, 12000.0, 20000.0),
               0.03);

    // No forced zero at Nyquist, unlike a bilinear low-pass: the analog prototype has -15.3 dB there.
    EXPECT_GT (magnitudeDb (lowPassDesign (10000.0, fs), 24000.0, fs), -15.0);
}

TEST (FilterDesign, CutIsTheExactInverseOfTheBoost)
{
    struct Case
    {
        FilterShape shape;
        double f0, q, gainDb, fs;
    };

    const Case cases[] = {
        { FilterShape::lowShelf, 120.0, butterworthQ, 6.0, 48000.0 },
        { FilterShape::bell, 1000.0, EqSection::bellQ (6.0), 6.0, 48000.0 },
        { FilterShape::bell, 10000.0, EqSection::bellQ (6.0), 6.0, 48000.0 },
        { FilterShape::highShelf, 8000.0, butterworthQ, 6.0, 44100.0 },
        { FilterShape::highShelf, 13000.0, butterworthQ, 15.0, 96000.0 },
    };

    for (const auto& c : cases)
    {
        const auto boost = matchedDesign (c.shape, c.f0, c.q, c.gainDb, c.fs);
        // The same q is passed for boost and cut and only the sign of the gain changes. The two
        // responses must then multiply to 1 at each probe, which is a sum of 0 in dB.
        const auto cut = matchedDesign (c.shape, c.f0, c.q, -c.gainDb, c.fs);

        for (auto f = 20.0; f < 0.5 * c.fs; f *= 1.25)
            ASSERT_NEAR (magnitudeDb (boost, f, c.fs) + magnitudeDb (cut, f, c.fs), 0.0, 1e-9)
                << "shape " << (int) c.shape << " at " << c.f0 << " Hz, probe " << f;
    }

    expectSame (matchedDesign (FilterShape::bell, 1000.0, 0.4, 0.0, 48000.0), {}, "0 dB");
}

// Compares refineMagnitudeFit with the design passed into it. Where the fit has no share in the
// result, the coefficients must come back exactly as they were, not just nearly so, since a blend
// with a weight near zero would already alter the last bits.
TEST (FilterDesign, RefinementReturnsTheInitialDesignWhereItIsNotBlendedIn)
{
    struct Case
    {
        FilterShape shape;
        double f0, q, gainDb, fs;
        bool unchanged;
    };

    // The loops below add 4 * 3 * 4 * 2 = 96 cases at the high rates and 2 * 4 * 4 = 32 near
    // Nyquist. Of these, the 8 at 47 % of the rate must differ from the initial design.
    std::vector<Case> cases;

    // At 88.2 kHz and above the fitted band never reaches past a quarter of the rate.
    for (const auto fs : { 88200.0, 96000.0, 176400.0, 192000.0 })
        for (const auto shape : { FilterShape::lowShelf, FilterShape::bell, FilterShape::highShelf })
            for (const auto f0 : { 40.0, 600.0, 3000.0, 13000.0 })
                for (const auto gainDb : { 1.0, 15.0 })
                    cases.push_back ({ shape, f0, eqBandQ (shape, gainDb), gainDb, fs, true });

    // From 48 % of the sample rate on, every shape; at 47 % the fit is still half blended in.
    for (const auto fs : { 44100.0, 48000.0 })
        for (const auto shape :
             { FilterShape::lowShelf, FilterShape::bell, FilterShape::highShelf, FilterShape::lowPass })
            for (const auto relative : { 0.47, 0.48, 0.49, 0.5 })
                cases.push_back ({ shape, relative * fs, shape == FilterShape::bell ? 2.0 : butterworthQ,
                                   shape == FilterShape::lowPass ? 0.0 : 12.0, fs, relative >= 0.48 });

    for (const auto& c : cases)
    {
        const auto initial = c.shape == FilterShape::lowPass
                                 ? initialLowPassDesign (c.f0, c.fs)
                                 : initialMatchedDesign (c.shape, c.f0, c.q, c.gainDb, c.fs);
        const auto refined = refineMagnitudeFit (c.shape, c.f0, c.q, c.gainDb, c.fs, initial);
        const auto what = "shape " + std::to_string ((int) c.shape) + " at " + std::to_string (c.f0) + " Hz, "
                          + std::to_string (c.fs) + " Hz";

        if (c.unchanged)
            expectSame (refined, initial, what);
        else
            EXPECT_TRUE (differs (refined, initial)) << what;
    }
}

TEST (FilterDesign, RefinementFallsBackWhenItsPolesWouldReachTheUnitCircle)
{
    // A low-pass resonance this sharp, held exactly at f0, needs poles at radius
    // 0.9994; one a little broader is refined as usual.
    constexpr double f0 = 9600.0, fs = 48000.0;
    // One initial design serves both calls below. Only the q of the target changes, so it alone
    // decides between falling back and refining.
    const auto initial = initialLowPassDesign (f0, fs);

    expectSame (refineMagnitudeFit (FilterShape::lowPass, f0, 700.0, 0.0, fs, initial), initial, "Q 700");
    EXPECT_TRUE (differs (refineMagnitudeFit (FilterShape::lowPass, f0, 300.0, 0.0, fs, initial), initial));
}

TEST (FilterDesign, FactorMagnitudeFindsTheMinimumPhaseFactorAwayFromTheUnitCircle)
{
    // Squared magnitude of gain (1 - r1 z^-1)(1 - r2 z^-1), roots given in polar form.
    struct Case
    {
        // The radius and angle describe a complex pair; with realRoots set, radius is the first
        // root, otherRoot the second, and the angle is not used. The single roots at 0.9985
        // accepted and 0.9992 refused bracket the distance from the unit circle that is required
        // unless allowUnitCircle is set.
        const char* name;
        double gain, radius, angle;
        bool realRoots;
        double otherRoot;
        bool allowUnitCircle, succeeds;
    };

    const Case cases[] = {
        { "complex pair at 0.9", 2.0, 0.9, 1.0, false, 0.0, false, true },
        { "complex pair at 0.9985", 1.0, 0.9985, 0.3, false, 0.0, false, true },
        { "complex pair at 0.9995", 1.0, 0.9995, 0.3, false, 0.0, false, false },
        { "complex pair at 0.9995, allowed", 1.0, 0.9995, 0.3, false, 0.0, true, true },
        { "real roots 0.5 and -0.3", 0.7, 0.5, 0.0, true, -0.3, false, true },
        { "real root at 0.9992", 1.0, 0.9992, 0.0, true, 0.2, false, false },
        { "double zero at Nyquist", 0.25, 1.0, pi, false, 0.0, false, false },
        { "double zero at Nyquist, allowed", 0.25, 1.0, pi, false, 0.0, true, true },
    };

    for (const auto& c : cases)
    {
        // Expands the roots into c0 + c1 z^-1 + c2 z^-2 and passes on its squared magnitude at DC,
        // the one at Nyquist, and -4 c0 c2, the weight of sin^2 w between them. Gain 0.7 with
        // roots 0.5 and -0.3 gives 0.7, -0.14 and -0.105, and so 0.455^2, 0.735^2 and 0.294.
        const auto c0 = c.gain;
        const auto c1 =
            c.realRoots ? -c.gain * (c.radius + c.otherRoot) : -2.0 * c.gain * c.radius * std::cos (c.angle);
        const auto c2 = c.realRoots ? c.gain * c.radius * c.otherRoot : c.gain * c.radius * c.radius;
        const auto factor = factorMagnitude ((c0 + c1 + c2) * (c0 + c1 + c2), (c0 - c1 + c2) * (c0 - c1 + c2),
                                             -4.0 * c0 * c2, c.allowUnitCircle);

        ASSERT_EQ (factor.has_value(), c.succeeds) << c.name;

        if (factor)
        {
            EXPECT_NEAR (factor->c0, c0, 1e-6) << c.name;
            EXPECT_NEAR (factor->c1, c1, 1e-6) << c.name;
            EXPECT_NEAR (factor->c2, c2, 1e-6) << c.name;
        }
    }

    // 0.64 - 1.6 z^-1 + z^-2 has its roots at 1.25; its mirror image, with the
    // same magnitude, has them at 0.8 and is the factor found.
    const auto mirrored = factorMagnitude (0.04 * 0.04, 3.24 * 3.24, -4.0 * 0.64, false);
    // Reversing the coefficients leaves their sums at DC and Nyquist, 0.04 and 3.24, and the
    // product 0.64 unchanged, so the input is the same for both factors. The order 1, -1.6, 0.64
    // shows which one was chosen.
    ASSERT_TRUE (mirrored.has_value());
    EXPECT_NEAR (mirrored->c0, 1.0, 1e-12);
    EXPECT_NEAR (mirrored->c1, -1.6, 1e-12);
    EXPECT_NEAR (mirrored->c2, 0.64, 1e-12);

    struct Failure
    {
        const char* name;
        double x0, x1, x2;
        bool allowUnitCircle;
    };

    // Inputs that are no usable squared magnitude must give an empty result, even where the unit
    // circle is allowed. The third one dips between its ends: at a quarter of the rate it is 0.5 +
    // 0.5 - 5 = -4.
    const Failure failures[] = {
        { "no gain at DC", 0.0, 1.0, 0.0, true },
        { "negative at Nyquist", 1.0, -0.1, 0.0, false },
        { "dips below zero", 1.0, 1.0, -5.0, true },
        { "not a number", 1.0, std::nan (""), 0.0, true },
    };

    for (const auto& f : failures)
        EXPECT_FALSE (factorMagnitude (f.x0, f.x1, f.x2, f.allowUnitCircle).has_value()) << f.name;

    // A low-pass numerator whose zero at Nyquist rounds to just below zero there.
    const auto lowPassZero = factorMagnitude (1.0, -1e-15, 0.0, true);
    // Here -1e-15 must count as zero, while the -0.1 above is refused. The factor is then 0.5 +
    // 0.5 z^-1, and its value at Nyquist has to be exactly 0, not a rounding remainder.
    ASSERT_TRUE (lowPassZero.has_value());
    EXPECT_EQ (lowPassZero->c0 - lowPassZero->c1 + lowPassZero->c2, 0.0);
}

TEST (FilterDesign, StateVariableFormRunsTheSameFilterAsTheBiquad)
{
    const BiquadCoefficients designs[] = {
        highPassDesign (100.0, 48000.0),
        lowPassDesign (10000.0, 48000.0),
        matchedDesign (FilterShape::bell, 10000.0, 2.0, 12.0, 48000.0),
        matchedDesign (FilterShape::highShelf, 13000.0, butterworthQ, -15.0, 44100.0),
        matchedDesign (FilterShape::lowShelf, 40.0, butterworthQ, 9.0, 192000.0),
    };

    const auto input = noise (4096);

    for (const auto& bq : designs)
    {
        // The reference is the biquad's difference equation, run sample by sample next to the
        // state variable form. Both start from silence, so their outputs can be compared from the
        // first sample on.
        const auto svf = toSvf (bq);
        SvfState state;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

        for (const auto x : input)
        {
            const auto direct = bq.b0 * x + bq.b1 * x1 + bq.b2 * x2 - bq.a1 * y1 - bq.a2 * y2;
            // Each exchange moves the previous value into the older slot and stores the new one.
            // This has to follow the computation of direct, which still needs the old history.
            x2 = std::exchange (x1, x);
            y2 = std::exchange (y1, direct);

            // svfTick advances the state, so it may run just once per sample. The tolerance grows
            // with outputs above 1 and stays at 1e-9 below.
            ASSERT_NEAR (svfTick (svf, state, x), direct, 1e-9 * std::max (1.0, std::abs (direct)));
        }
    }
}

TEST (FilterDesign, IdentityStateVariableFilterPassesTheInputThrough)
{
    // A converted identity is not marked as bypassed, while default coefficients are. Both must
    // return the input exactly, so the unbypassed one has to do so through its mix of 1, 0 and 0.
    const auto identity = toSvf ({ 1.0, 0.0, 0.0, 0.0, 0.0 });
    EXPECT_EQ (identity.m0, 1.0);
    EXPECT_EQ (identity.m1, 0.0);
    EXPECT_EQ (identity.m2, 0.0);
    EXPECT_FALSE (identity.bypass);

    const SvfCoefficients fresh;
    EXPECT_TRUE (fresh.bypass);

    SvfState a, b;

    for (const auto x : noise (64))
    {
        EXPECT_EQ (svfTick (identity, a, x), x);
        EXPECT_EQ (svfTick (fresh, b, x), x);
    }
}

TEST (FilterDesign, SettingsAboveNyquistAreHeldJustBelowIt)
{
    // A low-pass at 20 kHz would otherwise fold back to fs - 20 kHz, 12 kHz at 32 kHz.
    for (const auto fs : { 22050.0, 32000.0 })
    {
        const auto lowPass = lowPassDesign (20000.0, fs);
        // The cutoff is held at 0.49 of the rate, 10804.5 Hz at 22.05 kHz and 15680 Hz at 32 kHz,
        // and the response there must be the cutoff level. The next check probes the alias, 2050
        // and 12000 Hz, where a folded cutoff would show as a loss.
        EXPECT_NEAR (magnitudeDb (lowPass, 0.49 * fs, fs), cutoffDb, 1e-9) << fs;
        EXPECT_GT (magnitudeDb (lowPass, fs - 20000.0, fs), -2.5) << fs;
    }

    // A 13 kHz bell at 22.05 kHz would resonate at its alias with the wrong
    // level at DC, and its cut would be unstable.
    for (const auto gainDb : { 15.0, -15.0 })
    {
        const auto bell = matchedDesign (FilterShape::bell, 13000.0, EqSection::bellQ (gainDb), gainDb, 22050.0);
        // Level at DC, stability and gain at the held frequency are checked for boost and cut
        // alike. The last has the wide tolerance of 0.5 dB, so the gain there is not required to
        // be exact.
        EXPECT_NEAR (magnitudeDb (bell, 0.0, 22050.0), 0.0, 1e-9) << gainDb;
        EXPECT_LT (poleRadius (bell), 1.0) << gainDb;
        EXPECT_NEAR (magnitudeDb (bell, 0.49 * 22050.0, 22050.0), gainDb, 0.5) << gainDb;
    }
}

// The EQ designs the bands that glide together in one call; every path's
// kernels must give each design the bits it has alone on the best path.
TEST (FilterDesign, DesignsMadeTogetherAreTheSameAsOneAtATimeOnEveryPath)
{
    const MatchedDesignRequest requests[] = {
        { FilterShape::lowShelf, 120.0, butterworthQ, 6.0 },          // not refined: low in the band
        { FilterShape::bell, 3000.0, EqSection::bellQ (-9.0), -9.0 }, // a cut
        { FilterShape::bell, 1000.0, 0.4, 0.0 },                      // 0 dB: the identity
        { FilterShape::highShelf, 13000.0, butterworthQ, 15.0 },
        { FilterShape::bell, 30000.0, EqSection::bellQ (12.0), 12.0 }, // held below Nyquist
        { FilterShape::highShelf, 9000.0, butterworthQ, -4.5 },        // past the first four
        { FilterShape::bell, 11000.0, EqSection::bellQ (2.0), 2.0 },
    };
    // Seven requests, more than one group of four and not a multiple of it, so a partly filled
    // group is run as well.
    constexpr auto count = std::size (requests);
    const FitGrid grid (48000.0);

    // The path set by usePath stays in force after the call. Restoring it in a destructor covers
    // an early exit too, so later tests do not run on the last path tried here.
    struct BestPathAfterwards
    {
        ~BestPathAfterwards() { usePath (bestPath()); }
    } bestPathAfterwards;

    // The reference has to be filled before the loop below switches paths for the first time.
    std::vector<BiquadCoefficients> alone;

    for (const auto& r : requests)
        alone.push_back (matchedDesign (r.shape, r.f0, r.q, r.gainDb, grid));

    for (const auto path : compiledPaths)
    {
        // A path can be compiled in and still be refused by usePath; it is then skipped and does
        // not count as a failure.
        if (! usePath (path))
            continue;

        // matchedDesigns writes through a bare pointer, so the vector must already hold count
        // elements.
        std::vector<BiquadCoefficients> together (count);
        matchedDesigns (requests, count, grid, together.data());

        for (size_t k = 0; k < count; ++k)
        {
            const auto what = std::string (nameOf (path)) + " path, request " + std::to_string (k);
            expectSame (together[k], alone[k], what + ", together");
            expectSame (matchedDesign (requests[k].shape, requests[k].f0, requests[k].q, requests[k].gainDb, grid),
                        alone[k], what + ", alone");
        }
    }

    // Index 2 is the 0 dB bell in the table above; inserting a request before it means changing
    // this number.
    expectSame (alone[2], {}, "0 dB");
}

//==============================================================================
TEST (FilterDesign, EveryRateAndSettingGivesAStableFilter)
{
    struct Band
    {
        FilterShape shelf;
        double lo, hi;
    };

    const Band bands[] = {
        { FilterShape::lowShelf, 40.0, 600.0 },
        { FilterShape::bell, 200.0, 3000.0 },
        { FilterShape::bell, 400.0, 6000.0 },
        { FilterShape::highShelf, 900.0, 13000.0 },
    };

    // Nine settings spaced by equal ratios, with k = 0 giving lo and k = 8 giving hi; for 40 to
    // 600 Hz, k = 4 gives about 155 Hz. The divisor must stay 8.0, as integer division would give
    // lo for each k below 8.
    const auto grid = [] (double lo, double hi, int k) { return lo * std::pow (hi / lo, k / 8.0); };
    const auto input = noise (1024);

    for (const auto fs : { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        std::vector<std::pair<std::string, BiquadCoefficients>> designs;

        for (int k = 0; k <= 8; ++k)
        {
            // The top of the ranges lies above Nyquist at the low rates, 20 kHz against 11025 Hz
            // at a rate of 22.05 kHz, so held settings are among the designs tested.
            designs.emplace_back ("high-pass", highPassDesign (grid (25.0, 3150.0, k), fs));
            designs.emplace_back ("low-pass", lowPassDesign (grid (160.0, 20000.0, k), fs));

            for (const auto& band : bands)
                for (const auto shape : { band.shelf, FilterShape::bell })
                    for (const auto gainDb : { -15.0, -9.0, -3.0, -0.5, 0.5, 3.0, 9.0, 15.0 })
                    {
                        // Together with the two pass filters this makes 9 * (2 + 4 * 2 * 8) = 594
                        // designs per rate. The q follows from shape and gain, through the same
                        // eqBandQ as in the refinement test.
                        const auto f0 = grid (band.lo, band.hi, k);
                        const auto q = eqBandQ (shape, gainDb);
                        designs.emplace_back ("shape " + std::to_string ((int) shape) + " at " + std::to_string (f0)
                                                  + " Hz, " + std::to_string (gainDb) + " dB",
                                              matchedDesign (shape, f0, q, gainDb, fs));
                    }
        }

        for (const auto& [name, bq] : designs)
        {
            const auto what = name + ", rate " + std::to_string (fs);
            ASSERT_LT (poleRadius (bq), 1.0) << what;

            const auto svf = toSvf (bq);

            for (const auto v : { svf.a1, svf.a2, svf.a3, svf.m0, svf.m1, svf.m2 })
                ASSERT_TRUE (std::isfinite (v)) << what;

            // Each design starts from a fresh state, so the peak does not depend on the filter
            // before it. The limit of 20 is about 26 dB, well above the largest gain designed
            // here, 15 dB or a factor of 5.6.
            SvfState state;
            auto peak = 0.0;

            for (const auto x : input)
                peak = std::max (peak, std::abs (svfTick (svf, state, x)));

            ASSERT_LT (peak, 20.0) << what;
        }
    }
}
} // namespace
} // namespace tinrack
