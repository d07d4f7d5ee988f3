// audio_synth.cpp: the synthesiser's building blocks.
#include "tools/forge/audio_synth.h"

#include <algorithm>
#include <cmath>

namespace forge::synth {

// Builds sounds sample by sample, from single-value sources up to whole buffers. Noise,
// oscillators and filters keep state that moves on with each call, so the number and order of
// calls shape the result, while the envelopes depend only on their arguments. Pluck feeds noise
// through a one-pole filter into a delay line, and Bell sums enveloped sine oscillators. The
// buffers can then be layered with MixInto and given space with Reverb. Finish sets the peak
// level, so anything mixed in after it would change that peak.
uint32_t Fnv1a(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * Rate)); }

// The three shifts each work on the result of the one before, so their order is part of the
// sequence. A zero state would stay zero for good, which is why the constructor replaces a zero
// seed.
uint32_t TNoise::NextBits() {
  State ^= State << 13;
  State ^= State >> 17;
  State ^= State << 5;
  return State;
}

// Keeping the top 24 bits lets a float hold the number exactly, so the result cannot round up to
// 1. A shifted value of 8388608 gives 0.
float TNoise::Next() { return static_cast<float>(NextBits() >> 8) / 8388608.f - 1.f; }

double TNoise::Uniform(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(NextBits() >> 8) / 16777216.0); }

// Nonzero only within one step of the wrap: it goes from -1 at t = 0 back to 0 at t = dt, and
// rises from 0 to 1 as t nears 1. Halfway through the first step it is 0.5 + 0.5 - 0.25 - 1 =
// -0.25.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float TOsc::Next(double hz) {
  // The cap at half a cycle means one subtraction is enough to wrap the phase below.
  const double dt = std::min(0.5, std::fabs(hz) / Rate);
  double v = 0;
  switch (Wave) {
    case TWave::Sine:
      v = std::sin(2 * Pi * Phase);
      break;
    case TWave::Triangle:
      v = Phase < 0.5 ? 4 * Phase - 1 : 3 - 4 * Phase;
      break;
    case TWave::Saw:
      v = 2 * Phase - 1 - PolyBlep(Phase, dt);
      break;
    case TWave::Square:
      // The square jumps up at phase 0 and down at 0.5, so the second correction is shifted half a
      // cycle and has the opposite sign. At phase 0.5 the sum is -1 + 0 + 1 = 0, the middle of the
      // fall.
      v = (Phase < 0.5 ? 1 : -1) + PolyBlep(Phase, dt) - PolyBlep(std::fmod(Phase + 0.5, 1.0), dt);
      break;
  }
  Phase += dt;
  if (Phase >= 1) Phase -= 1;
  return static_cast<float>(v);
}

// The release starts from the level reached at `held`, so a note let go during its attack doesn't
// jump. With attack 0.1, held 0.05 and release 0.2, the level is 0.5 at let-go and 0.25 at t =
// 0.15. A zero attack, decay or release skips its own division.
double Adsr(double t, double attack, double decay, double sustain, double release, double held) {
  if (t < 0) return 0;
  auto level = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < held) return level(t);
  const double r = t - held;
  return r >= release ? 0 : level(held) * (1 - r / release);
}

double Strike(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Dividing by a0 here spares Process a division per sample. The sample history is left alone, so a
// sweep can retune between samples.
void TBiquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  B0 = b0 / a0;
  B1 = b1 / a0;
  B2 = b2 / a0;
  A1 = a1 / a0;
  A2 = a2 / a0;
}

