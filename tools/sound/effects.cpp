// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace zelvo::soundgen {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rate = effect_rate;

using Buffer = std::vector<float>;

std::size_t frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

// A fixed-seed generator, so the files come out the same on every build.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

double note_hz(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

void mix_into(Buffer& out, const Buffer& in, double gain, std::size_t offset = 0) {
  if (out.size() < offset + in.size()) out.resize(offset + in.size(), 0.0f);
  for (std::size_t i = 0; i < in.size(); ++i) out[offset + i] += static_cast<float>(gain * in[i]);
}

float peak_of(const Buffer& b) {
  float peak = 0.0f;
  for (float s : b) peak = std::max(peak, std::fabs(s));
  return peak;
}

// A two-pole resonator: one mode of a struck body, ringing at freq and dying
// away with time constant tau. The output is scaled to a peak of 1 so that
// modes can be mixed by their intended loudness, whatever their Q.
Buffer resonate(const Buffer& excitation, double freq, double tau, std::size_t length) {
  const double r = std::exp(-1.0 / (tau * rate));
  const double a1 = 2.0 * r * std::cos(2.0 * pi * freq / rate);
  const double a2 = -r * r;
  Buffer out(length, 0.0f);
  double y1 = 0.0, y2 = 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    const double x = i < excitation.size() ? excitation[i] : 0.0;
    const double y = x + a1 * y1 + a2 * y2;
    out[i] = static_cast<float>(y);
    y2 = y1;
    y1 = y;
  }
  const float peak = peak_of(out);
  if (peak > 0.0f)
    for (float& s : out) s /= peak;
  return out;
}

// Band-pass (constant 0 dB peak gain), for shaping the noise of a strike.
Buffer band_pass(const Buffer& in, double freq, double q) {
  const double w = 2.0 * pi * freq / rate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  const double b0 = alpha / a0, b2 = -alpha / a0;
  const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
  Buffer out(in.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const double x = in[i];
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    out[i] = static_cast<float>(y);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
  }
  return out;
}

// Gentle one-pole low-pass: takes the edge off the upper harmonics.
void soften(Buffer& b, double cutoff) {
  const double k = 1.0 - std::exp(-2.0 * pi * cutoff / rate);
  double y = 0.0;
  for (float& s : b) {
    y += k * (s - y);
    s = static_cast<float>(y);
  }
}

// Noise with an exponential decay: the contact of a strike.
Buffer noise_burst(std::uint32_t seed, double tau, double length) {
  Noise noise(seed);
  Buffer out(frames(length));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = noise.next() * static_cast<float>(std::exp(-(i / rate) / tau));
  return out;
}

// The timbre of a melodic voice: harmonic amplitudes and an envelope.
struct Voice {
  std::vector<double> harmonics;  // amplitude of partial n+1
  double attack = 0.01;           // seconds, raised-cosine rise
  double decay = 0.0;             // time constant of the fall after the attack; 0 holds
  double release = 0.05;          // seconds, raised-cosine fall after the note
  double vibrato_depth = 0.0;     // fraction of the frequency
  double vibrato_rate = 5.0;      // Hz
  double vibrato_delay = 0.15;    // seconds before the vibrato sets in
};

void add_note(Buffer& out, const Voice& v, double start, double duration, int midi_note, double amp) {
  const double f0 = note_hz(midi_note);
  const std::size_t first = frames(start);
  const std::size_t count = frames(duration + v.release);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i / rate;
    double env = t < v.attack ? 0.5 - 0.5 * std::cos(pi * t / v.attack) : 1.0;
    if (v.decay > 0.0 && t > v.attack) env *= std::exp(-(t - v.attack) / v.decay);
    if (t > duration) env *= 0.5 + 0.5 * std::cos(pi * (t - duration) / v.release);
    double f = f0;
    if (v.vibrato_depth > 0.0 && t > v.vibrato_delay)
      f *= 1.0 + v.vibrato_depth * std::sin(2.0 * pi * v.vibrato_rate * (t - v.vibrato_delay));
    phase += 2.0 * pi * f / rate;
    double s = 0.0;
    for (std::size_t h = 0; h < v.harmonics.size(); ++h) {
      // Partials near the top of the band only add hiss and aliasing.
      if (f0 * (h + 1) > 9000.0) break;
      s += v.harmonics[h] * std::sin((h + 1) * phase);
    }
    out[first + i] += static_cast<float>(amp * env * s);
  }
}

// Short raised-cosine fades at both ends (no click at start or stop), then
// scaling to the common peak level.
Buffer finish(Buffer b, double total, double fade_in, double fade_out) {
  b.resize(frames(total), 0.0f);
  const std::size_t in = std::max<std::size_t>(1, frames(fade_in));
  const std::size_t out = std::max<std::size_t>(1, frames(fade_out));
  for (std::size_t i = 0; i < in && i < b.size(); ++i)
    b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * i / in));
  for (std::size_t i = 0; i < out && i < b.size(); ++i)
    b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * i / out));
  const float peak = peak_of(b);
  const float target = static_cast<float>(std::pow(10.0, effect_peak_dbfs / 20.0));
  if (peak > 0.0f)
    for (float& s : b) s *= target / peak;
  return b;
}

}  // namespace

