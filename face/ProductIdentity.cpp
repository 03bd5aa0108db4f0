/*
 * Bundles the ProductInfo constants into the identity the editor hands its base.
 */
#include "FaceArt.h"

#include "ProductInfo.h"

namespace tinrack
{
dk::ProductIdentity productIdentity()
{
    return { ProductInfo::name, ProductInfo::version, ProductInfo::maker, ProductInfo::makerWebsite };
}

} // namespace tinrack
