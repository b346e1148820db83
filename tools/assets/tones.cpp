/*
 * Turns lists of notes into 16-bit samples and wraps those in a WAV header. The table pairs each
 * path with its notes, the synthesis renders the notes one after another into a single buffer, and
 * the writer serialises that buffer. Synthesis and header both take their rate from one constant,
 * which keeps the pitch right on playback.
 */
#include "tools/assets/tones.hpp"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zem::tools::assets::tones {

namespace {

constexpr double attackMs = 4;
constexpr double harmonic = 0.25;
// The fade reaches about 1 % of the level at the note's end.
constexpr double fadeDepth = 4.6;

// Callers name T explicitly because it sets the field's width in the file; a bare literal would
// deduce int and write four bytes.
template <typename T>
void append(QByteArray& bytes, T value) {
  const T little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

}  // namespace

std::vector<short> synthesise(const std::vector<Note>& notes) {
  std::vector<short> samples;
  for (const Note& note : notes) {
    // Fractions of a sample are dropped: 90 ms gives 1984.5, so 1984. A count of 0 skips the loop,
    // and with it the division by count.
    const int count = static_cast<int>(note.ms * sampleRate / 1000);
    const int attack = static_cast<int>(attackMs * sampleRate / 1000);
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / sampleRate;
      const double phase = 2 * std::numbers::pi * note.hertz * t;
      // The two sines can add up to at most 1.25, so dividing by 1 + harmonic keeps the wave
      // within -1 to 1. A volume up to 1 then fits a short.
      const double wave = (std::sin(phase) + harmonic * std::sin(2 * phase)) / (1 + harmonic);
      // The ramp rises from 0 over the first 88 samples, then stays at 1 and leaves the level to
      // the fade.
      const double envelope = std::min(1.0, static_cast<double>(i) / attack) *
                              std::exp(-fadeDepth * static_cast<double>(i) / count);
      samples.push_back(static_cast<short>(std::lround(32767 * note.volume * envelope * wave)));
    }
    samples.insert(samples.end(), static_cast<std::size_t>(note.pauseMs * sampleRate / 1000), 0);
  }
  return samples;
}

QByteArray wav(const std::vector<short>& samples) {
  constexpr quint16 channels = 1, bits = 16;
  const auto dataBytes = static_cast<quint32>(samples.size() * sizeof(short));
  QByteArray bytes("RIFF");
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  append<quint32>(bytes, 36 + dataBytes);
  bytes.append("WAVEfmt ");
  append<quint32>(bytes, 16);
  append<quint16>(bytes, 1);  // PCM
  append<quint16>(bytes, channels);
  append<quint32>(bytes, sampleRate);
  append<quint32>(bytes, sampleRate * channels * bits / 8);
  append<quint16>(bytes, channels * bits / 8);
  append<quint16>(bytes, bits);
  bytes.append("data");
  append<quint32>(bytes, dataBytes);
  for (short sample : samples) append<qint16>(bytes, sample);
  return bytes;
}

const std::vector<Sound>& all() {
  const std::string sounds = "assets/domains/training/sounds/";
  static const std::vector<Sound> list{
      // A rising pair when a run starts, one soft note at half time and at 30 s, a short tick
      // for each of the last five seconds and a bright three-note call at the end.
      {sounds + "timer_start.wav", {{660, 90, 30}, {880, 160}}},
      {sounds + "timer_middle.wav", {{740, 220, 0, 0.4}}},
      {sounds + "timer_countdown.wav", {{1000, 70, 0, 0.45}}},
      {sounds + "timer_finish.wav", {{880, 140, 40}, {880, 140, 40}, {1320, 420, 0, 0.55}}},
  };
  return list;
}

}  // namespace zem::tools::assets::tones
