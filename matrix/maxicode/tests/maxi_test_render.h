// Test-only picture of a MaxiCode module map: point-up hexagons (pitch 10, row pitch 9, odd rows
// shifted by 5) around a bullseye, the geometry a printed symbol has. Lets a decoder read the
// encoder's output before any painter exists.
#pragma once
#include "raster.h"

Raster MaxiTestRaster(const unsigned short* map);
