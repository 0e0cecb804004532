// Windows-style paths on the host: the drive table, the mapping of a path to a POSIX one,
// and the drive types.
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/File.h"
#include "platform/kernel/FileObjects.h"

using platform::kernel::HasDriveLetter;
using platform::kernel::IsSeparator;

namespace {

constexpr int kDriveC = 'C' - 'A';

// Host folders of the mapped drive letters, without trailing "/" (so the host's root is "").
// C has no entry: it is always the host's root.
std::mutex driveLock;
std::array<std::optional<std::string>, 26> driveFolders;

int DriveIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

// The host folder a drive's root stands for, without its trailing "/"; none when the drive
// does not exist.
std::optional<std::string> DriveFolder(char letter) {
  int index = DriveIndex(letter);
  if (index < 0) return std::nullopt;
  if (index == kDriveC) return std::string();
  std::lock_guard guard(driveLock);
  return driveFolders[static_cast<std::size_t>(index)];
}

}  // namespace

namespace platform {

std::string HostPathOf(const char* path) {
  if (!path) return {};
  std::string_view rest = path;
  // "\\server\share": there is no network here.
  if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) return {};

  std::string result;
  if (HasDriveLetter(rest)) {
    std::optional<std::string> folder = DriveFolder(rest[0]);
    if (!folder) return {};
    // No drive keeps a working folder of its own, so "C:foo" starts at the drive's root too.
    result = *folder + '/';
    rest.remove_prefix(2);
  } else if (!rest.empty() && IsSeparator(rest[0])) {
    // The root of the current drive, which is C: the working folder is always under "/".
    result = "/";
  }
  // A run of separators of either kind is one "/".
  result.reserve(result.size() + rest.size());
  for (char c : rest) {
    if (!IsSeparator(c)) result += c;
    else if (!result.empty() && result.back() != '/') result += '/';
  }
  return result;
}

void MapDrive(char letter, const std::string& hostFolder) {
  int index = DriveIndex(letter);
  if (index < 0 || index == kDriveC) return;
  std::lock_guard guard(driveLock);
  std::optional<std::string>& folder = driveFolders[static_cast<std::size_t>(index)];
  if (hostFolder.empty()) {
    folder.reset();
    return;
  }
  std::size_t end = hostFolder.find_last_not_of('/');
  folder = end == std::string::npos ? std::string() : hostFolder.substr(0, end + 1);
}

}  // namespace platform

UINT GetDriveTypeA(LPCSTR rootPathName) {
  // A null root asks about the current drive, which is C.
  if (!rootPathName) return DRIVE_FIXED;
  std::string_view root = rootPathName;
  if (!HasDriveLetter(root)) return DRIVE_NO_ROOT_DIR;
  std::string_view after = root.substr(2);
  if (after.size() > 1 || (after.size() == 1 && !IsSeparator(after[0]))) return DRIVE_NO_ROOT_DIR;
  return DriveFolder(root[0]) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}
