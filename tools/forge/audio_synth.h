// audio_synth.h: the content builder's synthesiser: oscillators, noise, envelopes, filters and a
// small reverb, all deterministic (our own noise source, no distributions whose output differs
// between standard libraries). Sounds are mono float PCM at 44100 Hz.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace forge::synth {

inline constexpr int Rate = 44100;
inline constexpr double Pi = 3.14159265358979323846;

using TBuffer = std::vector<float>;

uint32_t Fnv1a(std::string_view text);
size_t Frames(double seconds);

// xorshift32, seeded from a name so every sound has noise of its own.
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : State(seed ? seed : 0x9E3779B9u) {}
  uint32_t NextBits();
  float Next();                       // uniform in [-1, 1)
  double Uniform(double lo, double hi);  // uniform in [lo, hi)

 private:
  uint32_t State;
};

enum class TWave { Sine, Triangle, Saw, Square };

// The polyBLEP correction at phase `t` (cycles) for a phase step of `dt`: subtracted at a saw's
// edge, it takes away the aliasing of the jump.
double PolyBlep(double t, double dt);

// A band-limited oscillator (polyBLEP edges on saw and square).
class TOsc {
 public:
  explicit TOsc(TWave wave, double phase = 0) : Wave(wave), Phase(phase) {}
  float Next(double hz);

 private:
  TWave Wave;
  double Phase;  // cycles
};

// Attack, decay, sustain level, release: the level at `t` s of a note held for `held` s.
double Adsr(double t, double attack, double decay, double sustain, double release, double held);
// exp(-t / tau) after a linear attack of `attack` s.
double Strike(double t, double attack, double tau);

// Biquad filters (the cookbook forms), and a one-pole low-pass.
class TBiquad {
 public:
  static TBiquad LowPass(double hz, double q = 0.707);
  static TBiquad HighPass(double hz, double q = 0.707);
  static TBiquad BandPass(double hz, double q);
  // Retunes in place, keeping its state (for sweeps).
  void SetLowPass(double hz, double q = 0.707);
  void SetBandPass(double hz, double q);
  float Process(float x);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};

class TOnePole {
 public:
  explicit TOnePole(double hz);
  float Process(float x);

 private:
  double A;
  double Y = 0;
};

// A plucked string (Karplus-Strong) at `hz`, `seconds` long.
TBuffer Pluck(double hz, double seconds, double brightness, TNoise& noise);
// A bell or chime: inharmonic partials (ratio, level, decay in s) over `hz`.
struct TPartial {
  double Ratio;
  double Level;
  double Decay;
};
TBuffer Bell(double hz, double seconds, const std::vector<TPartial>& partials);

// Adds `add` x `gain` into `into` from frame `at`, growing `into` as needed.
void MixInto(TBuffer& into, const TBuffer& add, size_t at, double gain = 1);
// A few combs and all-passes: space around a dry sound; `tail` s are added for it to ring out.
TBuffer Reverb(const TBuffer& dry, double wet, double roomSize, double tail);
// Short fades at both ends so nothing clicks, then a scale so the peak sits at `peakDb` dBFS.
void Finish(TBuffer& sound, double peakDb, double fadeInMs = 2, double fadeOutMs = 10);

}  // namespace forge::synth
