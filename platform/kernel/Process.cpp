// Ending the process: the backend is shut down first so that no audio thread outlives it.
#include "platform/kernel/Process.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/Backend.h"

void ExitProcess(UINT exitCode) {
  platform::HostBackend().Shutdown();
  std::fflush(nullptr);
  std::exit(static_cast<int>(exitCode));
}
