// audio_sounds.cpp: the recipes. Stone on stone for the pieces, glass and bells for rewards, a
// small cat for the cat, and the sea, wind and creatures of the scenes for ambience. Effects end
// within 1.5 s and ambience within 6 s; every sound peaks below -1 dBFS.
#include "tools/forge/audio_sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace forge {

namespace {

using namespace synth;

// Makes the game's sounds from a table of recipes. MakeSound picks an entry, seeds a noise
// generator from its name, runs the recipe and brings the result to the entry's level. Recipes
// build short voices with the helpers above the table, lay them over each other with MixInto at
// offsets in frames, and often add Reverb. The noise is drawn in sequence, so an added, dropped or
// reordered draw changes what follows within that sound, but no other sound.
double Time(size_t k) { return static_cast<double>(k) / Rate; }
// 3 gives C5 at about 523 Hz, -9 gives C4 at about 262 Hz.
double NoteHz(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12); }

// Noise through a band-pass whose centre glides exponentially from f0 to f1, shaped by `env`.
TBuffer NoiseSweep(TNoise& noise, double seconds, double f0, double f1, double q, const std::function<double(double)>& env) {
  TBuffer out(Frames(seconds));
  TBiquad band = TBiquad::BandPass(f0, q);
  for (size_t k = 0; k < out.size(); ++k) {
    const double t = Time(k);
    // The filter is retuned once in 32 frames, which spares the work of doing it each frame and is
    // still too fine to hear as steps. Equal times cover equal intervals: from 700 to 2200 Hz, the
    // halfway point is about 1241 Hz. Both ends must be above zero.
    if (k % 32 == 0) band.SetBandPass(f0 * std::pow(f1 / f0, t / seconds), q);
    out[k] = static_cast<float>(band.Process(noise.Next()) * env(t));
  }
  return out;
}

// An oscillator whose pitch glides exponentially from f0 to f1, shaped by `env`.
TBuffer Glide(TWave wave, double seconds, double f0, double f1, const std::function<double(double)>& env) {
  TBuffer out(Frames(seconds));
  TOsc osc(wave);
  for (size_t k = 0; k < out.size(); ++k) {
    const double t = Time(k);
    // The pitch is worked out for each frame, so the glide has no steps. With f0 equal to f1 the
    // ratio is 1 and the note stays level, as in the alert.
    out[k] = static_cast<float>(osc.Next(f0 * std::pow(f1 / f0, t / seconds)) * env(t));
  }
  return out;
}

// A stone knock: a low body with a quick drop in pitch and a short bright click on top.
TBuffer Knock(TNoise& noise, double bodyHz, double seconds, double click, double clickHz) {
  // The body starts at 1.6 times its pitch: a 150 Hz knock falls from 240 Hz. Its decay is a fifth
  // of the length, so a longer knock also rings longer.
  TBuffer out = Glide(TWave::Sine, seconds, bodyHz * 1.6, bodyHz, [&](double t) { return Strike(t, 0.001, seconds / 5); });
  // The click lasts 30 ms whatever the body's length, and can outlast a very short body such as
  // the 25 ms one of Click.ogg.
  MixInto(out, NoiseSweep(noise, 0.03, clickHz, clickHz * 0.7, 1.5, [](double t) { return Strike(t, 0.0005, 0.006); }), 0, click);
  return out;
}