void TBiquad::SetLowPass(double hz, double q) {
  // The clamp keeps the cutoff from 10 to 19845 Hz, below half the sample rate, where the formulas
  // hold.
  const double w = 2 * Pi * std::clamp(hz, 10.0, Rate * 0.45) / Rate, a = std::sin(w) / (2 * q), c = std::cos(w);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void TBiquad::SetBandPass(double hz, double q) {
  const double w = 2 * Pi * std::clamp(hz, 10.0, Rate * 0.45) / Rate, a = std::sin(w) / (2 * q), c = std::cos(w);
  Set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

TBiquad TBiquad::LowPass(double hz, double q) {
  TBiquad f;
  f.SetLowPass(hz, q);
  return f;
}

TBiquad TBiquad::HighPass(double hz, double q) {
  TBiquad f;
  const double w = 2 * Pi * std::clamp(hz, 10.0, Rate * 0.45) / Rate, a = std::sin(w) / (2 * q), c = std::cos(w);
  f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
  return f;
}

TBiquad TBiquad::BandPass(double hz, double q) {
  TBiquad f;
  f.SetBandPass(hz, q);
  return f;
}

// The older history values must be moved before the newer ones are overwritten.
float TBiquad::Process(float x) {
  const double y = B0 * x + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
  X2 = X1;
  X1 = x;
  Y2 = Y1;
  Y1 = y;
  return static_cast<float>(y);
}

TOnePole::TOnePole(double hz) : A(1 - std::exp(-2 * Pi * hz / Rate)) {}

float TOnePole::Process(float x) {
  Y += A * (x - Y);
  return static_cast<float>(Y);
}

TBuffer Pluck(double hz, double seconds, double brightness, TNoise& noise) {
  // The delay line holds one cycle in whole frames, so pitch is approximate: 440 Hz gives 100.2,
  // stored as 100 frames.
  const auto period = std::max<size_t>(2, static_cast<size_t>(std::lround(Rate / hz)));
  std::vector<float> line(period);
  // A softened burst: brightness 0 starts from a low-passed burst, 1 from white noise.
  TOnePole soft(200 + brightness * 8000);
  for (float& v : line) v = soft.Process(noise.Next());
  TBuffer out(Frames(seconds));
  size_t at = 0;
  const double keep = 0.996 + 0.0035 * brightness;
  for (float& v : out) {
    const size_t next = (at + 1) % period;
    v = line[at];
    // Averaging neighbours dulls high harmonics faster than low ones, and `keep` below 1 makes the
    // whole string die away.
    line[at] = static_cast<float>(keep * 0.5 * (line[at] + line[next]));
    at = next;
  }
  return out;
}

TBuffer Bell(double hz, double seconds, const std::vector<TPartial>& partials) {
  TBuffer out(Frames(seconds));
  for (const TPartial& p : partials) {
    TOsc osc(TWave::Sine);
    // Partials have separate oscillators and decays, and their levels simply add up.
    for (size_t k = 0; k < out.size(); ++k) {
      const double t = static_cast<double>(k) / Rate;
      out[k] += static_cast<float>(p.Level * Strike(t, 0.002, p.Decay) * osc.Next(hz * p.Ratio));
    }
  }
  return out;
}

void MixInto(TBuffer& into, const TBuffer& add, size_t at, double gain) {
  // Growing first keeps the writes in range, and any gap before `at` becomes silence.
  if (into.size() < at + add.size()) into.resize(at + add.size(), 0.f);
  for (size_t k = 0; k < add.size(); ++k) into[at + k] += static_cast<float>(add[k] * gain);
}

TBuffer Reverb(const TBuffer& dry, double wet, double roomSize, double tail) {
  TBuffer in = dry;
  in.resize(dry.size() + Frames(tail), 0.f);
  static const int CombDelays[4] = {1557, 1617, 1491, 1422};
  static const int AllPassDelays[2] = {225, 556};
  TBuffer sum(in.size(), 0.f);
  // The combs run side by side on the same input, with different lengths so their echoes don't
  // coincide.
  for (int delay : CombDelays) {
    std::vector<float> line(static_cast<size_t>(delay), 0.f);
    size_t at = 0;
    double damp = 0;
    for (size_t k = 0; k < in.size(); ++k) {
      const float out = line[at];
      // The smoothing sits inside the feedback path, so repeats lose treble as they go round;
      // `roomSize` has to stay below 1 for them to fade.
      damp = out * 0.7 + damp * 0.3;
      line[at] = static_cast<float>(in[k] + damp * roomSize);
      at = (at + 1) % line.size();
      sum[k] += out * 0.25f;
    }
  }
  for (int delay : AllPassDelays) {
    std::vector<float> line(static_cast<size_t>(delay), 0.f);
    size_t at = 0;
    // These run in series, rewriting the combs' sum in place.
    for (float& v : sum) {
      const float buffered = line[at];
      line[at] = v + buffered * 0.5f;
      v = buffered - v;
      at = (at + 1) % line.size();
    }
  }
  for (size_t k = 0; k < in.size(); ++k) in[k] = static_cast<float>(in[k] * (1 - wet) + sum[k] * wet);
  return in;
}

void Finish(TBuffer& sound, double peakDb, double fadeInMs, double fadeOutMs) {
  // Fade lengths are cut to the sound's length, so a very short sound stays in range.
  const size_t in = std::min(sound.size(), Frames(fadeInMs / 1000)), out = std::min(sound.size(), Frames(fadeOutMs / 1000));
  for (size_t k = 0; k < in; ++k) sound[k] *= static_cast<float>(k) / static_cast<float>(in);
  for (size_t k = 0; k < out; ++k) sound[sound.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(out);
  // The peak is measured after the fades, since they may have lowered the loudest sample. Silence
  // returns early because there is no peak to divide by.
  float peak = 0;
  for (float v : sound) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20) / peak);
  for (float& v : sound) v *= scale;
}

}  // namespace forge::synth
