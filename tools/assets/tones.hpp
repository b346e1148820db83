#pragma once
// Short cue sounds synthesised as tones and written as WAV files (16-bit mono PCM), the one
// format every sound backend reads.
#include <QByteArray>

#include <string>
#include <vector>

namespace zem::tools::assets::tones {

struct Note {
  double hertz;
  double ms;
  double pauseMs = 0;  // silence after the note
  double volume = 0.5;  // of full scale
};

struct Sound {
  std::string path;  // below the repository root, as the app names it
  std::vector<Note> notes;
};

inline constexpr int sampleRate = 22050;

// Each note is a sine with a soft second harmonic, a 4 ms attack and an exponential fade, so
// it neither clicks at its edges nor rings on.
std::vector<short> synthesise(const std::vector<Note>& notes);
QByteArray wav(const std::vector<short>& samples);

const std::vector<Sound>& all();

}  // namespace zem::tools::assets::tones
