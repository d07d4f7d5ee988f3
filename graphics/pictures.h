// pictures.h: how pictures become surfaces at start: loose files of the game folder, the
// archive's picture list, and the pictures of fonts and interface; the list of pictures that
// stay loaded for the whole run; the debug report of all surfaces.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bf {

class TFileFolder;
class TSurfEngine;

// Pictures loaded at start; a level unloads only pictures that are not in here.
class TPermanentPictures {
 public:
  bool Contains(const std::string& name) const;
  void Add(const std::string& name);  // once
  const std::vector<std::string>& Names() const { return List; }

 private:
  std::vector<std::string> List;
};

// Every loose PNG and JPEG file of `folder` becomes a surface named by its lower-cased file name,
// so it takes the place of the archive member of that name. A missing folder loads nothing.
void LoadPicturesFromFolder(TSurfEngine& engine, const std::string& folder);

struct TStartPictureSources {
  // The loading screen's pictures (its bar's picture and bar picture, the window's picture,
  // "ZelUnicode.png"), loaded first as PNG so it can show the progress; empty when there is no
  // loading screen.
  std::vector<std::string> LoadingScreenPictures;
  // Called next, with or without a loading screen: the progress bar takes its picture's size
  // again and the forms lay themselves out now that the sizes are known.
  std::function<void()> AfterLoadingScreen;
  // CR LF separated picture names of the fonts, then of the interface.
  std::string FontPictures;
  std::string InterfacePictures;
};

// Loads, from `archive`, the loading screen's pictures, every picture named by the list member
// (one name a line) and every font and interface picture that is not loaded yet, each as PNG or
// JPEG by its ending; the engine's OnProgress sees the progress of the two lists. The names of
// the list and of fonts and interface enter `permanent`.
void LoadStartPictures(TSurfEngine& engine, TFileFolder& archive, const std::string& listMember, const TStartPictureSources& sources, TPermanentPictures& permanent);

// Writes one line per surface to "CurrentSurfaces.log": name, file name and width x height x 4,
// then the total.
void WriteSurfaceReport(const TSurfEngine& engine);

}  // namespace bf
