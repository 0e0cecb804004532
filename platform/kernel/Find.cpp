// Searches: FindFirstFileA, FindNextFileA and FindClose over a folder of the host, with "*"
// and "?" in the last component of the path.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kernel/File.h"
#include "platform/kernel/FileObjects.h"

using platform::kernel::HasWildcard;
using platform::kernel::LockKernelObjects;
using platform::kernel::Search;

namespace {

// Plain "*" (any run, empty included) and "?" (exactly one byte) matching, case-sensitive as
// the host's names are. Backtracks only to the last "*", so a long pattern costs no more than
// its length times the name's.
bool MatchesWildcards(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, starMatched = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starMatched = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++starMatched;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Windows lets a trailing ".*" match no extension at all: "*.*" lists every name, "Readme.*"
// finds "Readme".
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  if (MatchesWildcards(pattern, name)) return true;
  return pattern.ends_with(".*") && MatchesWildcards(pattern.substr(0, pattern.size() - 2), name);
}

// True when the pattern lists the root of a drive ("C:\*", "D:*", "\*"): a real disk has no
// "." or ".." there.
bool ListsDriveRoot(std::string_view pattern) {
  bool drive = platform::kernel::HasDriveLetter(pattern);
  if (drive) pattern.remove_prefix(2);
  std::size_t last = pattern.find_last_of("\\/");
  if (last == std::string_view::npos) return drive;
  return pattern.find_first_not_of("\\/") > last;
}

// 100-nanosecond steps since 1601, the origin of Windows file times.
FILETIME FileTimeOf(const timespec& time) {
  constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
  std::int64_t ticks = (std::int64_t{time.tv_sec} + kSecondsFrom1601To1970) * 10'000'000 + time.tv_nsec / 100;
  auto value = static_cast<std::uint64_t>(std::max<std::int64_t>(ticks, 0));
  return {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// The find data of one host entry under the name the search shows; false when the entry is
// gone (or is a link to nothing, which is then described by itself).
bool Describe(const std::string& hostPath, std::string_view name, WIN32_FIND_DATAA& data) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0 && ::lstat(hostPath.c_str(), &info) != 0) return false;
  data = {};
  data.dwFileAttributes = platform::kernel::AttributesOf(info);
  auto size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  data.ftCreationTime = FileTimeOf(info.st_ctim);
  data.ftLastAccessTime = FileTimeOf(info.st_atim);
  data.ftLastWriteTime = FileTimeOf(info.st_mtim);
  std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
  std::memcpy(data.cFileName, name.data(), length);
  data.cFileName[length] = '\0';
  return true;
}

// The matches of a pattern in a host folder: "." and ".." first when the pattern takes them
// (as a real disk lists them), then the other names in byte order.
std::vector<WIN32_FIND_DATAA> ListFolder(const std::string& folder, std::string_view pattern, bool withDots) {
  std::vector<WIN32_FIND_DATAA> matches;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return matches;
  std::string prefix = folder.ends_with('/') ? folder : folder + '/';
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) {
    std::string_view name = entry->d_name;
    if (name != "." && name != ".." && MatchesPattern(pattern, name)) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  if (withDots) {
    std::size_t front = 0;
    for (const char* dots : {".", ".."})
      if (MatchesPattern(pattern, dots)) names.insert(names.begin() + static_cast<std::ptrdiff_t>(front++), dots);
  }
  for (const std::string& name : names) {
    WIN32_FIND_DATAA data;
    if (Describe(prefix + name, name, data)) matches.push_back(data);
  }
  return matches;
}

std::vector<WIN32_FIND_DATAA> FindMatches(const char* pattern) {
  std::string host = platform::HostPathOf(pattern);
  if (host.empty()) return {};
  std::size_t slash = host.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
  std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
  // An empty last component is a root or a trailing separator, which names no entry to find.
  if (name.empty() || HasWildcard(folder)) return {};
  if (!HasWildcard(name)) {
    WIN32_FIND_DATAA data;
    if (!Describe(host, name, data)) return {};
    return {data};
  }
  return ListFolder(folder, name, !ListsDriveRoot(pattern));
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData) {
  if (!fileName || !findData) return INVALID_HANDLE_VALUE;
  Search search{FindMatches(fileName), 1};
  if (search.matches.empty()) return INVALID_HANDLE_VALUE;
  *findData = search.matches.front();
  auto lock = LockKernelObjects();
  return platform::kernel::AddKernelObject(std::move(search));
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* findData) {
  if (!findData) return FALSE;
  auto lock = LockKernelObjects();
  Search* found = platform::kernel::KernelObjectOf<Search>(search);
  if (!found || found->next >= found->matches.size()) return FALSE;
  *findData = found->matches[found->next++];
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  auto lock = LockKernelObjects();
  if (!platform::kernel::KernelObjectOf<Search>(search)) return FALSE;
  platform::kernel::RemoveKernelObject(search);
  return TRUE;
}
