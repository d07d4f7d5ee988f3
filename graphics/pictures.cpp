// pictures.cpp: the start-up loading of pictures and the surface report.
#include "graphics/pictures.h"

#include <algorithm>
#include <cmath>

#include "base/helpers.h"
#include "base/log.h"
#include "graphics/surf_engine.h"
#include "platform/file_system.h"
#include "storage/file_folder.h"

namespace bf {

namespace {

// Turns picture names into engine surfaces at start, choosing the decoder by the last three
// letters. Archive loads skip a name that already has a surface, so whatever was loaded before
// LoadStartPictures stays in place. LoadMissing does the work for both name lists and fills the
// permanent list along the way.
bool IsPngName(const std::string& name) { return name.size() >= 3 && LowerCase(name.substr(name.size() - 3)) == "png"; }


// Loads every listed name that has no surface yet, reporting progress about 20 times.
void LoadMissing(TSurfEngine& engine, TFileFolder& archive, const std::vector<std::string>& names, TPermanentPictures& permanent) {
  const int n = static_cast<int>(names.size());
  int threshold = 0;
  for (int i = 0; i < n; ++i) {
    const std::string& name = names[i];
    if (engine.SurfaceIndex(name) < 0) {
      if (IsPngName(name))
        engine.LoadPNGFromArchive(name, archive, name);
      else
        engine.LoadJPGFromArchive(name, archive, name);
    }
    // Added even when the surface already existed, so a picture from another source also counts as
    // permanent.
    permanent.Add(name);
    // The first report comes at i = 1, the next ones n / 20 names apart: with n = 100 at 1, 6, 11
    // up to 96, which is 20 reports ending at 97 percent. Below 20 names the step is 0 and each
    // name after the first reports. A single name never gets here, which keeps n - 1 from being a
    // zero divisor.
    if (i > threshold) {
      if (engine.OnProgress) engine.OnProgress(static_cast<int>(std::lround(i * 100.0 / (n - 1))));
      threshold += n / 20;
    }
  }
}

}  // namespace

bool TPermanentPictures::Contains(const std::string& name) const { return std::find(List.begin(), List.end(), name) != List.end(); }

void TPermanentPictures::Add(const std::string& name) {
  if (!Contains(name)) List.push_back(name);
}

void LoadPicturesFromFolder(TSurfEngine& engine, const std::string& folder) {
  if (!platform::DirectoryExists(folder)) return;
  for (const std::string& file : platform::ListFiles(folder)) {
    // Only the surface name is lower-cased; the path below keeps the spelling on disk, which a
    // case-sensitive file system needs.
    const std::string name = LowerCase(file);
    const std::string ending = name.size() >= 3 ? name.substr(name.size() - 3) : "";
    if (ending == "png")
      engine.LoadPNGFromFile(name, platform::JoinPath(folder, file));
    else if (ending == "jpg")
      engine.LoadJPGFromFile(name, platform::JoinPath(folder, file));
  }
}

void LoadStartPictures(TSurfEngine& engine, TFileFolder& archive, const std::string& listMember, const TStartPictureSources& sources, TPermanentPictures& permanent) {
  // These names bypass LoadMissing, so they report no progress and become permanent only if a
  // later list names them too.
  for (const std::string& name : sources.LoadingScreenPictures)
    if (engine.SurfaceIndex(name) < 0) engine.LoadPNGFromArchive(name, archive, name);
  if (sources.AfterLoadingScreen) sources.AfterLoadingScreen();

  const int listIndex = archive.FileIndex(listMember);
  if (listIndex >= 0) {
    LoadMissing(engine, archive, SplitLines(archive.ReadMember(listIndex).Text(), true), permanent);
  }

  // Fonts and interface form one list, so progress runs once over both, after starting anew from
  // the archive's list.
  std::vector<std::string> names = SplitLines(sources.FontPictures, true);
  const std::vector<std::string> interfaceNames = SplitLines(sources.InterfacePictures, true);
  names.insert(names.end(), interfaceNames.begin(), interfaceNames.end());
  LoadMissing(engine, archive, names, permanent);
}

void WriteSurfaceReport(const TSurfEngine& engine) {
  const std::string file = "CurrentSurfaces.log";
  int64_t total = 0;
  for (const TSurface& s : engine.Surfaces()) {
    // Starting with a 64-bit factor keeps the product from being computed in int.
    const int64_t bytes = int64_t{s.Width} * s.Height * 4;
    total += bytes;
    WriteLog(s.Name + " " + s.FileName + " " + std::to_string(bytes), file);
  }
  WriteLog("Total surfaces size: " + std::to_string(total), file);
}

}  // namespace bf
