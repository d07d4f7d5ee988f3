// png_morf.cpp: the jobs of TPNGMorf, the run over all image scripts and the script helpers.
#include "imagegen/png_morf.h"

#include <algorithm>
#include <stdexcept>

#include "base/helpers.h"
#include "platform/file_system.h"

namespace bf {

TPNGMorf::TPNGMorf(int quality) : Quality(std::clamp(quality, 0, 100)) {}

void TPNGMorf::Progress(const std::string& text, int percent) const {
  if (OnProgress) OnProgress(text, percent);
}

// The source is checked before the destination, so a missing source stops the run even where the
// destination is already there. An exception also ends the jobs after it.
void TPNGMorf::ProcessJobs() {
  for (const std::string& line : ScriptLines) {
    const std::string source = LineAttribute(line, "Source");
    const std::string dest = LineAttribute(line, "Dest");
    if (!platform::FileExists(source)) throw std::runtime_error("Can not find file " + source + "!");
    // An existing destination counts as done and is not compared with its source; it must be
    // deleted to be built again.
    if (platform::FileExists(dest)) continue;
    const size_t slash = dest.rfind('/');
    // A destination such as /out has only the root before its name, so there is no directory to
    // create.
    if (slash != std::string::npos && slash > 0) {
      const std::string directory = dest.substr(0, slash);
      if (!platform::CreateDirectories(directory)) throw std::runtime_error("Can not create directory " + directory + "!");
    }
    ProcessArchive(source, dest);
  }
}

void TPNGMorf::ProcessArchive(const std::string& source, const std::string& dest) {
  if (!platform::FileExists(source)) return;
  std::unique_ptr<TFileFolder> from = TFileFolder::OpenFolder(source);
  // A damaged source would otherwise turn into an empty working archive that later starts take
  // for a finished one.
  if (!from->OpenError.empty()) throw std::runtime_error(from->OpenError + ": " + source);
  std::unique_ptr<TFileFolder> to = TFileFolder::NewFolder(dest);
  // Conversion comes first because it puts the unpacked scripts and the pictures they draw into
  // the new archive. SaveFolder is reached only if both steps finish without an exception.
  ConvertArchive(*from, *to);
  RunImageScripts(*to);
  to->SaveFolder();
}

void TPNGMorf::RunImageScripts(TFileFolder& archive) {
  std::vector<int> scripts;
  for (int i = 0; i < archive.Count(); ++i) {
    const std::string name = archive.Entry(i).Name();
    // Packed scripts end in "_aim" and do not match, so a script that was just packed is not run.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".aim") == 0) scripts.push_back(i);
  }
  // Also keeps n above 0 for the divisions below.
  if (scripts.empty()) return;
  // One canvas serves all scripts in archive order, so a script without AutoImage goes on from the
  // picture the previous one left.
  TMemoryStream canvas;
  const int n = static_cast<int>(scripts.size());
  for (int k = 1; k <= n; ++k) {
    // The indexes were gathered before any script ran, and each run adds a member; this relies on
    // additions leaving earlier indexes unchanged.
    const int index = scripts[k - 1];
    const std::string name = archive.Entry(index).Name();
    const TMemberBytes script = MemberBytes(archive, index);
    RunImageScript(TMemoryStream(script.Vector()), archive, canvas);
    Progress("Done: " + FormatGeneral(k * 100.0 / n, 4) + "% ( " + name + ")", k * 100 / n);
  }
}

// The =" in the searched text keeps color from matching colorvalue="5".
std::string TPNGMorf::LineAttribute(std::string_view line, std::string_view name) {
  return TextBetween(line, std::string(name) + "=\"", "\"");
}

std::string TPNGMorf::WordAt(std::string_view text, int k) { return bf::WordAt(text, k); }

TMemberBytes MemberBytes(TFileFolder& folder, int index) {
  // Members are known by name; a second member of the same name cannot be read.
  if (folder.State(index) == fsNotLoaded && folder.FileIndex(folder.Entry(index).Name()) != index)
    throw std::runtime_error("Cannot load file (dublicate name)");
  return folder.ReadMember(index);
}

}  // namespace bf
