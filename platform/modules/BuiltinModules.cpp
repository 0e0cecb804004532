// The table of built-in modules: every service that the runtime loads by name at run time.
#include "platform/ddraw/DDraw.h"
#include "platform/dinput/DirectInput.h"
#include "platform/dsound/DirectSound.h"
#include "platform/kernel/Module.h"
#include "platform/user/SessionNotification.h"

namespace platform {
namespace {

// Turns any function pointer into the common FARPROC type; the caller must cast it back to the
// exact type before calling.
template <class Function>
FARPROC EntryPoint(Function* function) {
  return reinterpret_cast<FARPROC>(function);
}

// GetProcAddress compares entry names case-sensitively, so these spellings must be matched
// exactly.
const BuiltinEntry kDirectDrawEntries[] = {{"DirectDrawCreateEx", EntryPoint(&DirectDrawCreateEx)}};
const BuiltinEntry kDirectInputEntries[] = {{"DirectInputCreateEx", EntryPoint(&DirectInputCreateEx)}};
const BuiltinEntry kDirectSoundEntries[] = {{"DirectSoundCreate", EntryPoint(&DirectSoundCreate)}};
const BuiltinEntry kSessionEntries[] = {
    {"WTSRegisterSessionNotification", EntryPoint(&WTSRegisterSessionNotification)},
    {"WTSUnRegisterSessionNotification", EntryPoint(&WTSUnRegisterSessionNotification)},
};

// The order sets each module's index and so its handle: the first gets kFirstModuleHandle, the
// next one step above; names are matched case-insensitively.
const BuiltinModule kModules[] = {
    {"DDRAW.DLL", kDirectDrawEntries},
    {"DINPUT.DLL", kDirectInputEntries},
    {"DSOUND.DLL", kDirectSoundEntries},
    {"Wtsapi32.dll", kSessionEntries},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const BuiltinModule> BuiltinModules() { return kModules; }

}  // namespace platform
