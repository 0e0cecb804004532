// Controls of the 3D service for tests and benchmarks.
#pragma once

#include <cstdint>

namespace platform::d3d {

// Turns the fast path for screen-aligned quads on (the default) or off, so that the general
// triangle path can be compared with it and measured alone.
void UseQuadFastPath(bool enabled);
// How many strips the fast path has drawn (or culled) since the program started.
std::int64_t QuadFastPathDraws();
// Which span kernels draw the common spans: none (the general pixel pipeline draws them), the
// SSE2 ones, or those of the widest instruction set the machine has (the default); so that each
// can be compared with the general pipeline.
enum class SpanKernelSet { None, Sse2, Widest };
void UseSpanKernels(SpanKernelSet set);

}  // namespace platform::d3d
