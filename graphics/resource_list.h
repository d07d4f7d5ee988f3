// resource_list.h: keeps the picture archives of the game open for the whole run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "storage/file_folder.h"

namespace bf {

class TSurfEngine;

// A named group of pictures; kept for the archive layout, nothing fills it yet.
struct TOneImage {
  std::string Name;
  std::vector<std::string> Names;
  TIntegers Values;
};

class TResourceList {
 public:
  // `kind` is only stored (the shell passes 3).
  TResourceList(int kind, std::string folder, TSurfEngine* engine) : Kind(kind), Folder(std::move(folder)), Engine(engine) {}

  // Opens the archive at `path` and keeps it; raises when the file cannot be opened.
  TFileFolder& AddArchive(const std::string& path);

  int StoredKind() const { return Kind; }
  const std::string& GameFolder() const { return Folder; }
  TSurfEngine* SurfEngine() const { return Engine; }
  const std::vector<std::unique_ptr<TFileFolder>>& Archives() const { return Folders; }
  std::vector<TOneImage>& Images() { return OneImages; }

 private:
  int Kind;
  std::string Folder;
  TSurfEngine* Engine;
  std::vector<std::unique_ptr<TFileFolder>> Folders;
  std::vector<TOneImage> OneImages;
};

}  // namespace bf
