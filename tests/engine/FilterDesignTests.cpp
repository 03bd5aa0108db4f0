#include "processing/FilterDesign.h"

#include <gtest/gtest.h>
