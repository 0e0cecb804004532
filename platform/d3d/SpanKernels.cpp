// Choosing the span kernels: the widest instruction set the machine has, or the ones a test asks
// for.
#include "platform/d3d/SpanKernels.h"

#include "platform/d3d/D3DTesting.h"
#include "platform/d3d/SpanSteps.h"

namespace platform::d3d {
namespace {

SpanKernelSet kernelSet = SpanKernelSet::Widest;

bool MachineHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

}  // namespace

SpanKernel KernelFor(const SpanRecipe& recipe) {
  switch (kernelSet) {
    case SpanKernelSet::None:
      return nullptr;
    case SpanKernelSet::Sse2:
      return Sse2KernelFor(recipe);
    case SpanKernelSet::Widest:
      break;
  }
  const SpanKernel wide = MachineHasAvx2() ? Avx2KernelFor(recipe) : nullptr;
  return wide ? wide : Sse2KernelFor(recipe);
}

void UseSpanKernels(SpanKernelSet set) { kernelSet = set; }

}  // namespace platform::d3d
