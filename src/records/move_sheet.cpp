// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/move_sheet.h"

#include <cmath>
#include <cstdio>

namespace zelvo {

namespace {

std::string minutes_seconds(double seconds) {
  const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
  return buf;
}

// Brings the cached texts of plies 1..last up to date. The text of ply k
// depends on layers k-2..k and the record of k-1, so everything from the
// first layer or record that changed is written again.
void refresh_texts(MoveSheetCache& cache, const BoardHistory& history, const PlyRecords& records, int last,
                   const SetupEdits& edits, const Words& words) {
  const auto size = static_cast<std::size_t>(last) + 1;
  std::size_t first_changed = 0;
  // Edits are few and rare, and so are changes of language: either writes
  // every ply again.
  if (cache.edits != edits || cache.language != words.language()) {
    cache.edits = edits;
    cache.language = words.language();
    cache.layers.clear();
  }
  const PieceLetters& letters = words.turkish() ? PieceLetters::turkish : PieceLetters::english;
  const std::string edit_text(words.text(edit_row_text));
  while (first_changed < size && first_changed < cache.layers.size() &&
         same_inside(cache.layers[first_changed], history[first_changed]) &&
         cache.rights[first_changed] == record_rights(records[first_changed]))
    ++first_changed;

  cache.layers.resize(size);
  cache.rights.resize(size);
  cache.texts.resize(size);
  cache.plies.resize(size);
  for (std::size_t k = first_changed; k < size; ++k) {
    cache.layers[k] = history[k];
    cache.rights[k] = record_rights(records[k]);
  }
  // A change at layer i alters the moves of plies i..i+2 at most, but the
  // plies after them are recomputed too: it is cheap and keeps this simple.
  for (std::size_t k = first_changed == 0 ? 1 : first_changed; k < size; ++k) {
    const int ply = static_cast<int>(k);
    const PlyMove m = ply_move(history, records, ply, edits);
    cache.plies[k] = m;
    const BoardArray& before = m.after_edit ? edit_before(edits, ply)->position : history[k - 1];
    if (m.kind == PlyKind::move)
      cache.texts[k] = move_notation(before, history[k], m.context, letters).value_or(coordinate_text(m.move));
    else
      cache.texts[k] = m.kind == PlyKind::pass ? std::string(no_move_text) : edit_text;
  }
}

}  // namespace

std::string thinking_caption(double milliseconds, const Words& words) {
  if (!(milliseconds > 0)) milliseconds = 0;
  const long long ms = std::llround(milliseconds);
  const auto two = [](long long value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02lld", value);
    return std::string(buf);
  };
  if (ms < 1000) return words.fill("{1} ms", {std::to_string(ms)});
  if (ms < 60000) {
    const long long hundredths = (ms + 5) / 10;
    // TRANSLATORS: seconds with hundredths, "2,35 sn".
    return words.fill("{1},{2} sn", {std::to_string(hundredths / 100), two(hundredths % 100)});
  }
  const long long tenths = (ms + 50) / 100;
  // TRANSLATORS: minutes, seconds and tenths, "1:05,2 dk".
  return words.fill("{1}:{2},{3} dk",
                    {std::to_string(tenths / 600), two(tenths / 10 % 60), std::to_string(tenths % 10)});
}

void update_move_sheet(MoveSheet& sheet, MoveSheetCache& cache, const BoardHistory& history,
                       const PlyRecords& records, int last, int ply_on_view, const std::string& clock,
                       double computer_seconds, const SetupEdits& edits, const Words& words) {
  if (last < 0) last = 0;
  if (last > max_ply) last = max_ply;
  refresh_texts(cache, history, records, last, edits, words);
  const std::string edit_text(words.text(edit_row_text));

  sheet.rows.clear();
  sheet.rows.push_back({MoveSheetRow::Kind::start, 0, std::string(words.text(start_row_text)), {}, 0, -1});
  int number = 1;  // goes up after each of the computer's plies
  for (int k = 1; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const PlyMove& m = cache.plies[i];
    // The computer's empty ply that ends the game in the user's win is no
    // move of Black's: the list closes with the result, as a score sheet does.
    const std::string& text = m.kind == PlyKind::pass && k == last ? user_win_result : cache.texts[i];
    if (m.kind == PlyKind::edit) {
      sheet.rows.push_back({MoveSheetRow::Kind::edit, 0, edit_text, {}, k, -1});
    } else if (m.after_edit) {
      // The rearranged board is no ply of its own: its row only says so,
      // and the move from it follows.
      sheet.rows.push_back({MoveSheetRow::Kind::edit, 0, edit_text, {}, -1, -1});
      sheet.rows.push_back({MoveSheetRow::Kind::moves, number, cache.texts[i], {}, k, -1});
    } else if (m.context.mover == Side::user) {
      sheet.rows.push_back({MoveSheetRow::Kind::moves, number, cache.texts[i], {}, k, -1});
    } else {
      MoveSheetRow& row = sheet.rows.back();
      if (row.kind == MoveSheetRow::Kind::moves && row.white_ply >= 0 && row.black_ply < 0) {
        row.black = text;
        row.black_ply = k;
      } else {
        sheet.rows.push_back({MoveSheetRow::Kind::moves, number, "…", text, -1, k});
      }
    }
    if (m.context.mover == Side::computer) ++number;
  }
  sheet.ply_on_view = ply_on_view;
  sheet.clock = clock;
  sheet.computer_time = minutes_seconds(computer_seconds);
}

}  // namespace zelvo
