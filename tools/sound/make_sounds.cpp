// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's sound files into the folder given as the only argument:
// the five wave effects and the background music "1.mid".

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "effects.h"
#include "tune.h"
#include "wav_writer.h"

namespace {

// Opens with truncation, so an existing file is overwritten. The result is the stream's state
// after the write, so a file that could not be opened or fully written gives false.
bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

// Exits with 2 on a wrong argument count. Otherwise it writes every file, keeps going after a
// failure, and returns 1 if any write failed.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  namespace sg = zelvo::soundgen;
  // The argument is used as given with a slash appended. The folder must already exist, because
  // the streams do not create it.
  const std::string dir = std::string(argv[1]) + "/";
  struct Effect {
    const char* name;
    std::vector<float> (*make)();
  };
  // Each entry pairs an output file name with the function that synthesizes its samples. Each
  // function is called once, inside the loop.
  const Effect effects[] = {
      {"adim.wav", sg::step_sound},     {"sah.wav", sg::check_sound},     {"bkazandi.wav", sg::lost_sound},
      {"cekildi.wav", sg::refused_sound}, {"tkazandi.wav", sg::won_sound},
  };
  // This stays true only if all five wave files and the MIDI file were written.
  bool ok = true;
  for (const Effect& e : effects) {
    if (!sg::write_wav(dir + e.name, e.make(), sg::effect_rate)) {
      std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), e.name);
      ok = false;
    }
  }
  if (!write_bytes(dir + "1.mid", sg::background_tune())) {
    std::fprintf(stderr, "cannot write %s1.mid\n", dir.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
