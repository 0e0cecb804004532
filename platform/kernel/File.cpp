// Files: CreateFileA with Windows' sharing rules, reading, writing, sizes, closing handles,
// attributes, and the C library's fopen under Windows-style paths.
#include "platform/kernel/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/kernel/FileObjects.h"

using platform::kernel::AnyOpenFile;
using platform::kernel::KernelObjectOf;
using platform::kernel::LockKernelObjects;
using platform::kernel::OpenFile;

namespace {

constexpr DWORD kDataAccess = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareModes = FILE_SHARE_READ | FILE_SHARE_WRITE;
// read() and write() move at most this much at a time on some hosts; larger counts loop.
constexpr DWORD kMaxTransfer = 1u << 30;

// The host path of one file or folder. Wildcards name no single object; only a search takes them.
std::string ObjectPathOf(const char* path) {
  if (!path || platform::kernel::HasWildcard(path)) return {};
  return platform::HostPathOf(path);
}

// Windows' rule for two opens of one file: each must share the access the other has. An open
// that asks neither to read nor to write (attributes only) takes no part.
bool SharingAgrees(const OpenFile& a, const OpenFile& b) {
  if (!(a.access & kDataAccess) || !(b.access & kDataAccess)) return true;
  auto shares = [](const OpenFile& holder, DWORD access) {
    return (!(access & GENERIC_READ) || (holder.share & FILE_SHARE_READ)) &&
           (!(access & GENERIC_WRITE) || (holder.share & FILE_SHARE_WRITE));
  };
  return shares(a, b.access) && shares(b, a.access);
}

// The open(2) flags that carry out a creation disposition; -1 for an unknown one.
int CreationFlagsOf(DWORD disposition) {
  switch (disposition) {
    case CREATE_NEW: return O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return O_CREAT;
    case OPEN_EXISTING: return 0;
    case OPEN_ALWAYS: return O_CREAT;
    case TRUNCATE_EXISTING: return 0;
    default: return -1;
  }
}

// Moves up to `count` bytes with read() or write(), looping over short transfers; stops early
// only at the end of the file. False on an error, with `done` saying how far it got.
template <typename Transfer>
bool TransferAll(DWORD count, DWORD& done, Transfer transfer) {
  done = 0;
  while (done < count) {
    ssize_t moved = transfer(done, std::min(count - done, kMaxTransfer));
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) return false;
    if (moved == 0) break;
    done += static_cast<DWORD>(moved);
  }
  return true;
}

}  // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES* /*security*/,
                   DWORD creationDisposition, DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
  std::string host = ObjectPathOf(fileName);
  int creation = CreationFlagsOf(creationDisposition);
  if (host.empty() || creation < 0) return INVALID_HANDLE_VALUE;
  bool truncates = creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
  if (creationDisposition == TRUNCATE_EXISTING && !(desiredAccess & GENERIC_WRITE)) return INVALID_HANDLE_VALUE;

  // CREATE_ALWAYS truncates even for a reader, so the descriptor may need writing when the handle does not.
  bool writes = (desiredAccess & GENERIC_WRITE) || truncates;
  int accessFlags = !writes ? O_RDONLY : (desiredAccess & GENERIC_READ) ? O_RDWR : O_WRONLY;
  // Folders and devices are refused before open(), which would wait on a FIFO; a file nobody
  // may write is refused to writers even when the host would let this user write it.
  struct stat before {};
  if (::stat(host.c_str(), &before) == 0 &&
      (!S_ISREG(before.st_mode) || (writes && platform::kernel::AttributesOf(before) == FILE_ATTRIBUTE_READONLY)))
    return INVALID_HANDLE_VALUE;

  auto lock = LockKernelObjects();
  // Opened without O_TRUNC: an open that the sharing rules refuse must leave the file as it was.
  int descriptor = ::open(host.c_str(), accessFlags | creation | O_CLOEXEC | O_NOCTTY, 0666);
  if (descriptor < 0) return INVALID_HANDLE_VALUE;
  OpenFile file{descriptor, desiredAccess & kDataAccess, shareMode & kShareModes, 0, 0};
  struct stat info {};
  bool ok = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
  file.device = info.st_dev;
  file.inode = info.st_ino;
  ok = ok && !AnyOpenFile([&](const OpenFile& other) {
    return other.device == file.device && other.inode == file.inode && !SharingAgrees(other, file);
  });
  ok = ok && (!truncates || ::ftruncate(descriptor, 0) == 0);
  HANDLE handle = ok ? platform::kernel::AddKernelObject(file) : INVALID_HANDLE_VALUE;
  if (handle == INVALID_HANDLE_VALUE) ::close(descriptor);
  return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped) {
  if (bytesRead) *bytesRead = 0;
  if (overlapped || (!buffer && bytesToRead > 0)) return FALSE;
  auto lock = LockKernelObjects();
  const OpenFile* open = KernelObjectOf<OpenFile>(file);
  if (!open || !(open->access & GENERIC_READ)) return FALSE;
  DWORD done = 0;
  bool ok = TransferAll(bytesToRead, done, [&](DWORD offset, DWORD count) {
    return ::read(open->descriptor, static_cast<char*>(buffer) + offset, count);
  });
  if (bytesRead) *bytesRead = done;
  return ok ? TRUE : FALSE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  if (overlapped || (!buffer && bytesToWrite > 0)) return FALSE;
  auto lock = LockKernelObjects();
  const OpenFile* open = KernelObjectOf<OpenFile>(file);
  if (!open || !(open->access & GENERIC_WRITE)) return FALSE;
  DWORD done = 0;
  bool ok = TransferAll(bytesToWrite, done, [&](DWORD offset, DWORD count) {
    return ::write(open->descriptor, static_cast<const char*>(buffer) + offset, count);
  });
  if (bytesWritten) *bytesWritten = done;
  // write() answers 0 only when it cannot go on (a full disk); the bytes not written are an error.
  return ok && done == bytesToWrite ? TRUE : FALSE;
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  auto lock = LockKernelObjects();
  const OpenFile* open = KernelObjectOf<OpenFile>(file);
  struct stat info {};
  if (!open || ::fstat(open->descriptor, &info) != 0) return INVALID_FILE_SIZE;
  auto size = static_cast<std::uint64_t>(info.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  return static_cast<DWORD>(size);
}

BOOL CloseHandle(HANDLE object) {
  auto lock = LockKernelObjects();
  std::optional<platform::kernel::KernelObject> closed = platform::kernel::RemoveKernelObject(object);
  if (!closed) return FALSE;
  if (const auto* file = std::get_if<OpenFile>(&*closed)) ::close(file->descriptor);
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
  std::string host = ObjectPathOf(fileName);
  struct stat info {};
  if (host.empty() || ::stat(host.c_str(), &info) != 0) return INVALID_FILE_ATTRIBUTES;
  return platform::kernel::AttributesOf(info);
}

namespace crt {

std::FILE* fopen(const char* path, const char* mode) {
  std::string host = ObjectPathOf(path);
  if (host.empty() || !mode) return nullptr;
  // The Windows C library opens no folder; the host's would, for reading.
  struct stat info {};
  if (::stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
  return std::fopen(host.c_str(), mode);
}

}  // namespace crt
