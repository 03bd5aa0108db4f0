#pragma once

#include "dk/StandInProcessor.h"

namespace preview
{
// A processor that only holds the four parameters the preview's knobs turn.
class PreviewProcessor : public dk::StandInProcessor
{
public:
    PreviewProcessor();
};

} // namespace preview
