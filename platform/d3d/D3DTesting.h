// Controls of the 3D service for tests and benchmarks.
#pragma once

#include <cstdint>

namespace platform::d3d {

// Turns the fast path for screen-aligned quads on (the default) or off, so that the general
// triangle path can be compared with it and measured alone.
void UseQuadFastPath(bool enabled);
// How many strips the fast path has drawn (or culled) since the program started.
std::int64_t QuadFastPathDraws();
// Turns the span kernels for the common draws on (the default) or off, so that the general
// pixel pipeline can be compared with them.
void UseSpanKernels(bool enabled);

}  // namespace platform::d3d