// A small cat's voice: a saw with a pitch contour through two formants that move from an "ee"
// towards an "ow"; `pitch(t)` gives Hz, `open(t)` from 0 (closed) to 1 (open).
TBuffer CatVoice(double seconds, const std::function<double(double)>& pitch, const std::function<double(double)>& open,
                 const std::function<double(double)>& env, TNoise& noise) {
  TBuffer out(Frames(seconds));
  TOsc saw(TWave::Saw);
  TOsc round(TWave::Sine);
  TBiquad f1 = TBiquad::BandPass(700, 5), f2 = TBiquad::BandPass(1800, 6);
  // Two equal low-passes in a row cut the saw's buzz more steeply than one.
  TBiquad soft = TBiquad::LowPass(3200), softer = TBiquad::LowPass(3200);
  for (size_t k = 0; k < out.size(); ++k) {
    const double t = Time(k), o = open(t);
    if (k % 32 == 0) {
      // As the mouth opens, the formants move towards each other: 400 and 2300 Hz when closed, 900
      // and 1400 Hz when open. `open` should stay within 0 to 1, or they leave this range.
      f1.SetBandPass(400 + 500 * o, 5);
      f2.SetBandPass(2300 - 900 * o, 6);
    }
    // A tiny random wobble in pitch keeps the voice from sounding like a machine. It and the
    // breath noise below each take a draw per frame.
    const double jitter = 1 + 0.004 * noise.Next();
    const double hz = pitch(t) * jitter;
    const float src = saw.Next(hz) + 0.05f * noise.Next();
    // The sine follows the same pitch but skips the formants, so the fundamental stays present
    // wherever they move.
    const float voiced = 1.6f * f1.Process(src) + 0.8f * f2.Process(src) + 0.35f * round.Next(hz);
    out[k] = static_cast<float>(softer.Process(soft.Process(voiced)) * env(t));
  }
  return out;
}

TBuffer Chime(double hz, double seconds, double decay) {
  // Each partial is a ratio to the base, a level and a decay. The ratios are those of a free metal
  // bar, and the higher partials die sooner, so the strike is bright and the tail pure.
  return Bell(hz, seconds, {{1, 1, decay}, {2.76, 0.35, decay * 0.5}, {5.4, 0.15, decay * 0.3}, {8.93, 0.06, decay * 0.2}});
}

TBuffer Marimba(double hz, double seconds) { return Bell(hz, seconds, {{1, 1, 0.25}, {3.93, 0.25, 0.06}, {9.2, 0.05, 0.02}}); }

TBuffer Metallic(double hz, double seconds) {
  // Close, uneven ratios and short decays give a clink with no clear pitch.
  return Bell(hz, seconds, {{1, 1, 0.12}, {1.48, 0.7, 0.1}, {2.37, 0.5, 0.08}, {3.6, 0.3, 0.05}});
}

// Ambience: noise shaped by a slow envelope, with fades long enough to loop unnoticed.
TBuffer Surf(TNoise& noise, double seconds, double swells, double lowHz, double highHz) {
  TBuffer out(Frames(seconds));
  // Mind the names: lowHz is the low-pass cutoff and so the higher of the two, for example 900
  // against 120.
  TBiquad low = TBiquad::LowPass(lowHz), high = TBiquad::HighPass(highHz);
  TOnePole drift(0.7);
  for (size_t k = 0; k < out.size(); ++k) {
    const double t = Time(k);
    // Runs from 0 to 1 and back `swells` times. With a whole number it starts and ends at 0: two
    // swells in 5 s peak at 1.25 s and 3.75 s.
    const double swell = 0.5 - 0.5 * std::cos(2 * Pi * swells * t / seconds);
    // The surf brightens as it swells: a lowHz of 900 moves between 540 and 1260 Hz.
    if (k % 64 == 0) low.SetLowPass(lowHz * (0.6 + 0.8 * swell));
    const float n = high.Process(low.Process(noise.Next()));
    // The 0.25 keeps some sea audible between swells.
    out[k] = static_cast<float>(n * (0.25 + swell) * (1 + 0.3 * drift.Process(noise.Next())));
  }
  return out;
}

using TRecipe = std::function<TBuffer(TNoise&)>;

// The name does three jobs: it is the member's name in the pack, the seed of the recipe's noise
// and the key looked up among the ambiences. Renaming a sound that uses noise therefore changes
// how it sounds.
struct TRecipeEntry {
  const char* Name;
  double PeakDb;
  TRecipe Make;
};

