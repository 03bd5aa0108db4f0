#pragma once

#include "FilterDesign.h"
#include "Ramps.h"
#include "RememberedResult.h"
#include "StripSettings.h"

#include <array>

namespace tinrack
{
// The shape of EQ band `band` (0 to 3, low to high): the outer two are a low
// and a high shelf unless switched to bells, the inner two are always bells.
FilterShape eqBandShape (int band, bool switchedToBell) noexcept;

// Whether the settings switch band `band` to a bell; only the outer two have a switch.
bool eqBandSwitchedToBell (const StripSettings& settings, int band) noexcept;

// The quality an EQ band is designed with: a bell's narrows with its gain
// (EqSection::bellQ), a shelf's is Butterworth's.
double eqBandQ (FilterShape shape, double gainDb) noexcept;

// The four-band equaliser, bands in series: a low shelf, two bells and a high
// shelf, the outer two switchable to bells. Gains of +-15 dB; the bells narrow
// as their gain grows; a cut is the exact inverse of the boost of the same
// size. Every band is a state-variable filter from a matched design refined
// towards its analog prototype, so the bands keep their shape near the top of
// the spectrum. Frequencies glide in the logarithmic domain and gains in dB
// over about 40 ms, redesigned every 32 samples; a shelf/bell change
// crossfades between two coefficient sets over 20 ms. A band at exactly 0 dB
// costs nothing, and the section is out of the path while all four are.
class EqSection
{
public:
    EqSection() noexcept;

    void prepare (double sampleRate) noexcept;
    void applySettings (const StripSettings& settings, bool force) noexcept;
    void settle() noexcept;
    void run (double* left, double* right, int numSamples, int phase) noexcept;
    bool isActive() const noexcept { return fade.isActive(); }

    static constexpr int numBands = 4;

    struct EqBand
    {
        LinearRamp logFrequency; // ln Hz
        RememberedResult logOfFrequency;
        LinearRamp gainDb;
        std::array<FilterShape, 2> shapes { FilterShape::bell, FilterShape::bell };
        bool switchable = false;
        int currentSet = 1;
        int previousSet = 1;
        double setCrossfade = 1.0; // weight of the current set against the previous one
        std::array<SvfCoefficients, 2> sets {};
        std::array<std::array<SvfState, 2>, 2> states {}; // [set][left, right]

        // What each set's coefficients were made for, so that an unchanged
        // band is not designed again.
        struct Design
        {
            double logFrequency = 0.0, gainDb = 0.0, sampleRate = 0.0;
        };
        std::array<Design, 2> designedFor {};

        void clear() noexcept;
    };

    const EqBand& band (int index) const noexcept { return bands[(size_t) index]; }

    // The bells' quality: broad near 0 dB (0.4), narrower as the gain grows (2.0 at +-15 dB).
    static double bellQ (double gainDb) noexcept;

private:
    // The band designs that one control tick or settings change asks for,
    // made together (matchedDesigns) so that their steps run side by side.
    struct DesignBatch
    {
        static constexpr size_t maxCount = 2 * numBands; // both sets of every band during a crossfade

        std::array<MatchedDesignRequest, maxCount> requests;
        std::array<SvfCoefficients*, maxCount> destinations;
        size_t count = 0;

        void add (const MatchedDesignRequest& request, SvfCoefficients& into) noexcept;
        void design (const FitGrid& grid) noexcept;
    };

    void bandDesign (EqBand& band, int set, DesignBatch& batch) noexcept;
    void designSetsInUse (EqBand& band, DesignBatch& batch) noexcept;
    void controlTick() noexcept;
    void processSpan (double* left, double* right, int count) noexcept;
    template <typename Path>
    void processSpanOn (double* left, double* right, int count) noexcept;

    double sampleRate = 48000.0;
    FitGrid fitGrid { sampleRate };
    int rampTicks = 60;
    SectionFade fade;
    double setCrossfadeStep = 1.0 / 960.0;
    std::array<EqBand, numBands> bands {};
};
} // namespace tinrack
