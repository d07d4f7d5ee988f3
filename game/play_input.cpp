// play_input.cpp: the one entry of input into play and its gating.
#include "game/demo.h"
#include "game/game.h"

namespace bf {

TPlayInput TGame::ClickInput(TPoint at) const {
  return {Level.HeldFishka < 0 ? TPlayAction::Take : TPlayAction::Lay, at};
}

bool TGame::HandlePlayInput(const TPlayInput& input) {
  const bool taken = TakePlayInput(input);
  // Only what the game took is recorded, so a replay meets no input the game once refused.
  if (taken && DemoRecorder) DemoRecorder->OnInput(input, NowTick);
  return taken;
}

bool TGame::TakePlayInput(const TPlayInput& input) {
  if (State != StatePlay) return false;
  const bool holding = Level.HeldFishka >= 0;
  switch (input.Action) {
    case TPlayAction::Take:
    case TPlayAction::Lay:
      // A take or lay recorded against another hand (a demo out of step) changes nothing.
      if ((input.Action == TPlayAction::Lay) != holding) return false;
      if (Level.LevelFinished) return true;
      LeftMouseDownInGamePlay(input.At.X, input.At.Y);
      // The first lesson moves on after every click until its bonus step, which runs once.
      if (Progress.CurrentScene == 1 && Progress.CurrentLevel == 0 && Level.TutorialStep < 7) DoNexttutorialStep();
      return true;
    case TPlayAction::Turn:
    case TPlayAction::TurnBack:
      RotateHeldFishka(input.Action == TPlayAction::TurnBack);
      return true;
    case TPlayAction::Move:
      MouseMoveInGamePlay(input.At.X, input.At.Y);
      return true;
  }
  return false;
}

}  // namespace bf
