// prepare_archive.h: the first-start step that makes the working archive from the shipped one.
#pragma once

#include <string>

#include "imagegen/png_morf.h"

namespace bf {

// JPEG quality of pictures split when an archive is packed at start-up.
constexpr int PrepareArchiveQuality = 90;

// Unless `dest` exists, unpacks the archive `source` into it (missing directories are made) with
// one TPNGMorf job at quality 90; `progress` receives each item text and percent. Returns false
// with `error` set when it failed; `dest` is then absent, so the next start tries again.
bool PrepareArchive(const std::string& source, const std::string& dest, const TPNGMorf::TProgress& progress,
                    std::string& error);

}  // namespace bf
