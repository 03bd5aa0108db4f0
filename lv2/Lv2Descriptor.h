#pragma once

#include <lv2/core/lv2.h>

namespace tinrack::lv2
{
// The plug-in's descriptor, as lv2_descriptor returns it: the entry points a
// host calls, for the tests that call them as a host does.
const LV2_Descriptor& pluginDescriptor();
} // namespace tinrack::lv2
