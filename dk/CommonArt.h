#pragma once

#include "ArtSource.h"

namespace dk
{
// The library's own resource table, embedded with the library: the layout
// defaults (common.json), the glyph sheet description (charset.json) and the
// maker's badge ("logo"). Every editor's store starts with it.
const ArtSource& commonArt();

} // namespace dk
