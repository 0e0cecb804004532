// Built-in modules: LoadLibraryA and GetProcAddress over the table of the services linked in.
#include "platform/kernel/Module.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <string>
#include <cctype>
#include <string_view>
#include <strings.h>

namespace {

// The classic image base stands for the program itself; built-in modules get handles far
// from it, one 64 KiB step apart, so that a handle is checked by arithmetic alone.
constexpr std::uintptr_t kProgramInstance = 0x00400000;
// Module index i gets handle kFirstModuleHandle + i * kModuleHandleStep; index 3 gives 0x10030000.
constexpr std::uintptr_t kFirstModuleHandle = 0x10000000;
constexpr std::uintptr_t kModuleHandleStep = 0x00010000;
// Table entries past this count are never found by name or handle.
constexpr std::size_t kMaxModules = 32;

std::mutex moduleLock;
// Per table index, successful LoadLibraryA calls minus FreeLibrary calls; a handle counts as
// loaded only while this is above zero.
std::array<int, kMaxModules> references{};
std::set<std::string> withdrawnModules;          // upper-cased module names
// The module part is upper-cased but the entry name keeps its case, matching GetProcAddress's
// case-sensitive comparison of entry names.
std::set<std::string> withdrawnEntries;          // "MODULE!entry"

std::string UpperCase(const char* text) {
  std::string result(text);
  // Each byte goes through unsigned char, so bytes above 127 reach toupper as non-negative values.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

// Index of a built-in module that is offered under this name, or -1.
int FindModule(const char* name) {
  if (!name) return -1;
  auto modules = platform::BuiltinModules();
  for (std::size_t i = 0; i < modules.size() && i < kMaxModules; ++i) {
    // The withdrawal check comes only after a name matches, using the caller's spelling
    // upper-cased.
    if (strcasecmp(modules[i].name, name) == 0)
      return withdrawnModules.count(UpperCase(name)) ? -1 : static_cast<int>(i);
  }
  return -1;
}

HMODULE HandleOfModule(int index) {
  return reinterpret_cast<HMODULE>(kFirstModuleHandle + static_cast<std::uintptr_t>(index) * kModuleHandleStep);
}

// Index of the loaded module a handle names, or -1.
int ModuleOfHandle(HMODULE module) {
  auto value = reinterpret_cast<std::uintptr_t>(module);
  // Rejects values below the base or between steps: 0x10018000 fails the modulo test.
  if (value < kFirstModuleHandle || (value - kFirstModuleHandle) % kModuleHandleStep != 0) return -1;
  std::uintptr_t index = (value - kFirstModuleHandle) / kModuleHandleStep;
  if (index >= kMaxModules || index >= platform::BuiltinModules().size()) return -1;
  return references[index] > 0 ? static_cast<int>(index) : -1;
}

}  // namespace

// Does not add a reference, and returns null for a module that is known but has no reference held.
HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return reinterpret_cast<HMODULE>(kProgramInstance);
  std::lock_guard guard(moduleLock);
  int index = FindModule(moduleName);
  return index >= 0 && references[index] > 0 ? HandleOfModule(index) : nullptr;
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  std::lock_guard guard(moduleLock);
  int index = FindModule(fileName);
  if (index < 0) return nullptr;
  references[index] += 1;
  return HandleOfModule(index);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (!procName) return nullptr;
  std::lock_guard guard(moduleLock);
  int index = ModuleOfHandle(module);
  if (index < 0) return nullptr;
  const platform::BuiltinModule& builtin = platform::BuiltinModules()[index];
  // The key uses the table's spelling of the module name, upper-cased, as WithdrawEntry builds it.
  if (withdrawnEntries.count(UpperCase(builtin.name) + "!" + procName)) return nullptr;
  for (const platform::BuiltinEntry& entry : builtin.entries)
    if (std::string_view(entry.name) == procName) return entry.address;
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard guard(moduleLock);
  int index = ModuleOfHandle(module);
  if (index < 0) return FALSE;
  // ModuleOfHandle has already required a count above zero, so this never goes below zero.
  references[index] -= 1;
  return TRUE;
}

namespace platform {

void WithdrawModule(const char* moduleName) {
  std::lock_guard guard(moduleLock);
  withdrawnModules.insert(UpperCase(moduleName));
}

void WithdrawEntry(const char* moduleName, const char* procName) {
  std::lock_guard guard(moduleLock);
  withdrawnEntries.insert(UpperCase(moduleName) + "!" + procName);
}

void RestoreModules() {
  std::lock_guard guard(moduleLock);
  withdrawnModules.clear();
  withdrawnEntries.clear();
}

// Ignores withdrawals, so a withdrawn module still reports the references it holds.
int ModuleReferences(const char* moduleName) {
  std::lock_guard guard(moduleLock);
  auto modules = BuiltinModules();
  for (std::size_t i = 0; i < modules.size() && i < kMaxModules; ++i)
    if (strcasecmp(modules[i].name, moduleName) == 0) return references[i];
  return 0;
}

}  // namespace platform
