// rules_bench.h: the game's own rules run over the pack's members, so that the forge checks the
// tables and levels exactly as the game will read and play them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/random_source.h"
#include "game/game.h"
#include "game/null_services.h"
#include "tools/forge/content_pack.h"

namespace forge {

// The pack's members by name (ignoring case).
class TPackHost : public bf::IMemberSource {
 public:
  explicit TPackHost(const TContentPack& pack);
  std::optional<bf::TMemberBytes> FindFolderMember(const std::string& name) override;

 private:
  std::map<std::string, bf::TMemberBytes> Members;  // by lower-cased name
};

// The game object with the pack's board tables and piece types; one level loaded at a time.
class TRulesBench {
 public:
  // Loads the tables and types through the game's loader; raises on bad tables.
  explicit TRulesBench(const TContentPack& pack);
  // Loads a level member through the game's loader; raises when the loader fails.
  void LoadLevel(const std::string& name);

  const bf::TLayers& Layers() const { return Game.Level.Layers; }
  // The game's fit test of a simple type on an empty frag of a layer.
  bool Fits(int layer, int frag, int simpleType);
  // Puts a simple type on a frag, or takes the last one put on the layer away again.
  void Place(int layer, int frag, int simpleType);
  void TakeBackLast(int layer);
  // The layer's frag under a screen point (the layer's altitude is added), -1 when none.
  int FragAtScreenPoint(int layer, bf::TPoint point) const;
  int SimpleTypeCount() const { return static_cast<int>(Game.Tables.Board.FishkasTypes.size()); }

 private:
  TPackHost Host;
  bf::TNullAudio Audio;
  bf::TNullInterface Interface;
  bf::TNullEffects Effects;
  bf::TNullScreen Screen;
  bf::TRandomSource Random{1};
  bf::TGame Game;
};

}  // namespace forge
