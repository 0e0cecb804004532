// Modules: the program's instance, names and handles that name no module, and for every
// built-in module linked in, loading, entry points, reference counts and withdrawal.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "platform/kernel/Module.h"

namespace {

// Turns a bare number into a module handle that has nothing behind it.
HMODULE Invented(std::uintptr_t value) { return reinterpret_cast<HMODULE>(value); }

class ModuleTest : public ::testing::Test {
 protected:
  // Restores every withdrawn module and entry point after each test, so a withdrawal made in one
  // test cannot affect the next.
  void TearDown() override { platform::RestoreModules(); }
};

TEST_F(ModuleTest, TheProgramsInstanceIsStable) {
  HMODULE instance = GetModuleHandleA(nullptr);
  EXPECT_NE(instance, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), instance);
  // It is no loaded module: it cannot be freed and has no entry points here.
  EXPECT_EQ(FreeLibrary(instance), FALSE);
  // The instance answers no entry point, even for a name a built-in module may export, and the
  // failed free above leaves it unchanged.
  EXPECT_EQ(GetProcAddress(instance, "DirectDrawCreateEx"), nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), instance);
}

TEST_F(ModuleTest, UnknownNamesNameNoModule) {
  // The names cover an unknown module, a name without an extension, an empty name, a full path and
  // a 10,000-character name. Each must resolve to nothing and report zero references.
  const std::string names[] = {"NOSUCH.DLL", "nosuch", "", "C:\\Windows\\System32\\NOSUCH.DLL",
                               std::string(10'000, 'M')};
  for (const std::string& name : names) {
    EXPECT_EQ(LoadLibraryA(name.c_str()), nullptr) << name;
    EXPECT_EQ(GetModuleHandleA(name.c_str()), nullptr) << name;
    EXPECT_EQ(platform::ModuleReferences(name.c_str()), 0) << name;
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST_F(ModuleTest, HandlesThatNameNoLoadedModuleAreRefused) {
  int local = 0;
  const HMODULE bad[] = {nullptr, Invented(1), Invented(0x10000000), Invented(0x10000001), Invented(0x10010000),
                         Invented(0x10200000), Invented(~std::uintptr_t{0}), reinterpret_cast<HMODULE>(&local)};
  for (HMODULE module : bad) {
    EXPECT_EQ(GetProcAddress(module, "DirectDrawCreateEx"), nullptr) << module;
    EXPECT_EQ(FreeLibrary(module), FALSE) << module;
  }
}

TEST_F(ModuleTest, WithdrawingUnknownNamesChangesNothing) {
  platform::WithdrawModule("NOSUCH.DLL");
  platform::WithdrawEntry("NOSUCH.DLL", "Nothing");
  EXPECT_EQ(LoadLibraryA("NOSUCH.DLL"), nullptr);
  platform::RestoreModules();
  EXPECT_EQ(LoadLibraryA("NOSUCH.DLL"), nullptr);
  EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

std::string LowerCase(const char* text) {
  std::string result(text);
  // Each char is converted to unsigned char before std::tolower, because passing a negative char
  // value to it is undefined.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Runs over the production table, so it covers every module as soon as one is linked in.
TEST_F(ModuleTest, EveryBuiltinModuleLoadsCountsAndWithdraws) {
  if (platform::BuiltinModules().empty()) GTEST_SKIP() << "no built-in modules are linked in yet";
  for (const platform::BuiltinModule& module : platform::BuiltinModules()) {
    SCOPED_TRACE(module.name);
    // Asserts that nothing holds the module yet, so the reference counts checked below start from
    // zero.
    ASSERT_EQ(platform::ModuleReferences(module.name), 0);
    EXPECT_EQ(GetModuleHandleA(module.name), nullptr);

    HMODULE handle = LoadLibraryA(module.name);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle, GetModuleHandleA(nullptr));
    EXPECT_EQ(LoadLibraryA(LowerCase(module.name).c_str()), handle);  // names ignore case
    // Two loads, one of them spelled in lowercase, return the same handle and leave two
    // references.
    EXPECT_EQ(platform::ModuleReferences(module.name), 2);
    EXPECT_EQ(GetModuleHandleA(module.name), handle);

    for (const platform::BuiltinEntry& entry : module.entries) {
      EXPECT_EQ(GetProcAddress(handle, entry.name), entry.address) << entry.name;
      // Withdrawing an entry point hides it even from a handle that is already loaded, and
      // RestoreModules brings it back at its original address.
      platform::WithdrawEntry(module.name, entry.name);
      EXPECT_EQ(GetProcAddress(handle, entry.name), nullptr) << entry.name;
      platform::RestoreModules();
      EXPECT_EQ(GetProcAddress(handle, entry.name), entry.address) << entry.name;
    }
    EXPECT_EQ(GetProcAddress(handle, "NoSuchEntryPoint"), nullptr);
    EXPECT_EQ(GetProcAddress(handle, nullptr), nullptr);

    EXPECT_EQ(FreeLibrary(handle), TRUE);
    EXPECT_EQ(platform::ModuleReferences(module.name), 1);
    EXPECT_EQ(FreeLibrary(handle), TRUE);
    EXPECT_EQ(platform::ModuleReferences(module.name), 0);
    // The third free finds no references left and fails. After that the name no longer resolves,
    // and the old handle answers no entry point.
    EXPECT_EQ(FreeLibrary(handle), FALSE);
    EXPECT_EQ(GetModuleHandleA(module.name), nullptr);
    EXPECT_EQ(GetProcAddress(handle, "NoSuchEntryPoint"), nullptr);

    // A withdrawn module cannot be loaded and gains no references. After RestoreModules it loads
    // again, and the final free drops its count back to zero.
    platform::WithdrawModule(module.name);
    EXPECT_EQ(LoadLibraryA(module.name), nullptr);
    EXPECT_EQ(platform::ModuleReferences(module.name), 0);
    platform::RestoreModules();
    handle = LoadLibraryA(module.name);
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(FreeLibrary(handle), TRUE);
  }
}

}  // namespace
