/*
 * Builds sound effects and a music loop from arithmetic alone. Each recipe takes a zeroed buffer
 * from Silence, adds oscillators and filtered noise shaped by envelopes, and hands it to Finish,
 * which sets the level and wraps it in a clip. Filters and oscillators keep state from sample to
 * sample, so each sound needs its own instances and must be computed in time order. The length
 * functions use the same formulas as the recipes, so a caller can know a clip's length without
 * rendering it.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace salvo {
namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(AudioSynth::kSampleRate);

using Samples = std::vector<float>;

Samples Silence(float seconds) {
  return Samples(static_cast<std::size_t>(AudioSynth::SampleCount(seconds)), 0.f);
}

// xorshift32: the recipes' own noise.
class Noise {
 public:
  // Unsigned arithmetic wraps, so every seed is valid. A zero state must be replaced because the
  // shifts and xors would keep it at zero forever.
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    if (state_ == 0)
      state_ = 1;
  }
  float Uniform() {  // 0..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float White() { return Uniform() * 2.f - 1.f; }
  float Between(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  std::uint32_t state_;
};

// One-pole filter: each output moves from the previous one towards the input by the fraction a_.
// SetCutoff changes only that fraction and keeps y_, so the cutoff can be swept during a sound
// without a jump.
class LowPass {
 public:
  explicit LowPass(float cutoffHz) { SetCutoff(cutoffHz); }
  void SetCutoff(float hz) { a_ = 1.f - std::exp(-kTwoPi * std::max(hz, 1.f) / kRate); }
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1.f;
  float y_ = 0.f;
};

// Band pass with 0 dB at its centre (the audio cookbook's biquad).
class BandPass {
 public:
  BandPass(float hz, float q) { Set(hz, q); }
  void Set(float hz, float q) {
    // The clamp keeps w below pi, so sin(w) and alpha stay positive for a positive q and the
    // filter stays stable. Set leaves the stored samples alone, so recipes can retune a running
    // filter.
    const float w = kTwoPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate;
    const float alpha = std::sin(w) / (2.f * q);
    const float a0 = 1.f + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.f * std::cos(w) / a0;
    a2_ = (1.f - alpha) / a0;
  }
  // The middle input coefficient of this band pass is zero, which is why x1_ is only passed on to
  // x2_ and has no term of its own.
  float operator()(float x) {
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 0.f, b2_ = 0.f, a1_ = 0.f, a2_ = 0.f;
  float x1_ = 0.f, x2_ = 0.f, y1_ = 0.f, y2_ = 0.f;
};

// A sine whose frequency may change every sample.
class Oscillator {
 public:
  float Sine(float hz) { return std::sin(Advance(hz)); }
  // -1..1 ramp.
  float Saw(float hz) { return Advance(hz) / kTwoPi * 2.f - 1.f; }

 private:
  // Adds up phase instead of computing hz times t, so a changing frequency bends the wave without
  // a break. It returns the phase before the step, so a new sine starts at 0 and a new saw at -1.
  // Each call moves one sample on.
  float Advance(float hz) {
    const float p = phase_;
    phase_ = std::fmod(phase_ + kTwoPi * hz / kRate, kTwoPi);
    return p;
  }
  float phase_ = 0.f;
};

float Attack(float t, float seconds) {
  return seconds > 0.f ? std::min(1.f, t / seconds) : 1.f;
}

// Scales to `peak` and, for clips that do not loop, fades the last few milliseconds so
// the end does not click.
AudioClipRef Finish(std::string name, Samples samples, float peak = 0.9f, bool fadeEnd = true) {
  float top = 0.f;
  for (float s : samples)
    top = std::max(top, std::abs(s));
  // A silent or empty buffer keeps a gain of 1, which avoids dividing by zero.
  const float gain = top > 0.f ? peak / top : 1.f;
  const std::size_t fade = fadeEnd ? std::min<std::size_t>(samples.size(), 110) : 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] *= gain;
    // fromEnd runs down to 1 at the last sample, so with a fade of 110 the factors go 109/110,
    // 108/110 and so on to exactly 0. A shorter clip fades over its whole length. With no fade the
    // branch is never taken, so nothing divides by zero.
    const std::size_t fromEnd = samples.size() - i;
    if (fromEnd <= fade)
      samples[i] *= static_cast<float>(fromEnd - 1) / static_cast<float>(fade);
  }
  return std::make_shared<const AudioClip>(std::move(name), AudioSynth::kSampleRate,
                                           std::move(samples));
}

// A decaying sine from `hz` (sliding down by `drop` of itself) added at `start`; wraps
// round the buffer when `wrap` is set (music loops).
void AddTone(Samples& out, float start, float seconds, float hz, float drop, float decay,
             float level, bool wrap = false) {
  Oscillator osc;
  const auto first = static_cast<long long>(start * kRate);
  const auto count = static_cast<long long>(seconds * kRate);
  const auto size = static_cast<long long>(out.size());
  for (long long j = 0; j < count; ++j) {
    long long i = first + j;
    if (wrap)
      i %= size;
    else if (i >= size)
      break;
    const float t = static_cast<float>(j) / kRate;
    // The pitch starts at hz and settles at hz * (1 - drop): 80 Hz with a drop of 0.3 slides to 56
    // Hz.
    const float f = hz * (1.f - drop + drop * std::exp(-t * 30.f));
    out[static_cast<std::size_t>(i)] +=
        osc.Sine(f) * Attack(t, 0.003f) * std::exp(-t * decay) * level;
  }
}
}  // namespace

int AudioSynth::SampleCount(float seconds) {
  // Negative lengths count as zero and a part sample is cut off. Silence sizes the buffers through
  // this function, so both agree for the same seconds.
  return static_cast<int>(static_cast<std::size_t>(std::max(0.f, seconds) * kRate));
}

float AudioSynth::BeepsSeconds(int notes, float noteSeconds) {
  // The extra 0.05 s is the tail Beeps gives each note, so the last one ends just where the clip
  // does.
  return std::max(notes, 1) * noteSeconds + 0.05f;
}

float AudioSynth::CoinsSeconds(int coins) {
  // Leaves room for the last coin: it starts at most 0.02 s late and its longest tone ends 0.41 s
  // after that, which is 0.1 s before the clip's end.
  return std::max(coins, 1) * 0.08f + 0.45f;
}

float AudioSynth::MusicLoopSeconds(float bpm, int bars) {
  // Four beats to a bar: 2 bars at 120 bpm last 2 * 4 * 0.5 = 4 seconds.
  return std::max(bars, 1) * 4 * (60.f / bpm);
}

AudioClipRef AudioSynth::Explosion(std::string name, float seconds, float boomHz,
                                   std::uint32_t seed) {
  Samples out = Silence(seconds);
  Noise noise(seed);
  LowPass roar(4000.f);
  Oscillator boom;
  float crackle = 0.f;
  // Scaled to the length, so the envelope falls to exp(-5), under 1%, by the end of a clip of any
  // duration.
  const float decay = 5.f / seconds;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Attack(t, 0.005f) * std::exp(-t * decay);
    roar.SetCutoff(250.f + 4000.f * std::exp(-t * 4.f));
    const float low = boom.Sine(boomHz * (0.45f + 0.55f * std::exp(-t * 6.f)));
    // Sparse crackle: sharp clicks that thin out as the blast dies.
    if (noise.Uniform() < 0.003f * (1.f - t / seconds))
      crackle = noise.White();
    // Each click loses 3% per sample and so halves in about 23 samples.
    crackle *= 0.97f;
    // The boom's extra decay makes it die three times as fast as the roar, which is left to carry
    // the tail.
    out[i] = env * (0.9f * low * std::exp(-t * 2.f * decay) + 2.f * roar(noise.White())) +
             0.4f * crackle * env;
  }
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::Launch(std::string name, float seconds, std::uint32_t seed) {
  Samples out = Silence(seconds);
  Noise noise(seed);
  BandPass hiss(400.f, 0.7f);
  LowPass rumble(150.f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / seconds;
    hiss.Set(400.f + 2600.f * u, 0.7f);
    // u stays below 1 inside the buffer, so pow never gets a negative base. Halfway through, the
    // level is 0.5^1.5, about 0.35.
    const float env = Attack(t, 0.15f) * std::pow(1.f - u, 1.5f);
    out[i] = env * (hiss(noise.White()) + 3.f * rumble(noise.White()));
  }
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::Beeps(std::string name, float fromHz, float toHz, int notes,
                               float noteSeconds) {
  Samples out = Silence(BeepsSeconds(notes, noteSeconds));
  notes = std::max(notes, 1);
  for (int k = 0; k < notes; ++k) {
    // A single note would divide 0 by 0 here, so it takes u = 0 and plays fromHz.
    const float u = notes > 1 ? static_cast<float>(k) / static_cast<float>(notes - 1) : 0.f;
    // Steps by equal ratios, which are equal musical intervals: three notes from 400 to 1600 Hz
    // give 400, 800 and 1600. Both frequencies must be above zero.
    const float hz = fromHz * std::pow(toHz / fromHz, u);
    // A square-ish tone: the fundamental with some third harmonic.
    AddTone(out, k * noteSeconds, noteSeconds + 0.05f, hz, 0.f, 6.f / noteSeconds, 1.f);
    AddTone(out, k * noteSeconds, noteSeconds + 0.05f, hz * 3.f, 0.f, 6.f / noteSeconds, 0.3f);
  }
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::Coins(std::string name, int coins, std::uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(CoinsSeconds(coins));
  coins = std::max(coins, 1);
  for (int c = 0; c < coins; ++c) {
    const float start = c * 0.08f + noise.Between(0.f, 0.02f);
    const float detune = noise.Between(0.98f, 1.03f);
    // Two rising notes (B5, E6) with an inharmonic partial for the metal.
    AddTone(out, start, 0.07f, 988.f * detune, 0.f, 20.f, 0.6f);
    // Starts 0.01 s before the first note ends, so the two overlap.
    AddTone(out, start + 0.06f, 0.35f, 1319.f * detune, 0.f, 9.f, 0.8f);
    AddTone(out, start + 0.06f, 0.2f, 1319.f * 2.76f * detune, 0.f, 18.f, 0.2f);
  }
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::RadioChatter(std::string name, float seconds, std::uint32_t seed) {
  Samples out = Silence(seconds);
  Noise noise(seed);
  // The voice: syllables of buzz and breath, each with its own pitch and vowel.
  const float voiceEnd = seconds - 0.1f;
  Oscillator buzz;
  BandPass vowel(800.f, 3.f);
  // Clips of 0.18 s or less have no room for a syllable and get only the squelch and hiss.
  for (float at = 0.08f; at < voiceEnd;) {
    const float length = std::min(noise.Between(0.07f, 0.22f), voiceEnd - at);
    const float pitch = noise.Between(110.f, 170.f);
    vowel.Set(noise.Between(500.f, 2000.f), 3.f);
    const auto first = static_cast<std::size_t>(at * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t j = 0; j < count && first + j < out.size(); ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(count);
      const float source = buzz.Saw(pitch * (1.f + 0.1f * (0.5f - u))) + 0.3f * noise.White();
      // Half a sine over the syllable, so it swells from silence and returns to it without a
      // click.
      out[first + j] += vowel(source) * std::sin(u * kTwoPi * 0.5f) * 2.f;
    }
    at += length + noise.Between(0.02f, 0.12f);
  }
  // Squelch at both ends, then the narrow radio band and its overdriven speaker.
  const auto squelch = static_cast<std::size_t>(0.05f * kRate);
  for (std::size_t j = 0; j < squelch && j < out.size(); ++j) {
    const float env = 1.f - static_cast<float>(j) / static_cast<float>(squelch);
    out[j] += noise.White() * env;
    // Mirrors the opening burst: loudest at the very last sample, fading inwards.
    out[out.size() - 1 - j] += noise.White() * env;
  }
  BandPass band(1300.f, 0.8f);
  // The faint noise goes in before the band pass, so the channel hisses between syllables too.
  // tanh then squashes loud peaks to within -1..1.
  for (float& s : out)
    s = std::tanh(3.f * band(s + 0.04f * noise.White()));
  return Finish(std::move(name), std::move(out), 0.8f);
}

AudioClipRef AudioSynth::Engine(std::string name, float seconds, float humHz, float pulseHz,
                                bool flyby, std::uint32_t seed) {
  Samples out = Silence(seconds);
  Noise noise(seed);
  LowPass roar(flyby ? 2500.f : 700.f);
  // One oscillator per partial, since every Sine call advances the phase of the one it is called
  // on.
  Oscillator h1, h2, h3, beat;
  const float middle = seconds * 0.5f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float pitch = 1.f;
    float env = Attack(t, 0.3f) * std::min(1.f, (seconds - t) / 0.5f);
    if (flyby) {
      // Doppler: higher while it comes, lower once it has passed; loudest overhead.
      pitch = 1.f - 0.2f * std::tanh((t - middle) * 3.f);
      const float d = (t - middle) / (seconds * 0.25f);
      // Level is 1 in the middle, about 0.46 a quarter of the clip away from it, and never under
      // 0.15 from this factor.
      env *= 0.15f + 0.85f * std::exp(-d * d);
    }
    const float hz = humHz * pitch;
    float sound = h1.Sine(hz) + 0.5f * h2.Sine(hz * 2.f) + 0.25f * h3.Sine(hz * 3.f);
    sound = 0.4f * sound + 1.5f * roar(noise.White());
    if (pulseHz > 0.f) {
      const float blade = 0.5f + 0.5f * beat.Sine(pulseHz);
      // The fourth power narrows the sine to short thumps: at half height it gives only 0.06. The
      // 0.3 floor keeps the engine audible between them.
      sound *= 0.3f + 0.7f * blade * blade * blade * blade;
    }
    out[i] = env * sound;
  }
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::Impact(std::string name, float seconds, float cutoffHz, float thumpHz,
                                float ringHz, std::uint32_t seed) {
  Samples out = Silence(seconds);
  Noise noise(seed);
  LowPass crack(cutoffHz);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[i] = crack(noise.White()) * std::exp(-t * 40.f) * 2.f;
  }
  // Starts at 2.5 times thumpHz and loses 60% of that, so it settles on thumpHz itself.
  AddTone(out, 0.f, seconds, thumpHz * 2.5f, 0.6f, 12.f, 0.8f);
  if (ringHz > 0.f) {
    const float decay = 5.f / seconds;
    AddTone(out, 0.f, seconds, ringHz, 0.f, decay, 0.35f);
    // The higher partials decay faster, so the ring grows purer as it fades. A ringHz of 0 gives a
    // dull hit.
    AddTone(out, 0.f, seconds, ringHz * 2.76f, 0.f, decay * 1.5f, 0.2f);
    AddTone(out, 0.f, seconds, ringHz * 5.4f, 0.f, decay * 2.f, 0.1f);
  }
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::Heartbeat(std::string name) {
  Samples out = Silence(kHeartbeatSeconds);
  AddTone(out, 0.f, 0.3f, 80.f, 0.3f, 18.f, 1.f);
  // Second, softer beat; it ends at 0.52 s, and AddTone cuts whatever passes the end of the
  // buffer.
  AddTone(out, 0.22f, 0.3f, 72.f, 0.3f, 18.f, 0.7f);
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::Cry(std::string name, float seconds, float fromHz, float toHz) {
  Samples out = Silence(seconds);
  Oscillator voice, vibrato;
  // Two resonances fed in parallel by the same saw shape it into a vowel.
  BandPass low(700.f, 5.f), high(1150.f, 5.f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Glides by ratio, so from 1200 to 300 Hz it passes 600 halfway, with a vibrato of 3% either
    // way.
    const float hz =
        fromHz * std::pow(toHz / fromHz, t / seconds) * (1.f + 0.03f * vibrato.Sine(5.f));
    const float source = voice.Saw(hz);
    const float env = Attack(t, 0.05f) * (1.f - t / seconds);
    out[i] = env * (low(source) + 0.6f * high(source) + 0.1f * source);
  }
  return Finish(std::move(name), std::move(out));
}

AudioClipRef AudioSynth::MusicLoop(std::string name, float bpm, int bars) {
  const float beat = 60.f / bpm;
  Samples out = Silence(MusicLoopSeconds(bpm, bars));
  Noise noise(1);
  // A minor, F, C, G: root frequencies and triad steps in semitones.
  struct Chord {
    float root;
    int third;
  };
  const Chord chords[] = {{110.f, 3}, {87.31f, 4}, {130.81f, 4}, {98.f, 4}};
  const auto semitone = [](float hz, int steps) { return hz * std::pow(2.f, steps / 12.f); };
  for (int bar = 0; bar < bars; ++bar) {
    // The four chords repeat, so a bar count divisible by 4 loops on a whole progression.
    const Chord& chord = chords[bar % 4];
    const float barStart = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) {
      const float at = barStart + b * beat;
      AddTone(out, at, 0.25f, 120.f, 0.6f, 14.f, 1.f, true);  // kick
      // Hi-hat on the off-beat: a few milliseconds of bright noise.
      const auto first = static_cast<std::size_t>((at + beat * 0.5f) * kRate);
      // The noise is down to exp(-5) after 600 samples; the modulo wraps any overrun to the loop's
      // start.
      for (std::size_t j = 0; j < 600; ++j)
        out[(first + j) % out.size()] +=
            noise.White() * std::exp(-static_cast<float>(j) / 120.f) * 0.15f;
    }
    for (int e = 0; e < 8; ++e) {  // bass in eighths, root and octave
      const float hz = chord.root * (e % 2 == 0 ? 0.5f : 1.f);
      AddTone(out, barStart + e * beat * 0.5f, beat * 0.5f, hz, 0.f, 6.f, 0.5f, true);
    }
    // The third is 3 semitones in the minor chord and 4 in the major ones; 7 is the fifth and 12
    // the octave. The first chord gives about 440, 523, 659 and 880 Hz.
    const int steps[] = {0, chord.third, 7, 12};
    for (int s = 0; s < 16; ++s) {  // arpeggio in sixteenths, two octaves up
      const float hz = semitone(chord.root * 4.f, steps[s % 4]);
      // Notes last twice their spacing, so neighbours overlap.
      AddTone(out, barStart + s * beat * 0.25f, beat * 0.5f, hz, 0.f, 14.f, 0.18f, true);
    }
  }
  // No end fade: tails past the end already sound at the start, and a fade would leave a dip at
  // every repeat.
  return Finish(std::move(name), std::move(out), 0.7f, false);
}

}  // namespace salvo
