// File objects for writing text through a write buffer, and the size probe that tells a file
// from a folder or a missing path.
#pragma once

#include <cstdint>

#include "platform/kernel/File.h"
#include "runtime/core/ObjectNumber.h"

struct FileRecord {
  HANDLE fileHandle;  // the live word
  BYTE* buffer;       // null for an unbuffered file
  std::int32_t bufferSize;
  std::int32_t bufferFree;   // bytes of the buffer not yet filled
  std::int32_t bufferFresh;  // 1 until the first buffered write: the buffer holds nothing
};

inline constexpr std::int32_t kFileBufferSize = 4096;

// Start routine: the file table. End routine: closes, and so flushes, every open file.
void StartFiles();
void EndFiles();

// The size of a file in bytes; -1 for no path, an empty path, nothing under the path or a
// drive letter that names no drive; -2 for a folder, the root of a drive or a network share.
std::int64_t FileSizeOf(const char* path);
// Creates or empties a file and opens it for buffered writing. The record's handle for
// AnyNumber, the file handle otherwise, 0 on failure.
std::intptr_t CreateFileObject(ObjectNumber number, const char* path);
// The general opener: mode 1 reads an existing file, 2 reads and writes (made when missing),
// 3 is CreateFileObject; any other mode adopts `adopted`, a file handle the caller holds.
std::intptr_t OpenFileObject(ObjectNumber number, const char* path, int mode, HANDLE adopted = nullptr);
// Writes the text and CR LF; the bytes written, line end included, or 0 for no file.
std::int32_t WriteTextLine(ObjectNumber number, const char* text);
bool IsFileObject(ObjectNumber number);
// Flushes, frees the buffer, closes the file and releases the number.
void CloseFileObject(ObjectNumber number);

// Buffered write and flush of one open file; each returns the bytes written.
std::int32_t WriteFileBytes(FileRecord* record, const void* data, std::int32_t length);
std::int32_t FlushFileObject(FileRecord* record);
