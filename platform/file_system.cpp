// file_system.cpp: POSIX implementation of the file helpers.
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {

// Wraps POSIX calls for files and directories and reports failure through the return value, with
// some functions adding a message in `error`. Writing centres on ReplaceFile, which fills a
// temporary file beside the target, flushes it, renames it over the target and then flushes the
// directory. CopyFileSafely reads the whole source and hands it to ReplaceFile, and ReplaceFile
// turns to CopyFileSafely when it cannot link a backup. That circle ends after one round because
// the copy asks for no backup. RemoveReplaceLeftovers relies on the temporary names ReplaceFile
// makes, so the two patterns must change together.
bool FileExists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file of 120 bytes modified at second 5, nanosecond 7 gives "120:5.7". The nanoseconds are not
// padded with zeros, so compare the text only for equality, not as a number or for order.
std::optional<std::string> FileIdentity(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

bool DirectoryExists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<TBytes> ReadFileBytes(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  TBytes data;
  struct stat st{};
  // The size is only a hint that saves reallocations. The loop below reads to the end of the file,
  // so a file that grows meanwhile, or reports size 0 although it has content, still comes back
  // whole.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) data.reserve(static_cast<size_t>(st.st_size));
  uint8_t buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so the read is simply repeated.
      if (errno == EINTR) continue;
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.insert(data.end(), buf, buf + n);
  }
  close(fd);
  return data;
}

std::optional<std::string> ReadFileText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

namespace {

// "a.ini" gives ".", "/a.ini" gives "/" and "cfg/a.ini" gives "cfg". The result is never empty for
// these forms, so it can go straight to open() or opendir().
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write() may accept fewer bytes than asked, so the loop moves on by what was taken until nothing
// is left. On false, errno still holds the cause for the caller's message.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A rename is an entry in the directory, so it needs its own flush to survive a power loss.
// Failures are ignored, since the rename itself has already happened.
void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

bool ReplaceFile(const std::string& path, const void* data, size_t size, bool keepBackup, std::string& error) {
  std::string temp = path + ".tmpXXXXXX";
  // mkstemp writes the chosen name over the X's in `temp`, and later steps use that name. The file
  // must lie in the target's directory because rename() cannot cross file systems.
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp creates the file readable by its owner only, and the rename would carry that mode over
  // to `path`.
  fchmod(fd, 0644);
  // The data must be on disk before the rename, or a crash could leave `path` naming a file whose
  // content never arrived.
  const bool written = WriteAll(fd, data, size) && fsync(fd) == 0;
  // close() may overwrite errno, so the cause of a failed write is saved first. The message uses
  // the new errno only when close() itself was the step that failed.
  const int savedErrno = errno;
  if (close(fd) != 0 || !written) {
    error = "cannot write " + temp + ": " + std::strerror(written ? errno : savedErrno);
    unlink(temp.c_str());
    return false;
  }
  if (keepBackup && FileExists(path)) {
    // A hard link keeps the old version under the backup name without a window in which
    // `path` is missing; where links are not possible, a copy serves.
    const std::string backup = path + ".bak";
    // link() fails when the new name already exists, so an older backup has to go first.
    unlink(backup.c_str());
    if (link(path.c_str(), backup.c_str()) != 0) {
      std::string ignored;
      CopyFileSafely(path, backup, ignored);
    }
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  SyncDirectory(DirectoryOf(path));
  return true;
}

bool ReplaceFile(const std::string& path, const std::string& text, bool keepBackup, std::string& error) {
  return ReplaceFile(path, text.data(), text.size(), keepBackup, error);
}

bool CreateDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string current;
  size_t pos = 0;
  // "/a/b" tries "/a" and then "/a/b"; the empty part before the first slash is skipped. The bound
  // includes path.size() so that a path ending in a slash takes its last, empty part and leaves by
  // the break.
  while (pos <= path.size()) {
    const size_t next = path.find('/', pos);
    const std::string part = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    current += part;
    if (!current.empty() && !DirectoryExists(current)) {
      // EEXIST is tolerated because another process may have made the directory since the check.
      // If the name belongs to a plain file instead, the final DirectoryExists gives false.
      if (mkdir(current.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    if (next == std::string::npos) break;
    current += '/';
    pos = next + 1;
  }
  return DirectoryExists(path);
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
  if (rename(from.c_str(), to.c_str()) != 0) {
    error = "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
    return false;
  }
  SyncDirectory(DirectoryOf(to));
  return true;
}

int RemoveReplaceLeftovers(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
  const std::string directory = DirectoryOf(path);
  int removed = 0;
  // mkstemp's six characters follow the prefix.
  for (const std::string& name : ListFiles(directory))
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
        RemoveFile(JoinPath(directory, name)))
      ++removed;
  return removed;
}

std::string FileDateStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool CopyFileSafely(const std::string& from, const std::string& to, std::string& error) {
  const auto bytes = ReadFileBytes(from);
  if (!bytes) {
    error = "cannot read " + from;
    return false;
  }
  return ReplaceFile(to, bytes->data(), bytes->size(), false, error);
}

std::vector<std::string> ListFiles(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // FileExists uses stat(), which follows symbolic links, so a link to a regular file is listed
    // too.
    if (FileExists(JoinPath(directory, name))) names.push_back(name);
  }
  closedir(dir);
  // readdir() promises no order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<uint64_t> FreeDiskBytes(const std::string& path) {
  struct statvfs st{};
  if (statvfs(path.c_str(), &st) != 0) return std::nullopt;
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. The cast comes
  // before the product, so 2,000,000 blocks of 4096 give 8,192,000,000 without 32-bit overflow.
  return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

bool DirectoryIsWritable(const std::string& directory) {
  std::string probe = JoinPath(directory, ".writable.XXXXXX");
  const int fd = mkstemp(probe.data());
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

std::string ExecutableDirectory() {
  std::string buf(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "./";
  // readlink() returns a length and writes no terminator, so the buffer is cut to that length
  // before the path is split.
  buf.resize(static_cast<size_t>(n));
  return WithTrailingSlash(DirectoryOf(buf));
}

}  // namespace platform
