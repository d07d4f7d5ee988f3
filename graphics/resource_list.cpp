// resource_list.cpp
#include "graphics/resource_list.h"

namespace bf {

TFileFolder& TResourceList::AddArchive(const std::string& path) {
  // The list holds each archive by unique_ptr, so the returned reference survives growth of
  // Folders.
  Folders.push_back(TFileFolder::OpenFolder(path));
  return *Folders.back();
}

}  // namespace bf
