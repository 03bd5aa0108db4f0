/*
 * Converts between fader position and decibels, with separate branches above and below unity.
 */
#include "FaderLaw.h"

#include <algorithm>
#include <cmath>

namespace tinrack
{
double faderPositionToDb (double position) noexcept
{
    if (position >= faderUnityPosition)
        return (position - faderUnityPosition) * faderMaxBoostDb * 4.0;

    // The negated test also sends NaN to silence and keeps zero from the logarithm.
    if (! (position > 0.0))
        return faderSilenceDb;

    // Position 0.075 gives -60 dB.
    const auto db = 60.0 * std::log10 (position / faderUnityPosition);
    return db < faderFloorDb ? faderSilenceDb : db;
}

float faderDbToPosition (float db) noexcept
{
    if (db >= 0.0f)
        return (float) faderUnityPosition + std::min (db, (float) faderMaxBoostDb) * 0.25f / (float) faderMaxBoostDb;

    return (float) faderUnityPosition * std::pow (10.0f, db / 60.0f);
}
} // namespace tinrack
