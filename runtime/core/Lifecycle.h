// What the program entry needs around the runtime libraries: its instance handle, MainHeap,
// and the end of the process.
#pragma once

#include "platform/kernel/Module.h"
#include "platform/kernel/Process.h"
#include "runtime/core/Chain.h"
#include "runtime/core/Heaps.h"
