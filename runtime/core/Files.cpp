// File objects with a write buffer, and the size probe.
#include "runtime/core/Files.h"

#include <cstring>
#include <string>

#include "runtime/core/Heaps.h"
#include "runtime/core/ObjectTable.h"

namespace {

// Made by StartFiles; every other function here reads it.
ObjectTable* fileTable = nullptr;

constexpr std::size_t kProbePathLimit = 260;

// Writes straight to the file; the bytes written, 0 on failure.
std::int32_t WriteDirect(HANDLE file, const void* data, std::int32_t length) {
  DWORD written = 0;
  if (length <= 0 || !WriteFile(file, data, static_cast<DWORD>(length), &written, nullptr)) return 0;
  return static_cast<std::int32_t>(written);
}

HANDLE OpenByMode(const char* path, int mode) {
  switch (mode) {
    case 1:
      return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    case 2:
      return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    default: {
      HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      // When CREATE_ALWAYS with read access fails, an existing file is still emptied if it can be
      // opened for writing alone.
      if (file == INVALID_HANDLE_VALUE)
        file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING, 0, nullptr);
      return file;
    }
  }
}

}  // namespace

void StartFiles() { fileTable = CreateObjectTable(sizeof(FileRecord), 16, CloseFileObject); }

void EndFiles() { FreeAllObjects(fileTable); }

std::int64_t FileSizeOf(const char* path) {
  if (!path || !*path) return -1;
  std::string probe(path, strnlen(path, kProbePathLimit));

  // A drive letter alone or with one backslash: "D:" becomes "D:\", and any drive type above
  // DRIVE_NO_ROOT_DIR counts as a folder.
  if ((probe.size() == 2 || probe.size() == 3) && probe[1] == ':') {
    if (probe.size() == 2) probe += '\\';
    return GetDriveTypeA(probe.c_str()) > DRIVE_NO_ROOT_DIR ? -2 : -1;
  }

  while (probe.size() > 1 && probe.back() == '\\') probe.pop_back();

  // Trailing backslashes were stripped above so that a folder path names the folder itself for the
  // search.
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(probe.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A path starting with two backslashes that the search cannot find is asked about through its
    // attributes instead.
    if (probe.starts_with("\\\\")) {
      DWORD attributes = GetFileAttributesA(probe.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return -2;
    }
    return -1;
  }
  FindClose(search);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -2;
  // High and low words joined: high 1, low 16 gives 4294967312.
  return static_cast<std::int64_t>((std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow);
}

std::intptr_t CreateFileObject(ObjectNumber number, const char* path) { return OpenFileObject(number, path, 3); }

std::intptr_t OpenFileObject(ObjectNumber number, const char* path, int mode, HANDLE adopted) {
  ObjectAllocation allocation = AllocateObject(fileTable, number);
  if (!allocation.record) return 0;

  // Modes 1 to 3 open by path, a null path failing; other modes take `adopted`, which must be
  // neither null nor invalid.
  bool byPath = mode >= 1 && mode <= 3;
  HANDLE file = byPath ? (path ? OpenByMode(path, mode) : INVALID_HANDLE_VALUE) : adopted;
  if (file == INVALID_HANDLE_VALUE || file == nullptr) {
    if (number == AnyNumber) ReleaseObject(fileTable, allocation.number);
    return 0;
  }

  auto* record = static_cast<FileRecord*>(allocation.record);
  // A failed allocation leaves buffer null, and WriteTextLine then writes straight to the file.
  record->buffer = static_cast<BYTE*>(HeapAlloc(MainHeap, 0, kFileBufferSize));
  record->bufferSize = kFileBufferSize;
  record->bufferFree = 0;
  record->bufferFresh = 1;
  record->fileHandle = file;
  return number == AnyNumber ? allocation.number : reinterpret_cast<std::intptr_t>(file);
}

std::int32_t WriteTextLine(ObjectNumber number, const char* text) {
  auto* record = LookupObjectAs<FileRecord>(fileTable, number);
  if (!record) return 0;
  static constexpr char kLineEnd[] = "\r\n";
  std::int32_t written = 0;
  // Bounded by INT32_MAX so the length fits the int32 count.
  std::int32_t length = text ? static_cast<std::int32_t>(strnlen(text, INT32_MAX)) : 0;
  if (length > 0)
    written += record->buffer ? WriteFileBytes(record, text, length) : WriteDirect(record->fileHandle, text, length);
  // The line end is written even for null or empty text: "ab" returns 4.
  written += record->buffer ? WriteFileBytes(record, kLineEnd, 2) : WriteDirect(record->fileHandle, kLineEnd, 2);
  return written;
}

std::int32_t WriteFileBytes(FileRecord* record, const void* data, std::int32_t length) {
  // The first buffered write opens up the whole buffer.
  if (record->bufferFresh) {
    record->bufferFresh = 0;
    record->bufferFree = record->bufferSize;
  }
  // Strictly greater: data that would fill the buffer exactly takes the flush path. With 10 bytes
  // free, 10 bytes flush the buffer and go in at its start, leaving 4086 free.
  if (record->bufferFree > length) {
    std::memcpy(record->buffer + (record->bufferSize - record->bufferFree), data, static_cast<std::size_t>(length));
    record->bufferFree -= length;
    return length;
  }
  FlushFileObject(record);
  // Data of the buffer's size or more bypasses it once the buffer is flushed.
  if (length >= record->bufferSize) return WriteDirect(record->fileHandle, data, length);
  std::memcpy(record->buffer, data, static_cast<std::size_t>(length));
  record->bufferFree -= length;
  return length;
}

std::int32_t FlushFileObject(FileRecord* record) {
  // Nothing written yet gives 0; an empty buffer gives 0 too, as WriteDirect skips a zero length.
  if (record->bufferFresh) return 0;
  std::int32_t written = WriteDirect(record->fileHandle, record->buffer, record->bufferSize - record->bufferFree);
  record->bufferFree = record->bufferSize;
  return written;
}

bool IsFileObject(ObjectNumber number) { return FindObject(fileTable, number) != nullptr; }

void CloseFileObject(ObjectNumber number) {
  if (number == AnyNumber) return;
  auto* record = LookupObjectAs<FileRecord>(fileTable, number);
  if (!record) return;
  // Buffered bytes reach the file before its handle closes.
  if (record->buffer) {
    FlushFileObject(record);
    HeapFree(MainHeap, 0, record->buffer);
  }
  CloseHandle(record->fileHandle);
  ReleaseObject(fileTable, number);
}
