// prepare_archive.cpp: the working archive made from the shipped one, and made again when the
// shipped one changes.
#include "imagegen/prepare_archive.h"

#include <exception>
#include <optional>

#include "platform/file_system.h"

namespace bf {
namespace {

std::string SourceStampPath(const std::string& dest) { return dest + ".source"; }

}  // namespace

bool WorkingArchiveIsCurrent(const std::string& source, const std::string& dest) {
  if (!platform::FileExists(dest)) return false;
  const std::optional<std::string> identity = platform::FileIdentity(source);
  if (!identity) return true;
  const std::optional<std::string> stamp = platform::ReadFileText(SourceStampPath(dest));
  return stamp && *stamp == *identity;
}

bool PrepareArchive(const std::string& source, const std::string& dest, const TPNGMorf::TProgress& progress,
                    std::string& error) {
  // The job line quotes both paths; a quote inside one would change which files the job names.
  if (source.find('"') != std::string::npos || dest.find('"') != std::string::npos) {
    error = "Archive paths must not contain double quotes";
    return false;
  }
  if (WorkingArchiveIsCurrent(source, dest)) return true;
  const std::optional<std::string> identity = platform::FileIdentity(source);
  // The new archive is made beside the old one and renamed over it only when complete, so an
  // interrupted update leaves the previous working archive as it was.
  const std::string fresh = dest + ".new";
  platform::RemoveFile(fresh);
  TPNGMorf morf(PrepareArchiveQuality);
  morf.OnProgress = progress;
  morf.ScriptLines.push_back("Source=\"" + source + "\" Dest=\"" + fresh + "\"");
  try {
    morf.ProcessJobs();
  } catch (const std::exception& e) {
    error = e.what();
    platform::RemoveFile(fresh);
    return false;
  }
  if (!platform::RenameFile(fresh, dest, error)) return false;
  // Without the stamp the next start only unpacks once more; the archive itself is whole.
  std::string ignored;
  if (identity) platform::ReplaceFile(SourceStampPath(dest), *identity, false, ignored);
  return true;
}

}  // namespace bf
