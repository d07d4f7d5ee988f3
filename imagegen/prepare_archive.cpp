// prepare_archive.cpp
#include "imagegen/prepare_archive.h"

#include <exception>

namespace bf {

bool PrepareArchive(const std::string& source, const std::string& dest, const TPNGMorf::TProgress& progress,
                    std::string& error) {
  // The job line quotes both paths; a quote inside one would change which files the job names.
  if (source.find('"') != std::string::npos || dest.find('"') != std::string::npos) {
    error = "Archive paths must not contain double quotes";
    return false;
  }
  TPNGMorf morf(PrepareArchiveQuality);
  morf.OnProgress = progress;
  morf.ScriptLines.push_back("Source=\"" + source + "\" Dest=\"" + dest + "\"");
  try {
    morf.ProcessJobs();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace bf
