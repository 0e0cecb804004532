// Files under Windows-style paths: "\" and "/" separate, "C:" is the root of the file system,
// other drive letters exist only when mapped, and "\\server\share" paths do not exist here.
#pragma once

#include <cstdio>
#include <string>

#include "platform/kernel/Types.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_FIXED = 3;

constexpr DWORD MAX_PATH = 260;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];
};

// Opens or creates a file. Two handles on one file must agree on sharing: an open that
// asks for access another open handle does not share fails, as does one that would deny
// access another handle already has. INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES* security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped);
// Low 32 bits of the size, the high ones through sizeHigh; INVALID_FILE_SIZE for a bad handle.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
// Closes a file or search handle; FALSE for a handle that names neither.
BOOL CloseHandle(HANDLE object);

// Starts a search; "*" and "?" may stand in the last component. The matches of a folder
// come in byte order of their names, "." and ".." first as on a real disk.
HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* findData);
BOOL FindClose(HANDLE search);

DWORD GetFileAttributesA(LPCSTR fileName);
// The type of the drive whose root is given ("C:\"); DRIVE_NO_ROOT_DIR for none.
UINT GetDriveTypeA(LPCSTR rootPathName);

namespace crt {
// The C library's fopen, taking a Windows-style path.
std::FILE* fopen(const char* path, const char* mode);
}  // namespace crt

namespace platform {

// The POSIX path a Windows-style path stands for; empty when it names nothing here
// (an unmapped drive letter, a network path).
std::string HostPathOf(const char* path);
// Makes a drive letter other than C stand for a host folder (an empty folder unmaps it).
void MapDrive(char letter, const std::string& hostFolder);

}  // namespace platform