const std::vector<TRecipeEntry>& Recipes() {
  // Built once, on first use. The language makes that initialisation safe for several threads,
  // which matters because MakeAudioMembers calls in from a small pool. The order here is the order
  // in the pack.
  static const std::vector<TRecipeEntry> list = {
      {"PutFishka.ogg", -3, [](TNoise& n) { return Knock(n, 150, 0.12, 0.5, 2600); }},
      {"PutBigFishka.ogg", -2, [](TNoise& n) {
         TBuffer s = Knock(n, 95, 0.22, 0.6, 2000);
         // The second, higher knock follows 35 ms later, as if a large piece settled in two
         // touches.
         MixInto(s, Knock(n, 120, 0.15, 0.4, 3000), Frames(0.035), 0.6);
         return s;
       }},
      {"PutStar.ogg", -4, [](TNoise& n) {
         TBuffer s = Knock(n, 160, 0.1, 0.3, 2600);
         MixInto(s, Chime(NoteHz(15), 0.8, 0.35), 0, 0.6);   // C6
         MixInto(s, Chime(NoteHz(22), 0.7, 0.3), Frames(0.06), 0.4);  // G6
         return Reverb(s, 0.25, 0.8, 0.3);
       }},
      {"GetFishka.ogg", -6, [](TNoise& n) {
         // The envelope's last two numbers add up to the length, 0.03 + 0.07 = 0.1 s. Other
         // recipes keep the same sum, so a new length needs a new envelope.
         TBuffer s = NoiseSweep(n, 0.1, 700, 2200, 2, [](double t) { return Adsr(t, 0.02, 0.05, 0.3, 0.03, 0.07); });
         MixInto(s, Knock(n, 320, 0.05, 0.4, 3500), 0, 0.5);
         return s;
       }},
      {"RotateFishka.ogg", -8, [](TNoise& n) {
         TBuffer s = NoiseSweep(n, 0.03, 3200, 2800, 3, [](double t) { return Strike(t, 0.0005, 0.006); });
         MixInto(s, NoiseSweep(n, 0.03, 2200, 2000, 3, [](double t) { return Strike(t, 0.0005, 0.006); }), Frames(0.035));
         MixInto(s, NoiseSweep(n, 0.08, 900, 1300, 1.2, [](double t) { return 0.25 * Adsr(t, 0.01, 0.03, 0.4, 0.03, 0.05); }), 0);
         return s;
       }},
      {"ThrowFishka.ogg", -4, [](TNoise& n) {
         TBuffer s = NoiseSweep(n, 0.28, 2400, 350, 1.5, [](double t) { return Adsr(t, 0.04, 0.1, 0.6, 0.12, 0.16); });
         // The knock lands at 0.22 s, while the falling whoosh is still dying away.
         MixInto(s, Knock(n, 110, 0.15, 0.3, 1800), Frames(0.22), 0.8);
         return s;
       }},
      {"Error.ogg", -9, [](TNoise&) {
         // Starts empty: MixInto lengthens its target to fit what is added. Several recipes rely
         // on this.
         TBuffer s;
         for (int k = 0; k < 2; ++k) {
           TBuffer tone = Glide(TWave::Square, 0.13, k ? 165 : 220, k ? 160 : 215, [](double t) { return Adsr(t, 0.005, 0.04, 0.6, 0.04, 0.09); });
           // A muffled square: low enough to say no without buzzing.
           TBiquad soft = TBiquad::LowPass(900), softer = TBiquad::LowPass(1200);
           for (float& v : tone) v = softer.Process(soft.Process(v));
           // Tones of 0.13 s start 0.15 s apart, which leaves a 20 ms gap between them.
           MixInto(s, tone, Frames(0.15 * k));
         }
         return s;
       }},
      {"Bomb.ogg", -1.5, [](TNoise& n) {
         TBuffer s(Frames(1.3));
         TBiquad low = TBiquad::LowPass(3000);
         for (size_t k = 0; k < s.size(); ++k) {
           const double t = Time(k);
           // The cutoff falls from 3700 Hz towards 200 Hz and is near 1490 Hz after 0.15 s, so the
           // blast opens sharp and ends as a rumble.
           if (k % 32 == 0) low.SetLowPass(200 + 3500 * std::exp(-t / 0.15));
           s[k] = static_cast<float>(low.Process(n.Next()) * Strike(t, 0.003, 0.35));
         }
         MixInto(s, Glide(TWave::Sine, 0.8, 110, 38, [](double t) { return Strike(t, 0.002, 0.25); }), 0, 0.9);
         // 1.3 s of body and the 0.2 given here make 1.5 s, the longest CheckSound lets an effect
         // be.
         return Reverb(s, 0.2, 0.85, 0.2);
       }},
      // New pieces often arrive several at once and their knocks add up: this one is kept soft.
      {"FishkaContact.ogg", -14, [](TNoise&) { return Bell(700, 0.09, {{1, 1, 0.02}, {2.7, 0.4, 0.01}}); }},
      {"ColorBonus.ogg", -4, [](TNoise&) {
         TBuffer s;
         const double notes[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
         for (int k = 0; k < 4; ++k) MixInto(s, Chime(NoteHz(notes[k]), 0.6, 0.25), Frames(0.07 * k), 0.6);
         return Reverb(s, 0.25, 0.8, 0.2);
       }},
      {"LayerComplete.ogg", -3, [](TNoise& n) {
         TBuffer s(Frames(1.2));
         const double chord[3] = {-9, -5, -2};  // C4 E4 G4
         for (double c : chord) {
           TOsc a(TWave::Saw), b(TWave::Saw, 0.3);
           // A filter for each note of the chord, as a filter carries state from frame to frame.
           TBiquad low = TBiquad::LowPass(600);
           for (size_t k = 0; k < s.size(); ++k) {
             const double t = Time(k);
             // Opens from 500 Hz to 3500 Hz over the 1.2 s, so the chord brightens as it grows.
             if (k % 64 == 0) low.SetLowPass(500 + 2500 * t);
             // The second saw is 0.4 % sharp and starts elsewhere in its cycle; for C4 the two
             // beat about once a second.
             const float v = low.Process(0.5f * (a.Next(NoteHz(c)) + b.Next(NoteHz(c) * 1.004)));
             s[k] += static_cast<float>(0.3 * v * Adsr(t, 0.35, 0.2, 0.8, 0.5, 0.7));
           }
         }
         MixInto(s, Chime(NoteHz(15), 0.7, 0.3), Frames(0.35), 0.4);
         MixInto(s, NoiseSweep(n, 0.6, 3000, 9000, 2, [](double t) { return 0.15 * Adsr(t, 0.3, 0.1, 0.5, 0.2, 0.4); }), 0);
         return Reverb(s, 0.3, 0.8, 0.3);
       }},
      {"BlockDown.ogg", -6, [](TNoise& n) { return Knock(n, 190, 0.06, 0.35, 2200); }},
      {"LevelComplete.ogg", -3, [](TNoise& n) {
         TBuffer s;
         const double melody[5] = {-2, 3, 7, 10, 15};  // G4 C5 E5 G5 C6
         for (int k = 0; k < 5; ++k) MixInto(s, Pluck(NoteHz(melody[k]), 0.9, 0.6, n), Frames(0.11 * k), 0.5);
         // Enters at 0.44 s, together with the fifth plucked note (4 x 0.11).
         MixInto(s, Chime(NoteHz(15), 0.9, 0.4), Frames(0.44), 0.5);
         MixInto(s, Chime(NoteHz(22), 0.8, 0.35), Frames(0.5), 0.3);
         return Reverb(s, 0.3, 0.8, 0.1);
       }},
      {"GameOver.ogg", -4, [](TNoise&) {
         TBuffer s;
         const double notes[3] = {-2, -6, -9};  // G4 Eb4 C4
         for (int k = 0; k < 3; ++k) {
           const double hz = NoteHz(notes[k]);
           const double len = k == 2 ? 0.8 : 0.3;
           // The last note is longer and sinks by 3 %. Taking 0.15 from `len` keeps the release at
           // the end of each note, whatever its length.
           TBuffer tone = Glide(TWave::Triangle, len, hz, k == 2 ? hz * 0.97 : hz, [len](double t) { return Adsr(t, 0.02, 0.1, 0.7, 0.15, len - 0.15); });
           MixInto(s, tone, Frames(0.3 * k), 0.8);
         }
         return Reverb(s, 0.25, 0.8, 0.1);
       }},
      {"Alert.ogg", -10, [](TNoise&) {
         TBuffer s;
         for (int k = 0; k < 2; ++k)
           MixInto(s, Glide(TWave::Triangle, 0.08, 880, 880, [](double t) { return Adsr(t, 0.005, 0.02, 0.7, 0.03, 0.05); }), Frames(0.12 * k));
         return s;
       }},
      {"CatBonus.ogg", -4, [](TNoise& n) {
         TBuffer s = CatVoice(0.22, [](double t) { return 620 + 500 * t; }, [](double t) { return std::sin(Pi * t / 0.22); },
                              [](double t) { return Adsr(t, 0.02, 0.05, 0.8, 0.06, 0.16); }, n);
         MixInto(s, Chime(NoteHz(19), 0.5, 0.2), Frames(0.12), 0.35);
         MixInto(s, Chime(NoteHz(24), 0.45, 0.18), Frames(0.2), 0.25);
         return Reverb(s, 0.2, 0.75, 0.1);
       }},
      {"CatJump.ogg", -4, [](TNoise&) {
         // The second factor is an 18 Hz tremolo that gives the rising tone a springy wobble.
         return Glide(TWave::Sine, 0.35, 180, 640, [](double t) { return Strike(t, 0.01, 0.12) * (1 + 0.3 * std::sin(2 * Pi * 18 * t)); });
       }},
      {"CatPlay.ogg", -4, [](TNoise& n) {
         // A rolling trill: the voice quivers at 24 Hz and climbs.
         return CatVoice(0.6, [](double t) { return 480 + 260 * t; }, [](double t) { return 0.3 + 0.5 * t; },
                         [](double t) { return Adsr(t, 0.03, 0.1, 0.8, 0.12, 0.48) * (0.6 + 0.4 * std::sin(2 * Pi * 24 * t)); }, n);
       }},
      {"DropBlast.ogg", -3, [](TNoise& n) {
         TBuffer s = NoiseSweep(n, 0.6, 2500, 500, 0.9, [](double t) { return Strike(t, 0.005, 0.15); });
         for (int k = 0; k < 7; ++k) {
           // Each drop gets a random pitch and rises to 1.8 times it, like a bubble. The pitch is
           // drawn in a statement of its own, before the start time, so the order of the draws is
           // fixed.
           const double f = n.Uniform(500, 1300);
           MixInto(s, Glide(TWave::Sine, 0.05, f, f * 1.8, [](double t) { return Strike(t, 0.002, 0.015); }), Frames(0.1 + n.Uniform(0, 0.5)), 0.4);
         }
         return Reverb(s, 0.2, 0.7, 0.2);
       }},
      {"CatShake.ogg", -6, [](TNoise& n) {
         return NoiseSweep(n, 0.6, 3500, 2500, 1.2, [](double t) {
           // The cube narrows the 13 Hz wave into separate bursts: a value of 0.5 becomes 0.125,
           // while 1 stays 1.
           return Adsr(t, 0.02, 0.1, 0.8, 0.15, 0.45) * std::pow(0.5 + 0.5 * std::sin(2 * Pi * 13 * t), 3);
         });
       }},
      {"CatScared.ogg", -3, [](TNoise& n) {
         TBuffer s = NoiseSweep(n, 0.35, 5000, 4000, 0.8, [](double t) { return Adsr(t, 0.01, 0.05, 0.8, 0.1, 0.25); });
         MixInto(s, CatVoice(0.6, [](double t) { return 820 - 300 * t; }, [](double t) { return 1 - t; },
                             [](double t) { return Adsr(t, 0.02, 0.1, 0.8, 0.2, 0.4); }, n), Frames(0.15), 0.9);
         return s;
       }},
      {"ClickTitleCat.ogg", -4, [](TNoise& n) {
         // Both pieces give 700 Hz at 0.12 s, so the meow turns from rising to falling without a
         // jump.
         return CatVoice(0.36, [](double t) { return t < 0.12 ? 520 + 1500 * t : 700 - 600 * (t - 0.12); },
                         [](double t) { return std::sin(Pi * std::min(1.0, t / 0.3)); },
                         [](double t) { return Adsr(t, 0.02, 0.06, 0.8, 0.1, 0.26); }, n);
       }},
      {"CatMagicBomb.ogg", -3, [](TNoise& n) {
         TBuffer s = NoiseSweep(n, 0.5, 600, 6000, 3, [](double t) { return 0.6 * Adsr(t, 0.4, 0.05, 0.5, 0.05, 0.45); });
         // The thump comes at 0.45 s, just as the rising sweep starts to fade.
         MixInto(s, Knock(n, 70, 0.45, 0.6, 1500), Frames(0.45));
         return Reverb(s, 0.25, 0.8, 0.2);
       }},
      {"CatMagicColor.ogg", -4, [](TNoise&) {
         TBuffer s;
         // A major scale in semitones from A4; the 12 added below lifts it to run from C6 to C7.
         const double scale[8] = {3, 5, 7, 8, 10, 12, 14, 15};
         for (int k = 0; k < 8; ++k) MixInto(s, Chime(NoteHz(scale[k] + 12), 0.4, 0.15), Frames(0.07 * k), 0.5);
         return Reverb(s, 0.35, 0.85, 0.3);
       }},
      {"CatMagicPortal.ogg", -4, [](TNoise& n) {
         TBuffer s(Frames(1.1));
         TOsc carrier(TWave::Sine), mod(TWave::Sine);
         for (size_t k = 0; k < s.size(); ++k) {
           const double t = Time(k);
           const double m = mod.Next(3 + 9 * t);
           // The slow oscillator bends the pitch by 120 Hz either way, ever faster, from 3 to
           // about 13 Hz, while the centre climbs from 300 to 850 Hz.
           s[k] = static_cast<float>(carrier.Next(300 + 500 * t + 120 * m) * Adsr(t, 0.2, 0.2, 0.7, 0.4, 0.7));
         }
         MixInto(s, NoiseSweep(n, 1.1, 400, 3000, 4, [](double t) { return 0.4 * Adsr(t, 0.3, 0.2, 0.6, 0.4, 0.7); }), 0);
         return Reverb(s, 0.35, 0.85, 0.3);
       }},
      {"CatMagicMoney.ogg", -4, [](TNoise& n) {
         TBuffer s;
         for (int k = 0; k < 6; ++k) MixInto(s, Metallic(n.Uniform(2400, 3600), 0.3), Frames(0.09 * k + n.Uniform(0, 0.03)), 0.5);
         return Reverb(s, 0.2, 0.7, 0.2);
       }},
      {"CatMagicStar.ogg", -4, [](TNoise& n) {
         TBuffer s;
         const double notes[6] = {27, 24, 22, 19, 15, 12};
         for (int k = 0; k < 6; ++k) MixInto(s, Chime(NoteHz(notes[k]), 0.45, 0.18), Frames(0.08 * k), 0.5);
         MixInto(s, NoiseSweep(n, 0.7, 8000, 6000, 2, [](double t) { return 0.2 * Strike(t, 0.05, 0.2); }), 0);
         return Reverb(s, 0.35, 0.85, 0.3);
       }},
      {"CatMagicRain.ogg", -4, [](TNoise& n) {
         TBuffer s = NoiseSweep(n, 1.4, 5000, 4000, 0.7, [](double t) { return 0.15 * Adsr(t, 0.3, 0.2, 0.8, 0.5, 0.9); });
         for (int k = 0; k < 28; ++k) {
           const double f = n.Uniform(1400, 3200);
           // The last drop starts by 1.25 s and lasts 0.04 s, so all of them end within the 1.4 s
           // of hiss.
           MixInto(s, Glide(TWave::Sine, 0.04, f, f * 1.5, [](double t) { return Strike(t, 0.001, 0.01); }), Frames(n.Uniform(0.05, 1.25)), 0.35);
         }
         return s;
       }},
      {"SeaShore.ogg", -6, [](TNoise& n) {
         TBuffer s = Surf(n, 5.0, 2, 900, 120);
         // The ambience recipes call Finish themselves to pass their own values after the level;
         // MakeSound's later call passes the level alone.
         Finish(s, -6, 400, 600);
         return s;
       }},
      {"Click.ogg", -9, [](TNoise& n) { return Knock(n, 900, 0.025, 0.6, 4000); }},
      {"Open.ogg", -8, [](TNoise& n) {
         TBuffer s = NoiseSweep(n, 0.18, 500, 1800, 1.5, [](double t) { return Adsr(t, 0.08, 0.04, 0.5, 0.06, 0.12); });
         MixInto(s, Marimba(NoteHz(3), 0.3), Frames(0.1), 0.5);
         return s;
       }},
      {"Gulls.ogg", -8, [](TNoise& n) {
         TBuffer s = Surf(n, 3.5, 1, 500, 100);
         for (double at : {0.3, 0.75, 2.1}) {
           TBuffer cry = CatVoice(0.35, [](double t) { return 1400 + 500 * std::sin(Pi * t / 0.35); }, [](double) { return 0.2; },
                                  [](double t) { return Adsr(t, 0.03, 0.05, 0.8, 0.15, 0.2); }, n);
           MixInto(s, cry, Frames(at), 0.8);
         }
         // The reverb comes after the mix, so that the surf and the cries share one space.
         s = Reverb(s, 0.3, 0.85, 0.3);
         Finish(s, -8, 300, 500);
         return s;
       }},
      {"Waves.ogg", -7, [](TNoise& n) {
         TBuffer s = Surf(n, 5.5, 3, 1400, 200);
         Finish(s, -7, 400, 600);
         return s;
       }},
      {"Wind.ogg", -9, [](TNoise& n) {
         TBuffer s(Frames(5.0));
         TBiquad band = TBiquad::BandPass(600, 3);
         for (size_t k = 0; k < s.size(); ++k) {
           const double t = Time(k);
           // The two sines together move the centre by at most 420 Hz, so it stays between 30 and
           // 870 Hz. Larger swings could take it below zero.
           if (k % 64 == 0) band.SetBandPass(450 + 300 * std::sin(2 * Pi * t / 2.5) + 120 * std::sin(2 * Pi * t / 0.9), 3);
           // The gain starts at 0.2, peaks at 1 after 2.5 s and is back at 0.2 at the end, one
           // gust in all.
           s[k] = static_cast<float>(band.Process(n.Next()) * (0.6 + 0.4 * std::sin(2 * Pi * t / 5.0 - Pi / 2)));
         }
         Finish(s, -9, 500, 700);
         return s;
       }},
      {"Bell.ogg", -8, [](TNoise&) {
         // On a base of 220 Hz this follows a cast bell: a hum an octave below that rings longest,
         // a minor third at 1.19, a fifth and an octave.
         TBuffer s = Bell(NoteHz(-12), 3.0, {{0.5, 0.6, 1.6}, {1, 1, 1.2}, {1.19, 0.5, 0.9}, {1.5, 0.4, 0.8}, {2, 0.3, 0.6}, {2.51, 0.2, 0.4}});
         s = Reverb(s, 0.4, 0.88, 0.5);
         Finish(s, -8, 2, 400);
         return s;
       }},
      {"Frogs.ogg", -9, [](TNoise& n) {
         TBuffer s;
         for (double at : {0.1, 0.5, 1.4, 1.7, 2.6}) {
           TBuffer croak(Frames(0.22));
           TOsc pulse(TWave::Square);
           // Each croak gets its own resonance, so the five do not sound like one repeated sample.
           TBiquad body = TBiquad::BandPass(n.Uniform(350, 500), 4);
           for (size_t k = 0; k < croak.size(); ++k) {
             const double t = Time(k);
             // At 28 Hz the edges of the square are heard one by one, which makes the rattle of
             // the croak.
             croak[k] = static_cast<float>(body.Process(pulse.Next(28)) * Adsr(t, 0.02, 0.05, 0.8, 0.06, 0.16));
           }
           MixInto(s, croak, Frames(at));
         }
         // The last croak ends at 2.82 s; the rest is silence, to space the calls out.
         s.resize(Frames(3.2), 0.f);
         Finish(s, -9);
         return s;
       }},
      {"Crickets.ogg", -12, [](TNoise& n) {
         TBuffer s(Frames(3.0));
         TOsc tone(TWave::Sine);
         for (size_t k = 0; k < s.size(); ++k) {
           const double t = Time(k);
           // Chirps of four pulses, twice a second, with a little drift.
           const double chirp = std::fmod(t, 0.5), pulse = std::fmod(chirp, 0.03);
           // A pulse sounds for 18 ms of each 30 ms, four to a chirp. The half sine starts and
           // ends at zero, so the gate does not click.
           const double gate = chirp < 0.12 && pulse < 0.018 ? std::sin(Pi * pulse / 0.018) : 0;
           s[k] = static_cast<float>(tone.Next(4600 + 30 * n.Next()) * gate);
         }
         Finish(s, -12, 100, 200);
         return s;
       }},
      {"Drips.ogg", -8, [](TNoise& n) {
         TBuffer s;
         for (double at : {0.2, 1.1, 1.6, 2.5}) {
           const double f = n.Uniform(700, 1100);
           MixInto(s, Glide(TWave::Sine, 0.08, f, f * 2.2, [](double t) { return Strike(t, 0.001, 0.025); }), Frames(at));
         }
         // The silence is added before the reverb, which leaves the echo of the last drip room to
         // fade.
         s.resize(Frames(3.0), 0.f);
         s = Reverb(s, 0.45, 0.88, 0.3);
         Finish(s, -8, 2, 300);
         return s;
       }},
      {"Owl.ogg", -8, [](TNoise&) {
         TBuffer s;
         const double starts[3] = {0.1, 0.55, 0.85};
         const double lengths[3] = {0.35, 0.22, 0.5};
         for (int k = 0; k < 3; ++k) {
           const double len = lengths[k];
           // `len` is captured by value, and the envelope's release is placed from it so that the
           // three hoots can differ in length.
           MixInto(s, Glide(TWave::Sine, len, 390, 360, [len](double t) { return Adsr(t, 0.06, 0.05, 0.8, 0.15, len - 0.15); }), Frames(starts[k]));
         }
         s.resize(Frames(2.0), 0.f);
         s = Reverb(s, 0.35, 0.85, 0.3);
         Finish(s, -8, 2, 300);
         return s;
       }},
  };
  return list;
}

}  // namespace

size_t SoundCount() { return Recipes().size(); }

// An index of SoundCount() or more makes at() throw std::out_of_range.
TSynthSound MakeSound(size_t index) {
  // A new ambience must be named here as well as in the recipes; otherwise it is held to the
  // shorter limit for effects.
  static const std::vector<std::string> Ambiences = {"SeaShore.ogg", "Gulls.ogg", "Waves.ogg", "Wind.ogg", "Bell.ogg",
                                                      "Frogs.ogg", "Crickets.ogg", "Drips.ogg", "Owl.ogg"};
  const TRecipeEntry& r = Recipes().at(index);
  // A fresh generator for each call makes the result independent of the order and the thread in
  // which sounds are made.
  TNoise noise(Fnv1a(r.Name));
  TSynthSound s{r.Name, r.Make(noise), std::find(Ambiences.begin(), Ambiences.end(), r.Name) != Ambiences.end()};
  // The level is set last, because the layers mixed in a recipe can add up to any height. An
  // entry's PeakDb must stay below -1, or CheckSound may refuse the sound; the loudest here is
  // -1.5.
  Finish(s.Pcm, r.PeakDb);
  return s;
}

}  // namespace forge
