// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replays a PGN text with Debian's pgn-extract (its path comes from the
// build as PGN_EXTRACT) and reads back the position it reached.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zelvo::test {

inline std::string read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FEN fields without the en passant square, which programs write by
// different conventions.
inline std::string without_en_passant(const std::string& fen) {
  std::istringstream in(fen);
  std::vector<std::string> f;
  for (std::string w; in >> w;) f.push_back(w);
  if (f.size() != 6) return "(not a FEN: " + fen + ")";
  return f[0] + " " + f[1] + " " + f[2] + " " + f[4] + " " + f[5];
}

// pgn-extract's verdict on a file and the FEN it reached at the end.
struct Replay {
  bool accepted = false;
  std::string log, fen;
};

inline Replay replay(const std::filesystem::path& dir, const std::string& pgn) {
  const std::filesystem::path in = dir / "game.pgn", out = dir / "replayed.pgn", log = dir / "pgn-extract.log";
  { std::ofstream(in, std::ios::binary) << pgn; }
  const std::string command =
      "'" PGN_EXTRACT "' -F -o '" + out.string() + "' '" + in.string() + "' >/dev/null 2>'" + log.string() + "'";
  Replay r;
  r.accepted = std::system(command.c_str()) == 0;
  r.log = read_whole_file(log);
  r.accepted = r.accepted && r.log.find("1 game matched out of 1.") != std::string::npos &&
               r.log.find("Failed") == std::string::npos;
  const std::string text = read_whole_file(out);
  const auto end = text.rfind("\" }");
  const auto begin = text.rfind("{ \"", end);
  if (end != std::string::npos && begin != std::string::npos) r.fen = text.substr(begin + 3, end - begin - 3);
  return r;
}

}  // namespace zelvo::test
