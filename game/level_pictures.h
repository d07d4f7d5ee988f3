// level_pictures.h: pictures as the rules meet them. The rules load none: they name the pictures
// a level needs, the engine's level-load step loads them, and the sizes and the stack slot's hit
// mask reach the rules as values when a level starts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace bf {

class IGameInterface;
class TGame;

// The stack slot picture whose alpha is the hit mask of a slot.
inline constexpr const char* SlotPicture = "3.png";

struct TPictureFacts {
  std::map<std::string, TPoint> Sizes;  // of the loaded pictures among those the rules measure
  TPoint SlotMaskSize;
  std::vector<uint8_t> SlotMask;  // alpha of the slot picture, row by row; empty when it is not loaded

  std::optional<TPoint> Size(const std::string& name) const;
  // -1 outside the picture or without it.
  int SlotAlpha(int x, int y) const;
  bool operator==(const TPictureFacts&) const = default;
};

// The engine's pictures as the level-load step uses them.
class IPictureStore {
 public:
  virtual ~IPictureStore() = default;
  // Loads a picture unless the picture list holds it already ("png" by the PNG loader, any other
  // ending by the JPEG loader).
  virtual void LoadPicture(const std::string& name) = 0;
  // Frees a picture a level no longer needs, unless the start-up picture list names it.
  virtual void FreeLevelPicture(const std::string& name) = 0;
  virtual std::optional<TPoint> PictureSize(const std::string& name) = 0;
  // Alpha at a pixel (255 for a picture without alpha map); -1 outside or when not loaded.
  virtual int PictureAlpha(const std::string& name, int x, int y) = 0;
  // Closes the data archive and opens it again.
  virtual void ReopenDataArchive() = 0;
};

TPictureFacts MeasurePictures(IPictureStore& store, const std::vector<std::string>& names);

// Start-up, once the tables are read: the piece pictures, and the first facts.
void LoadTypePictures(TGame& game, IPictureStore& store);
// After the rules read a level (`previous`: the last level's pictures): loads the level's pictures
// with the "WLoadLevel_PBLoadLevel" progress bar, frees what the last level needed and this one
// does not, reopens the archive and hands the rules the facts of the new level.
void FinishLevelLoad(TGame& game, IPictureStore& store, IGameInterface& ui, const std::vector<std::string>& previous);

}  // namespace bf
