// game_host_effects.cpp: the rules' effect requests carried out by the effect manager, and the
// effects' step of each pass.
#include <algorithm>

#include "app/game_host.h"
#include "app/presenter.h"
#include "fx/effect_manager.h"
#include "game/game.h"
#include "screen/game_screen.h"

namespace bf {

namespace {

TEffectCallback CallbackOf(TEffectOnDelete action) {
  return action == TEffectOnDelete::RainLanding ? TEffectCallback::RainLanding : TEffectCallback::None;
}

}  // namespace

void TEngineGameHost::AttachEffects(TEffectManager& effects) {
  Effects = &effects;
  effects.SetDeleteHandler([this](TEffectCallback what, const std::string& data) {
    if (what == TEffectCallback::RainLanding && Game) Game->RainLanding(data);
  });
}

// Moves clone their prototype and take the rules' path; the bomb's blast is a copy of its
// prototype; texts and everything else are read from their file.
void TEngineGameHost::StartScreenEffect(const TScreenEffectRequest& effect) {
  if (!Effects) return;
  TEffectRequest request;
  request.Name = effect.Name;
  request.File = effect.Template;
  request.Position = effect.Position;
  request.Start = effect.Start;
  request.Clip = InclusiveRect(effect.Clip);
  request.CallbackData = effect.CallbackData;
  request.OnDelete = CallbackOf(effect.OnDelete);
  if (!effect.MorphFunction.empty()) {
    request.Text = effect.Picture;
    Effects->CreateMoveEffect(request, effect.MorphFunction, effect.PathScript, effect.Duration);
  } else if (effect.Template == "efBreakFishka.xml") {
    Effects->CreateEffectFromPrototype(request);
  } else if (!effect.Font.empty()) {
    request.Text = effect.Text;
    request.Font = effect.Font;
    Effects->CreateZelEffectFromFile(TEffectList::Screen, request);
  } else {
    request.Text = effect.Picture;
    Effects->CreateZelEffectFromFile(TEffectList::Screen, request);
  }
}

void TEngineGameHost::DeleteScreenEffects(const std::string& name, bool firstOnly) {
  if (!Effects) return;
  if (firstOnly)
    Effects->DeleteZelScreenEffectByName(TEffectList::Screen, name);
  else
    Effects->DeleteAllScreenEffectByName(TEffectList::Screen, name);
}

std::vector<std::string> TEngineGameHost::CreateLevelEffect(const TLevelEffectRequest& effect) {
  std::vector<std::string> pictures;
  if (!Effects) return pictures;
  TEffectRequest request;
  request.Name = effect.Name;
  request.File = effect.FileName;
  request.Position = effect.Position;
  request.Start = effect.Start;
  request.Clip = InclusiveRect(effect.Clip);
  request.Scrollable = effect.Scrollable;
  request.Active = effect.Visible;
  request.Period = effect.Period;
  if (!Effects->CreateZelEffectFromFile(TEffectList::Level, request)) return pictures;
  // The level loads the pictures its effects draw; an effect added in play (at a scene's end)
  // has them loaded at once.
  const TPartEffect* record = Effects->Record(TEffectList::Level, Effects->Count(TEffectList::Level) - 1);
  record->Effect->Systems.ForEach([&](const TZelParticleSystem& system) {
    if (!system.Resource.empty()) pictures.push_back(system.Resource);
    return true;
  });
  if (Game && Game->GameState() == StateSceneFinish)
    for (const std::string& picture : pictures) LoadPicture(picture);
  return pictures;
}

void TEngineGameHost::DeleteAllEffects() {
  if (!Effects) return;
  Effects->ClearList(TEffectList::Screen);
  Effects->ClearList(TEffectList::Level);
}

void TEngineGameHost::SetDropSectionLifetime(int ms) {
  TZelParticleEffect* portal = Effects ? Effects->Prototype("efDropSection.xml") : nullptr;
  if (!portal) return;
  portal->Systems.ForEach([&](TZelParticleSystem& system) {
    system.MaxLifetime = static_cast<uint32_t>(std::max(ms, 0));
    return true;
  });
}

void TEngineGameHost::TickEffects(TTick now, int gameState) {
  if (!Effects) return;
  TStatePrototypes states;
  states.PlayArea = gameState == StatePlay || gameState == StateLayerFall || gameState == StateWindow;
  states.Map = gameState == StateMap;
  states.Title = gameState == StateTitle;
  Effects->TickEffectsTimer(static_cast<uint32_t>(now), states);
  // An animation that ended by itself ends in the rules too, so the two never disagree.
  for (const int animation : Effects->TakeEndedCatAnimations())
    if (Game) Game->CatAnimationEnded(animation, now);
  if (Effects->TakeFullScreenMark()) Presenter.MarkRedraw(WholeScreen);
  if (Effects->TakeFullRedrawRequest() && Screen) Screen->DrawGameStateBackground(gameState);
}

}  // namespace bf
