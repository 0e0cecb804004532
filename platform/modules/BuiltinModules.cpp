// The table of built-in modules: every service that the runtime loads by name at run time.
#include "platform/kernel/Module.h"

namespace platform {

std::span<const BuiltinModule> BuiltinModules() { return {}; }

}  // namespace platform
