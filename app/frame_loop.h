// frame_loop.h: the main loop's pass in its fixed order, the tick it reads once a pass, the
// frame-rate measurement, the fatal flag, and the queue by which other threads reach the main
// thread.
#pragma once

#include <cstdint>
#include <string>

#include "base/clock.h"
#include "base/thread_queue.h"

namespace bf {

// The work a pass runs; the engine object supplies it.
class IFramePass {
 public:
  virtual ~IFramePass() = default;
  // The fatal flag was set: the window closes and the loop ends.
  virtual void CloseOnFatalError() = 0;
  // False while there is no display: the pass ends after the tick is read.
  virtual bool CanDraw() const = 0;
  // The time-driven parts of the game, by game state.
  virtual void TickTimer(TTick now) = 0;
  // Composes and presents the frame; a failure raises.
  virtual void DrawFrame(TTick now) = 0;
  // The message a failing DrawFrame ends the program with.
  virtual std::string DrawFailureMessage() const = 0;
  // After presenting: the previous cursor position, the empty rectangle lists.
  virtual void EndFrame() = 0;
  // A new per-second frame count was sampled.
  virtual void FrameRateSampled(int currentFPS) = 0;
};

class TFrameLoop {
 public:
  // The program's start: the tick count from which the game's clock runs on.
  void Start();
  uint32_t StartTick() const { return StartTickValue; }

  // One pass (AppIdle): the fatal flag, the tick, the other threads' messages, the timers, the
  // frame and its presentation, the frame-rate sample.
  void RunPass(IFramePass& pass);

  // The tick of the current pass; message handlers between passes see that of the last one.
  TTick NowTick() const { return Now; }
  TTick PrevTick() const { return Prev; }
  // Reads the platform's tick outside a pass (pausing the game clock, the first pass's time).
  TTick ReadTick() { return Ticks.Advance(TickCount()); }
  // The start of play's clock: the current tick becomes the pass's and the previous pass's.
  void BeginPasses() { Now = Prev = ReadTick(); }
  // The first frame-rate sample is counted from here.
  void StartFrameRate() { LastFPSSampleTick = ReadTick(); }

  void SetFatalError() { Fatal = true; }
  bool FatalError() const { return Fatal; }

  // The frame composer counts every frame it draws.
  void CountFrame() { ++FrameCounter; }
  void ResetFrameCounter() { FrameCounter = 0; }
  int CurrentFPS() const { return CurrentFPSValue; }
  double AverageFPS() const { return AverageFPSValue; }

  // Other threads push here; the pass writes their log lines and reports what was dropped.
  TThreadMessages& ThreadMessages() { return Messages; }

 private:
  void DrainThreadMessages();
  void SampleFrameRate(IFramePass& pass);

  TTickCounter Ticks;
  uint32_t StartTickValue = 0;
  TTick Now = 0;
  TTick Prev = 0;
  bool Fatal = false;
  int FrameCounter = 0;
  int CurrentFPSValue = 0;
  int FPSSamples = 0;
  double AverageFPSValue = 0;
  TTick LastFPSSampleTick = 0;
  TThreadMessages Messages;
};

}  // namespace bf
