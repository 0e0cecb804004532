// Modules: the program's own instance handle and the built-in modules that stand in for
// the system libraries the runtime loads at run time ("DDRAW.DLL", "DINPUT.DLL", ...).
#pragma once

#include <span>

#include "platform/kernel/Types.h"

// The program's instance handle for a null name; null for any other name.
HMODULE GetModuleHandleA(LPCSTR moduleName);
// Loads a built-in module by name (case-insensitive); null when there is none by that name.
// Each successful load counts a reference.
HMODULE LoadLibraryA(LPCSTR fileName);
// The entry point of that name in a loaded module, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// Drops one reference; FALSE for a handle that names no loaded module.
BOOL FreeLibrary(HMODULE module);

namespace platform {

struct BuiltinEntry {
  const char* name;
  FARPROC address;
};

struct BuiltinModule {
  const char* name;
  std::span<const BuiltinEntry> entries;
};

// The table of every built-in module, defined once where all services are linked together.
std::span<const BuiltinModule> BuiltinModules();

// Test hooks: make a module, or one entry point of it, unavailable, to exercise failure paths.
void WithdrawModule(const char* moduleName);
void WithdrawEntry(const char* moduleName, const char* procName);
// Makes every module and entry point available again.
void RestoreModules();
// References currently held on a module by LoadLibraryA, by name (0 when not loaded).
int ModuleReferences(const char* moduleName);

}  // namespace platform
