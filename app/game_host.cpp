// game_host.cpp: archive members, pictures, redraw, the game screen and sounds for the rules.
#include "app/game_host.h"

#include "app/data_archive.h"
#include "app/engine_display.h"
#include "app/engine_ui.h"
#include "app/presenter.h"
#include "audio/game_audio.h"
#include "base/helpers.h"
#include "base/log.h"
#include "screen/game_screen.h"
#include "screen/scene.h"

namespace bf {

// Carries out what the game rules ask for by handing each call to the archive, surface engine,
// presenter, sound module or interface engine. Drawing is deferred: requests collect in a list
// until DrawScreenRequests works through them, while picture, sound and widget calls go to their
// subsystem at once. Calls that come before the surfaces, the screen or the interface exist are
// mostly dropped or answered with an empty result.
std::optional<TMemberBytes> TEngineGameHost::FindFolderMember(const std::string& name) { return Archive.FindMember(name); }

void TEngineGameHost::DrawScreenRequests() {
  // The list is taken out of the member first, so a request queued while these are drawn waits for
  // the next call and cannot disturb the loop.
  const std::vector<TScreenRequest> requests = std::move(Requests);
  Requests.clear();
  for (const TScreenRequest& request : requests) {
    if (request.What == TScreenDraw::Redraw)
      Presenter.MarkRedraw(request.Area);
    else if (request.What == TScreenDraw::SceneBack)
      MakeSceneBack();
    else if (Screen)
      Screen->DrawRequest(request);
  }
}

TTick TEngineGameHost::GameNow() const { return Game ? Game->NowTick : 0; }

void TEngineGameHost::MakeSceneBack() {
  // AttachScreen sets Screen and Game together, so testing Screen also covers the dereference of
  // Game.
  if (Screen) bf::MakeSceneBack(*Game, *Display.Surfaces(), *this, *this, Screen->ShadowOffset);
}

std::optional<TPoint> TEngineGameHost::PictureSize(const std::string& name) {
  const TSurface* surface = Display.Surfaces() ? Display.Surfaces()->FindSurface(name) : nullptr;
  if (!surface) return std::nullopt;
  return TPoint{surface->Width, surface->Height};
}

int TEngineGameHost::PictureAlpha(const std::string& name, int x, int y) {
  const TSurface* surface = Display.Surfaces() ? Display.Surfaces()->FindSurface(name) : nullptr;
  // -1 means no such picture or a point outside it, distinct from 0, a fully transparent pixel;
  // the bounds also keep the index below inside the map.
  if (!surface || x < 0 || y < 0 || x >= surface->Width || y >= surface->Height) return -1;
  if (!surface->HasAlpha()) return 255;  // a picture without alpha map is opaque
  // The map is stored row by row: in a picture 100 wide, x 5 and y 2 read entry 205.
  return surface->Alpha[static_cast<size_t>(y) * surface->Width + x];
}

void TEngineGameHost::LoadPicture(const std::string& name) {
  TSurfEngine* surfaces = Display.Surfaces();
  TFileFolder* folder = Archive.Files();
  // A name that already has a surface is left alone, so repeated loads cost nothing and keep the
  // picture in memory.
  if (!surfaces || !folder || surfaces->SurfaceIndex(name) >= 0) return;
  const size_t dot = name.rfind('.');
  // "Cat.PNG" gives "png"; a name without a dot gives an empty ending and is read as JPG.
  const std::string ending = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
  if (ending == "png")
    surfaces->LoadPNGFromArchive(name, *folder, name);
  else
    surfaces->LoadJPGFromArchive(name, *folder, name);
}

void TEngineGameHost::FreeLevelPicture(const std::string& name) {
  // Pictures listed as permanent outlive the level, even when a level names them too.
  if (Display.Surfaces() && !Display.Permanent().Contains(name)) Display.Surfaces()->DeleteSurface(name);
}

void TEngineGameHost::ReopenDataArchive() { Archive.Reopen(); }

void TEngineGameHost::PlaySound(const std::string& name) { Audio.Sounds().PlaySound(name); }

void TEngineGameHost::AddSoundEffect(const std::string& name, int64_t start, int pausePeriod, int workPeriod, int period,
                                     bool periodic) {
  Audio.Sounds().AddSoundEffect(name, start, pausePeriod, workPeriod, period, periodic, Audio.Sounds().LastPassTick());
}

void TEngineGameHost::ClearSoundEffects() { Audio.Sounds().ClearSoundEffects(); }

// A level's music and every return to the title or the map fade the old music out and the new
// one in over the same time.
void TEngineGameHost::PlayMusic(const std::string& name, int fadeMs, int position) {
  Audio.Sounds().ChangeMusic(name, fadeMs, 0, position, fadeMs, Audio.Sounds().LastPassTick());
}

// The music stops at once at the end of a level and at game over.
void TEngineGameHost::StopMusic() { Audio.Sounds().StopMusic(false); }

void TEngineGameHost::SetWidgetProperty(const std::string& widget, const std::string& property, const std::string& value) {
  TZelInterfaceEngine* ui = Ui.Interface();
  if (!ui) return;
  try {
    ui->SetProp(widget, property, value);
  } catch (const std::exception& e) {
    WriteLog("The game could not set " + widget + "." + property + " to \"" + value + "\": " + e.what());
  }
}

void TEngineGameHost::ShowWindow(const std::string& window) {
  if (TZelInterfaceEngine* ui = Ui.Interface()) ui->ShowModal(window);
}

}  // namespace bf
