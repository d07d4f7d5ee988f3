// surf_engine_load.cpp: PNG and JPEG pictures from the archive or from files as surfaces, and
// rebuilding every surface after the display was re-created.
#include <cmath>

#include "base/helpers.h"
#include "graphics/surf_engine.h"
#include "platform/file_system.h"
#include "storage/file_folder.h"

namespace bf {

namespace {

// The member's bytes, read from the archive file when not yet loaded; none when absent.
std::optional<TMemberBytes> MemberBytes(TFileFolder& archive, const std::string& member) {
  const int index = archive.FileIndex(member);
  if (index < 0) return std::nullopt;
  return archive.ReadMember(index);
}

// Decodes with `decode`; a damaged picture raises an error that names it. Returns false for
// bytes that are no PNG at all.
template <typename Decode>
bool DecodeNamed(const char* operation, const std::string& name, const std::vector<uint8_t>& bytes, Decode&& decode, TPicture& picture) {
  try {
    picture = decode(bytes);
    return true;
  } catch (const TNotPngError&) {
    return false;
  } catch (const std::exception& e) {
    throw TPictureError(std::string("[TSurfEngine.") + operation + "] Cannot decode \"" + name + "\": " + e.what());
  }
}

TPicture DecodePngBytes(const std::vector<uint8_t>& bytes) { return DecodePng(bytes); }
TPicture DecodeJpegBytes(const std::vector<uint8_t>& bytes) { return DecodeJpeg(bytes); }

// The file's name within its folder, lower-cased: loose pictures are known by it.
std::string LowerBaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return LowerCase(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string Ending(const std::string& name) { return LowerCase(name.size() >= 3 ? name.substr(name.size() - 3) : name); }

// Loose pictures are named in lower case while the file itself may not be, so the folder is
// searched ignoring case when the exact name is absent.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  const std::string exact = platform::JoinPath(folder, name);
  if (platform::FileExists(exact)) return exact;
  for (const std::string& file : platform::ListFiles(folder))
    if (LowerCase(file) == LowerCase(name)) return platform::JoinPath(folder, file);
  return std::nullopt;
}

}  // namespace

bool TSurfEngine::AddPicture(const std::string& name, const std::string& fileName, TPicture& picture, bool opaqueAlphaMap) {
  TNewSurface made = CreateSurface(picture.Width, picture.Height);
  if (!made.Success) return false;
  made.Surface->Lock();
  WriteBgrRows(Format, picture.Colour.data(), static_cast<size_t>(picture.Width) * 3, picture.Width, picture.Height, made.Bits, made.Pitch);
  made.Surface->Unlock();

  TSurface record;
  record.Name = name;
  record.FileName = fileName;
  record.Width = picture.Width;
  record.Height = picture.Height;
  if (picture.HasAlpha && picture.Alpha.size() == picture.PixelCount()) {
    record.Alpha = std::move(picture.Alpha);
    record.AlphaWidth = picture.Width;
  } else if (opaqueAlphaMap) {
    record.Alpha.assign(picture.PixelCount(), 255);
    record.AlphaWidth = picture.Width;
  }
  record.Surface = std::move(made.Surface);
  record.Bits = made.Bits;
  record.Pitch = made.Pitch;
  AddSurfaceRecord(std::move(record));
  return true;
}

void TSurfEngine::LoadPNGFromArchive(const std::string& name, TFileFolder& archive, const std::string& member) {
  const std::optional<TMemberBytes> bytes = MemberBytes(archive, member);
  TPicture picture;
  if (!bytes || !DecodeNamed("LoadPNGFromArchive", member, bytes->Vector(), DecodePngBytes, picture)) return;
  AddPicture(name, member, picture, true);
}

void TSurfEngine::LoadJPGFromArchive(const std::string& name, TFileFolder& archive, const std::string& member) {
  const std::optional<TMemberBytes> bytes = MemberBytes(archive, member);
  TPicture picture;
  if (!bytes) return;
  DecodeNamed("LoadJPGFromArchive", member, bytes->Vector(), DecodeJpegBytes, picture);
  AddPicture(name, member, picture, false);
}

bool TSurfEngine::LoadPNGFromFile(const std::string& name, const std::string& path) {
  const std::optional<platform::TBytes> bytes = platform::ReadFileBytes(path);
  TPicture picture;
  if (!bytes || !DecodeNamed("LoadPNGFromFile", path, *bytes, DecodePngBytes, picture)) return false;
  return AddPicture(name, LowerBaseName(path), picture, false);
}

bool TSurfEngine::LoadJPGFromFile(const std::string& name, const std::string& path) {
  const std::optional<platform::TBytes> bytes = platform::ReadFileBytes(path);
  TPicture picture;
  if (!bytes) return false;
  DecodeNamed("LoadJPGFromFile", path, *bytes, DecodeJpegBytes, picture);
  return AddPicture(name, LowerBaseName(path), picture, false);
}

void TSurfEngine::ReleaseDisplaySurfaces() {
  for (size_t i = 0; i < List.Size(); ++i) {
    TSurface& s = *List.Find(List.At(i));
    s.Surface.reset();
    s.Bits = nullptr;
    s.Pitch = 0;
  }
}

void TSurfEngine::ReloadPicture(TSurfaceId id, const std::string& fileName, TFileFolder* archive, const std::string* folder) {
  const std::string name = FindSurface(id)->Name;
  const bool png = Ending(fileName) == "png", jpg = Ending(fileName) == "jpg";
  // The picture loaded now takes the entry's place and id (AddSurfaceRecord clears the target);
  // an entry that loads nothing, or fails to, is gone.
  struct TTargetEnd {
    TSurfEngine& Engine;
    TSurfaceId Id;
    ~TTargetEnd() {
      if (Engine.ReloadTarget == Id) Engine.List.Remove(Id);
      Engine.ReloadTarget = {};
    }
  } end{*this, id};
  ReloadTarget = id;
  if (!png && !jpg) return;
  if (archive && archive->FileIndex(fileName) >= 0) {
    png ? LoadPNGFromArchive(name, *archive, fileName) : LoadJPGFromArchive(name, *archive, fileName);
  } else if (const std::optional<std::string> path = folder ? FindFileIgnoringCase(*folder, fileName) : std::nullopt) {
    png ? LoadPNGFromFile(name, *path) : LoadJPGFromFile(name, *path);
  }
}

void TSurfEngine::ReloadSurfaces(TFileFolder* archive, const std::string& folder, const std::string& names) {
  const auto inArchive = [&](const std::string& member) { return archive && archive->FileIndex(member) >= 0; };

  // The named surfaces first, so the loading screen can show itself while the rest follows.
  for (int w = 1; w <= WordCount(names); ++w) {
    const std::string name = WordAt(names, w);
    const TSurface* s = FindSurface(name);
    if (!s) continue;
    const std::string fileName = s->FileName;
    // Anything else (a work surface, a loose file) waits for the pass below, so it is not lost.
    const bool png = Ending(fileName) == "png", jpg = Ending(fileName) == "jpg";
    if (!(png || jpg) || !inArchive(fileName)) continue;
    ReloadPicture(SurfaceId(name), fileName, archive, nullptr);
  }

  // Every entry without memory is taken from the front and made again at the end.
  const int last = static_cast<int>(List.Size()) - 1;
  int threshold = 0;
  for (int i = 0; i <= last && !List.Empty(); ++i) {
    if (i > threshold) {
      if (OnProgress) OnProgress(static_cast<int>(std::lround(i * 100.0 / last)));
      threshold += last / 20;
    }
    const TSurfaceId id = List.At(0);
    TSurface& first = *FindSurface(id);
    if (first.Surface) continue;
    if (!first.FileName.empty()) {
      ReloadPicture(id, LowerCase(first.FileName), archive, &folder);
      continue;
    }
    TNewSurface made = CreateSurface(first.Width, first.Height);
    if (!made.Success) return;
    // Alpha maps made by code survive the switch like those of pictures.
    first.Surface = std::move(made.Surface);
    first.Bits = made.Bits;
    first.Pitch = made.Pitch;
    List.MoveToEnd(id);
  }
}

}  // namespace bf
