#include "platform/sound/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A plucked-string tone (a zither, roughly): a few harmonics under an exponential
// decay, `count` samples of it added into `out` from `start` on (wrapping at its end).
// The harmonics turn by complex rotation and the decay by a factor a sample, as
// std::sin and std::exp for every sample of a loop made it a startup delay.
void addPluck(std::vector<double>& out, std::size_t start, std::size_t count, double frequency,
              double decay, double level, int sampleRate) {
  const double step = kTwoPi * frequency / sampleRate;
  const std::complex<double> turn(std::cos(step), std::sin(step));
  const double fade = std::exp(-decay / sampleRate);
  std::complex<double> phase(1, 0);
  double envelope = level;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double attack = std::min(1.0, t / 0.006);
    const std::complex<double> second = phase * phase;
    const double tone = phase.imag() + 0.35 * second.imag() + 0.12 * (second * phase).imag();
    out[(start + i) % out.size()] += attack * envelope * tone;
    phase *= turn;
    envelope *= fade;
    if (i % 4096 == 4095) phase /= std::abs(phase);  // no drift from rounding
  }
}

std::vector<std::int16_t> toSamples(const std::vector<double>& signal, double peakLevel) {
  double peak = 0;
  for (double value : signal)
    peak = std::max(peak, std::abs(value));
  const double gain = peak > 0 ? peakLevel * 32767 / peak : 0;
  std::vector<std::int16_t> samples(signal.size());
  std::transform(signal.begin(), signal.end(), samples.begin(), [gain](double value) {
    return static_cast<std::int16_t>(std::lround(value * gain));
  });
  return samples;
}

// The A minor pentatonic ladder from A3: A C D E G, then the next octaves.
double ladder(int degree) {
  constexpr std::array<int, 5> kSemitones = {0, 3, 5, 7, 10};
  const int octave = degree >= 0 ? degree / 5 : (degree - 4) / 5;
  const int step = degree - octave * 5;
  return 220.0 * std::pow(2.0, octave + kSemitones[step] / 12.0);
}

struct Note {
  double beat;
  double beats;
  int degree;
};

// Eight bars of four beats: a question, its answer, and a return to the tonic.
constexpr std::array kMelody = {
    Note{0, 1.5, 5},  Note{1.5, 0.5, 7},  Note{2, 1, 8},      Note{3, 1, 7},   // 1
    Note{4, 1, 6},    Note{5, 1, 5},      Note{6, 2, 3},                       // 2
    Note{8, 1, 4},    Note{9, 0.5, 5},    Note{9.5, 0.5, 6},  Note{10, 1, 5},  // 3
    Note{11, 1, 4},                                                            //
    Note{12, 3, 3},   Note{15, 1, 2},                                          // 4
    Note{16, 1.5, 3}, Note{17.5, 0.5, 5}, Note{18, 1, 6},     Note{19, 1, 8},  // 5
    Note{20, 1, 7},   Note{21, 1, 6},     Note{22, 2, 5},                      // 6
    Note{24, 1, 6},   Note{25, 0.5, 5},   Note{25.5, 0.5, 4}, Note{26, 1, 3},  // 7
    Note{27, 1, 2},                                                            //
    Note{28, 4, 5},                                                            // 8
};
// One low note a bar, two octaves down: A C D E A C D E.
constexpr std::array kBass = {-5, -4, -3, -2, -5, -4, -3, -2};

}  // namespace

std::vector<std::int16_t> SoundSynth::click() {
  const int length = kSampleRate * 45 / 1000;
  std::vector<double> signal(length);
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.0015);
    const double release =
        std::min(1.0, static_cast<double>(length - 1 - i) / (kSampleRate * 0.004));
    signal[i] = attack * release * std::exp(-t / 0.011) *
                (std::sin(kTwoPi * 1320 * t) + 0.4 * std::sin(kTwoPi * 2310 * t));
  }
  return toSamples(signal, 0.55);
}

std::vector<std::int16_t> SoundSynth::pentatonicLoop() {
  constexpr double kBeatsPerMinute = 76;
  constexpr int kBeats = 32;
  const double secondsPerBeat = 60.0 / kBeatsPerMinute;
  const auto length = static_cast<std::size_t>(kBeats * secondsPerBeat * kSampleRate);
  std::vector<double> signal(length, 0.0);

  // Adds a note; what rings past the end wraps to the start, so the loop has no seam.
  const auto add = [&](double startBeat, double seconds, double frequency, double decay,
                       double level) {
    const auto start = static_cast<std::size_t>(startBeat * secondsPerBeat * kSampleRate);
    const auto count = static_cast<std::size_t>(seconds * kSampleRate);
    addPluck(signal, start, count, frequency, decay, level, kSampleRate);
  };

  for (const Note& note : kMelody) {
    add(note.beat, note.beats * secondsPerBeat + 1.5, ladder(note.degree), 2.2, 0.5);
  }
  for (std::size_t bar = 0; bar < kBass.size(); ++bar) {
    const double frequency = ladder(kBass[bar]);
    add(static_cast<double>(bar) * 4, 4 * secondsPerBeat + 1.0, frequency, 0.9, 0.45);
    add(static_cast<double>(bar) * 4 + 2, 2 * secondsPerBeat + 1.0, frequency * 1.5, 1.6, 0.18);
  }
  return toSamples(signal, 0.5);
}

std::vector<std::int16_t> SoundSynth::atDoubleRate(const std::vector<std::int16_t>& samples,
                                                   Ending ending) {
  std::vector<std::int16_t> doubled;
  doubled.reserve(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const bool last = i + 1 == samples.size();
    const int next = !last ? samples[i + 1] : ending == Ending::Loops ? samples.front() : 0;
    doubled.push_back(samples[i]);
    doubled.push_back(static_cast<std::int16_t>((samples[i] + next) / 2));
  }
  return doubled;
}

}  // namespace sound
