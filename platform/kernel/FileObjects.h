// What the kernel's file services share among their sources (private to platform/kernel):
// path syntax, attributes from a host stat, and the table of open files and searches.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/kernel/File.h"

namespace platform::kernel {

constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "C:", "d:"...: a drive letter (ASCII only) and its colon at the start of the path.
constexpr bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

constexpr bool HasWildcard(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

// The attributes a Windows disk would show for this host entry. READONLY stands for a file
// nobody may write, so the answer does not depend on who runs the program (root writes anything).
inline DWORD AttributesOf(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (info.st_mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

// A file opened by CreateFileA. Sharing compares files by device and inode, so two spellings
// of one file (mixed separators, a mapped drive) still meet.
struct OpenFile {
  int descriptor = -1;
  DWORD access = 0;  // GENERIC_READ and/or GENERIC_WRITE
  DWORD share = 0;   // FILE_SHARE_READ and/or FILE_SHARE_WRITE
  dev_t device = 0;
  ino_t inode = 0;
};

// A search started by FindFirstFileA: every match, taken at once, and the next one to hand out.
struct Search {
  std::vector<WIN32_FIND_DATAA> matches;
  std::size_t next = 0;
};

using KernelObject = std::variant<OpenFile, Search>;

// The table's lock. Every function below expects its caller to hold it, so that a check and
// the change it allows (a sharing test and the new open) happen as one step.
std::unique_lock<std::mutex> LockKernelObjects();

// Enters an object and returns its handle; INVALID_HANDLE_VALUE when the table is full.
HANDLE AddKernelObject(KernelObject object);
// The object a handle names, or null for a closed, stale or invented handle. Never reads
// through the handle: it is decoded into a slot number and a generation and compared.
KernelObject* KernelObjectOf(HANDLE handle);
// Takes an object out of the table; its handle and every copy of it stop naming anything.
std::optional<KernelObject> RemoveKernelObject(HANDLE handle);
// True when some open file satisfies the test.
bool AnyOpenFile(const std::function<bool(const OpenFile&)>& test);

template <typename Kind>
Kind* KernelObjectOf(HANDLE handle) {
  KernelObject* object = KernelObjectOf(handle);
  return object ? std::get_if<Kind>(object) : nullptr;
}

}  // namespace platform::kernel
