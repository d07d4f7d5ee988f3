// rules_bench.cpp: the pack-backed host and the game object driven by the checks.
#include "tools/forge/rules_bench.h"

#include <stdexcept>

#include "base/helpers.h"

namespace forge {

// Runs the game's own object over the pack's members, so that checks ask the game's rules and not
// a copy of them. TPackHost answers requests for members from a map keyed by lower-cased name, and
// TRulesBench loads the board tables once when it is made. A level must be loaded before the
// probes are used, since they index its layers directly.
TPackHost::TPackHost(const TContentPack& pack) {
  for (const TMember& m : pack.Members()) Members.emplace(bf::LowerCase(m.Name), bf::TMemberBytes(m.Bytes));
}

std::optional<bf::TMemberBytes> TPackHost::FindFolderMember(const std::string& name) {
  const auto it = Members.find(bf::LowerCase(name));
  if (it == Members.end()) return std::nullopt;
  return it->second;
}

TRulesBench::TRulesBench(const TContentPack& pack) : Host(pack), Game({Audio, Interface, Effects, Screen, Host}, Random) {
  Game.LoadRombTables("Romb");
  Game.Progress.CurrentScene = 0;  // no tutorial warnings while probing
}

void TRulesBench::LoadLevel(const std::string& name) {
  // Asked first, so that an absent member and a refused one give different messages.
  if (!Host.FindFolderMember(name)) throw std::runtime_error(name + ": not in the pack");
  if (!Game.LoadLevelFromXML(name)) throw std::runtime_error(name + ": the game's level loader refused it");
}

bool TRulesBench::Fits(int layer, int frag, int simpleType) { return Game.InspectConnects(frag, simpleType, false, layer); }

void TRulesBench::Place(int layer, int frag, int simpleType) {
  Game.Level.Layers[layer].Place(frag, simpleType, -1);  // no piece stands behind a probe
}

void TRulesBench::TakeBackLast(int layer) {
  Game.Level.Layers[layer].TakeBackLast();
}

int TRulesBench::FragAtScreenPoint(int layer, bf::TPoint point) const {
  // Raised layers are drawn higher up, so the lift is added back before the lookup.
  return Game.FragAtPoint(point.X, point.Y + Game.Level.Layers[layer].Altitude * bf::AltitudeStep, layer);
}

}  // namespace forge
