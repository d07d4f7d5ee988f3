// frame_loop.cpp: the pass of the main loop and the frame-rate sample.
#include "app/frame_loop.h"

#include <exception>

#include "base/log.h"
#include "base/zel_exception.h"

namespace bf {

void TFrameLoop::Start() {
  StartTickValue = TickCount();
  Ticks = TTickCounter(StartTickValue);
  Now = Prev = Ticks.Now();
}

void TFrameLoop::RunPass(IFramePass& pass) {
  if (Fatal) {
    pass.CloseOnFatalError();
    return;
  }
  // One reading of the tick a pass: every deadline of the pass is compared with the same time.
  Now = ReadTick();
  DrainThreadMessages();
  if (!pass.CanDraw()) return;
  pass.TickTimer(Now);
  try {
    pass.DrawFrame(Now);
  } catch (const std::exception& e) {
    LogPlainError(e);
    Fatal = true;
    throw ZelException(pass.DrawFailureMessage());
  }
  pass.EndFrame();
  SampleFrameRate(pass);
  Prev = Now;
}

void TFrameLoop::DrainThreadMessages() {
  Messages.Drain([](const TThreadMessage& message) {
    if (message.Kind == TThreadMessageKind::Log) WriteLog(message.Text);
  });
  if (const uint64_t dropped = Messages.TakeDropped())
    WriteLog(std::to_string(dropped) + " messages from other threads were dropped");
}

void TFrameLoop::SampleFrameRate(IFramePass& pass) {
  if (Now - LastFPSSampleTick <= 1000) return;
  LastFPSSampleTick = Now;
  CurrentFPSValue = FrameCounter & 0xFF;
  pass.FrameRateSampled(CurrentFPSValue);
  ++FPSSamples;
  const double n = FPSSamples;
  AverageFPSValue = (n - 1) * AverageFPSValue / n + CurrentFPSValue / n;
  FrameCounter = 0;
}

}  // namespace bf