std::vector<float> step_sound() {
  // A knock on wood: a very short noise contact exciting a few strongly
  // damped body modes; the lower modes give the "tock", the upper the tap.
  constexpr double length = 0.12;
  const Buffer contact = noise_burst(0x5eed1u, 0.0012, 0.008);
  struct Mode {
    double freq, tau, gain;
  };
  const Mode modes[] = {
      {235.0, 0.030, 0.45}, {520.0, 0.022, 1.0}, {1160.0, 0.013, 0.55}, {2080.0, 0.007, 0.30}, {3350.0, 0.004, 0.15},
  };
  Buffer out(frames(length), 0.0f);
  for (const Mode& m : modes) mix_into(out, resonate(contact, m.freq, m.tau, out.size()), m.gain);
  mix_into(out, band_pass(noise_burst(0x5eed2u, 0.0018, 0.01), 2600.0, 0.9), 0.5);
  soften(out, 6000.0);
  return finish(std::move(out), length, 0.0005, 0.03);
}

std::vector<float> check_sound() {
  // A small hand bell: inharmonic partials in the proportions of a cast bell
  // (hum, prime, minor third, fifth, nominal ...), the higher ones dying
  // faster. Each partial is an unequal, slightly mistuned pair, which gives
  // the slow shimmer of a real bell; the mistuning differs from partial to
  // partial so that the pairs never cancel all at once.
  constexpr double length = 1.0;
  constexpr double f0 = 784.0;
  struct Partial {
    double ratio, gain, tau;
  };
  const Partial partials[] = {
      {0.50, 0.30, 0.60}, {1.00, 1.00, 0.45}, {1.19, 0.35, 0.30}, {1.50, 0.25, 0.25}, {2.00, 0.45, 0.22},
      {2.51, 0.18, 0.15}, {2.66, 0.14, 0.13}, {3.01, 0.10, 0.10}, {4.17, 0.06, 0.06},
  };
  Buffer out(frames(length), 0.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / rate;
    const double strike = t < 0.0015 ? 0.5 - 0.5 * std::cos(pi * t / 0.0015) : 1.0;
    double s = 0.0;
    for (std::size_t k = 0; k < std::size(partials); ++k) {
      const Partial& p = partials[k];
      const double f = f0 * p.ratio;
      const double beat = 0.35 + 0.45 * k;
      const double pair = std::sin(2.0 * pi * f * t) + 0.35 * std::sin(2.0 * pi * (f + beat) * t + 0.6 * k);
      s += p.gain * pair * std::exp(-t / p.tau);
    }
    out[i] = static_cast<float>(strike * s);
  }
  mix_into(out, band_pass(noise_burst(0xbe11u, 0.001, 0.006), 4200.0, 1.2), 0.08);
  return finish(std::move(out), length, 0.001, 0.2);
}

std::vector<float> lost_sound() {
  // E, D, C falling to a long low A: the tonic of A minor, soft and mellow,
  // like a mallet on wooden bars with a touch of warmth under the last note.
  Voice mallet;
  mallet.harmonics = {1.0, 0.32, 0.14, 0.06, 0.03};
  mallet.attack = 0.012;
  mallet.decay = 0.7;
  mallet.release = 0.09;
  mallet.vibrato_depth = 0.003;
  mallet.vibrato_rate = 4.5;
  mallet.vibrato_delay = 0.25;
  Buffer out;
  add_note(out, mallet, 0.00, 0.30, 64, 0.8);
  add_note(out, mallet, 0.32, 0.30, 62, 0.8);
  add_note(out, mallet, 0.64, 0.30, 60, 0.8);
  mallet.decay = 1.1;
  add_note(out, mallet, 0.96, 0.90, 57, 0.9);
  add_note(out, mallet, 0.96, 0.90, 45, 0.35);
  soften(out, 4000.0);
  return finish(std::move(out), 2.0, 0.003, 0.1);
}

std::vector<float> refused_sound() {
  // Two short low notes a minor third apart, the second lower: "uh-uh".
  // Odd harmonics give it a muted buzz; the low-pass and the quick decay
  // keep it soft rather than scolding.
  Voice buzz;
  buzz.harmonics = {1.0, 0.2, 0.25, 0.06, 0.1, 0.02, 0.04};
  buzz.attack = 0.008;
  buzz.decay = 0.12;
  buzz.release = 0.025;
  Buffer out;
  add_note(out, buzz, 0.00, 0.08, 55, 0.8);
  add_note(out, buzz, 0.125, 0.12, 51, 0.8);
  soften(out, 1200.0);
  return finish(std::move(out), 0.28, 0.003, 0.02);
}

std::vector<float> won_sound() {
  // The C major arpeggio climbing to the top C, which is held over the
  // chord: a small fanfare in a brass-like tone.
  Voice brass;
  for (int n = 1; n <= 10; ++n) brass.harmonics.push_back(1.0 / std::pow(n, 1.3));
  brass.attack = 0.02;
  brass.decay = 1.6;
  brass.release = 0.12;
  Buffer out;
  add_note(out, brass, 0.00, 0.12, 72, 0.55);
  add_note(out, brass, 0.13, 0.12, 76, 0.55);
  add_note(out, brass, 0.26, 0.12, 79, 0.55);
  brass.vibrato_depth = 0.004;
  add_note(out, brass, 0.39, 0.72, 84, 0.6);
  brass.vibrato_depth = 0.0;
  add_note(out, brass, 0.39, 0.72, 79, 0.22);
  add_note(out, brass, 0.39, 0.72, 76, 0.22);
  add_note(out, brass, 0.39, 0.72, 72, 0.25);
  soften(out, 3500.0);
  return finish(std::move(out), 1.3, 0.003, 0.08);
}

}  // namespace zelvo::soundgen
