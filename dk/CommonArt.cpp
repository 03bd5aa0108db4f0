/*
 * Fills one function-local table on the first call and returns that same object afterwards, so the
 * reference stays valid.
 */
#include "CommonArt.h"

#include "DkCommonArt.h"

namespace dk
{
const ArtSource& commonArt()
{
    static const ArtSource table { DkCommonArt::namedResourceList, DkCommonArt::namedResourceListSize,
                                   DkCommonArt::getNamedResource };
    return table;
}

} // namespace dk
