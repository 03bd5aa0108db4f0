#pragma once

#include "dk/EditorBase.h"
#include "dk/ProductIdentity.h"

namespace tinrack
{
// The face's embedded picture layers and layout.
const dk::ArtSource& faceArt();

// Who the face says it is: the product, its version and its maker.
dk::ProductIdentity productIdentity();

} // namespace tinrack
