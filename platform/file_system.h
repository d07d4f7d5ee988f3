// file_system.h: whole-file reads, safe replacement of a file, directories and disk space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/path_text.h"

namespace platform {

using TBytes = std::vector<uint8_t>;

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// The size and modification time of a regular file as one text ("size:seconds.nanoseconds"),
// which changes whenever the file is replaced; nothing when there is no such file.
std::optional<std::string> FileIdentity(const std::string& path);

// The whole file, or nothing when it cannot be opened or read.
std::optional<TBytes> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);

// Replaces `path` with `data` so that the old file stays whole on any failure: the data goes to
// a temporary file in the same directory, which is flushed to disk and renamed over the old one;
// then the directory is flushed. With `keepBackup` the previous version is kept as path + ".bak".
// Returns false (and leaves `error` set) when anything failed; the old file is then untouched.
bool ReplaceFile(const std::string& path, const void* data, size_t size, bool keepBackup, std::string& error);
bool ReplaceFile(const std::string& path, const std::string& text, bool keepBackup, std::string& error);

// Creates every missing directory of `path`, level by level. True when the directory exists after.
bool CreateDirectories(const std::string& path);
bool RemoveFile(const std::string& path);
// Renames `from` to `to`, replacing `to`, and flushes the directory. False with `error` on failure.
bool RenameFile(const std::string& from, const std::string& to, std::string& error);
// Removes the temporary files ReplaceFile(path, ...) left behind when the process died while
// writing; returns how many were removed. Only one process may write `path` at a time.
int RemoveReplaceLeftovers(const std::string& path);
// The local date and time as "YYYYMMDD-HHMMSS", for names of files kept aside.
std::string FileDateStamp();
// Copies a file through a temporary name, so `to` is either absent or complete.
bool CopyFileSafely(const std::string& from, const std::string& to, std::string& error);

// File names (not paths) of the regular files in a directory, sorted; empty when it cannot be read.
std::vector<std::string> ListFiles(const std::string& directory);

// Free bytes on the file system holding `path`; nothing when the query fails.
std::optional<uint64_t> FreeDiskBytes(const std::string& path);

// True when a file can be created in `directory` (checked by creating and removing one).
bool DirectoryIsWritable(const std::string& directory);

// The directory of the running executable, with a trailing '/'.
std::string ExecutableDirectory();

using bf::JoinPath;
using bf::WithTrailingSlash;

}  // namespace platform
