/*
 * Wraps the embedded resource list, its size and its lookup function in one shared source object.
 */
#include "FaceArt.h"

#include "TinrackArt.h"

namespace tinrack
{
const dk::ArtSource& faceArt()
{
    static const dk::ArtSource source { TinrackArt::namedResourceList, TinrackArt::namedResourceListSize,
                                        TinrackArt::getNamedResource };
    return source;
}

} // namespace tinrack
