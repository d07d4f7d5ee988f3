// prepare_archive.h: the first-start step that makes the working archive from the shipped one.
#pragma once

#include <string>

#include "imagegen/png_morf.h"

namespace bf {

// JPEG quality of pictures split when an archive is packed at start-up.
constexpr int PrepareArchiveQuality = 90;

// Whether `dest` was unpacked from the shipped archive `source` as it is now. An updated game
// ships a new archive beside an old working one; that one must be unpacked again, or the game
// would go on with the previous version's pictures and files. Without `source` the working
// archive is all there is, so it counts as current when it exists.
bool WorkingArchiveIsCurrent(const std::string& source, const std::string& dest);

// Unless `dest` exists, unpacks the archive `source` into it (missing directories are made) with
// one TPNGMorf job at quality 90; `progress` receives each item text and percent. Returns false
// with `error` set when it failed; `dest` is then absent, so the next start tries again. After a
// success `dest` + ".source" names the `source` it came from (WorkingArchiveIsCurrent).
bool PrepareArchive(const std::string& source, const std::string& dest, const TPNGMorf::TProgress& progress,
                    std::string& error);

}  // namespace bf
