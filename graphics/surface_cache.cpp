// surface_cache.cpp: decoded pictures kept on disk in the display's own pixel layout, so a large
// picture is read back without decoding it again. A cache file holds Width x Height alpha bytes,
// then Height rows of Width pixels.
#include <cstring>

#include "graphics/surf_engine.h"
#include "platform/file_system.h"

namespace bf {

namespace {

size_t RowBytes(const TSurface& s) { return static_cast<size_t>(s.Width) * platform::BytesPerPixel(s.Surface->Format()); }

bool CanCache(const TSurface* s) {
  return s && s->Surface && s->Bits && s->Width == s->Surface->Width() && s->Height == s->Surface->Height() && s->HasAlpha() &&
         s->Alpha.size() == static_cast<size_t>(s->Width) * s->Height;
}

}  // namespace

bool TSurfEngine::SaveSurfaceToFile(const std::string& name, const std::string& path) {
  try {
    const TSurface* s = FindSurface(name);
    if (!CanCache(s)) return false;
    std::vector<uint8_t> bytes(s->Alpha);
    const size_t rowBytes = RowBytes(*s);
    s->Surface->Lock();
    for (int y = 0; y < s->Height; ++y) {
      const uint8_t* row = s->Bits + static_cast<size_t>(y) * s->Pitch;
      bytes.insert(bytes.end(), row, row + rowBytes);
    }
    s->Surface->Unlock();
    std::string error;
    return platform::ReplaceFile(path, bytes.data(), bytes.size(), false, error);
  } catch (...) {
    return false;  // a cache that cannot be written is only slower next time
  }
}

bool TSurfEngine::LoadSurfaceFromFile(const std::string& name, const std::string& path) {
  try {
    TSurface* s = FindSurface(name);
    if (!CanCache(s) || !platform::FileExists(path)) return false;
    const std::optional<platform::TBytes> bytes = platform::ReadFileBytes(path);
    const size_t rowBytes = RowBytes(*s);
    const size_t alphaBytes = s->Alpha.size();
    // A cache of another size or depth is stale: the caller loads the picture itself.
    if (!bytes || bytes->size() != alphaBytes + rowBytes * s->Height) return false;
    std::memcpy(s->Alpha.data(), bytes->data(), alphaBytes);
    s->Surface->Lock();
    for (int y = 0; y < s->Height; ++y)
      std::memcpy(s->Bits + static_cast<size_t>(y) * s->Pitch, bytes->data() + alphaBytes + y * rowBytes, rowBytes);
    s->Surface->Unlock();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace bf
