// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/typed_move.h"

#include <memory>
#include <optional>
#include <vector>

#include "rules/legality.h"

namespace zelvo {

namespace {

// The text with noise removed and Ş written as S, so that the reader below
// works on single bytes.
std::string normalised(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (i + 1 < text.size() && static_cast<unsigned char>(ch) == 0xC5 &&
        (static_cast<unsigned char>(text[i + 1]) == 0x9E || static_cast<unsigned char>(text[i + 1]) == 0x9F)) {
      out += 'S';  // Ş or ş
      ++i;
      continue;
    }
    if (ch == ' ' || ch == '\t' || ch == '+' || ch == '#' || ch == '!' || ch == '?') continue;
    out += ch == ':' ? 'x' : ch;
  }
  return out;
}

bool is_file(char ch) { return ch >= 'a' && ch <= 'h'; }
bool is_rank(char ch) { return ch >= '1' && ch <= '8'; }
int square_of(char file, char rank) { return square_index(rank - '0', file - 'a' + 1); }

// The user's piece a letter names in the notation of `language`.
std::optional<Code> user_piece_of_letter(char ch, Language language) {
  if (language == Language::english) {
    switch (ch) {
      case 'K': case 'k': return piece::user_king;
      case 'Q': case 'q': return piece::user_queen;
      case 'R': case 'r': return piece::user_rook;
      case 'B': return piece::user_bishop;  // "b" is the b-file
      case 'N': case 'n': return piece::user_knight;
      default: return std::nullopt;
    }
  }
  switch (ch) {
    case 'S': return piece::user_king;
    case 'V': return piece::user_queen;
    case 'K': return piece::user_rook;
    case 'F': return piece::user_bishop;
    case 'A': return piece::user_knight;
    default: return std::nullopt;
  }
}

// A piece letter of the other language's notation (K, shared by both,
// is read as this language's).
bool other_letter(char ch, Language language) {
  if (language == Language::english) return ch == 'S' || ch == 'V' || ch == 'F' || ch == 'A';
  return ch == 'Q' || ch == 'R' || ch == 'B' || ch == 'N';
}

// Whether the game would take the drag from -> to: the legality rule on a
// copy of the position, so the live one is never touched.
class RuleCheck {
 public:
  explicit RuleCheck(const BoardState& s) : live_(s) {}
  bool allows(int from, int to) {
    if (!scratch_) scratch_ = std::make_unique<BoardState>();
    *scratch_ = live_;
    return apply_user_move_rule(*scratch_, from, to, false) != MoveVerdict::refused;
  }

 private:
  const BoardState& live_;
  std::unique_ptr<BoardState> scratch_;  // a position with its history is too big for the stack
};

TypedMove with(TypedMove::Result result, int from = -1, int to = -1) { return TypedMove{result, from, to}; }

// A promotion letter after the target: only the queen is a promotion the game
// makes. Returns unreadable for anything that is no piece letter at all.
std::optional<TypedMove::Result> promotion_refusal(std::string_view rest, Language language) {
  if (rest.empty()) return std::nullopt;
  if (rest.front() == '=') rest.remove_prefix(1);
  if (rest.size() != 1) return TypedMove::Result::unreadable;
  const bool english = language == Language::english;
  const char queen = english ? 'Q' : 'V';
  char letter = rest.front();
  // Coordinates are often typed in lower case.
  if (letter == queen - 'A' + 'a') letter = queen;
  if (letter == queen) return std::nullopt;
  if (other_letter(letter, language) || letter == (english ? 'v' : 'q')) return TypedMove::Result::other_letters;
  if (user_piece_of_letter(letter, language)) return TypedMove::Result::illegal;
  return TypedMove::Result::unreadable;
}

bool promotes(const BoardState& s, int from, int to) {
  return piece_at(s, from) == piece::user_pawn && index_row(to) == 8;
}

}  // namespace

TypedMove read_typed_move(const BoardState& s, std::string_view text, bool free_moves, Language language) {
  using R = TypedMove::Result;
  const std::string t = normalised(text);
  RuleCheck rule(s);

  // Castling, written with letters O or digits 0.
  for (const auto& [written, to] : {std::pair<const char*, int>{"O-O-O", 58}, {"O-O", 62}, {"0-0-0", 58},
                                   {"0-0", 62}, {"o-o-o", 58}, {"o-o", 62}}) {
    if (t != written) continue;
    if (free_moves || rule.allows(60, to)) return with(R::ok, 60, to);
    return with(R::illegal, 60, to);
  }

  // Coordinates: two squares, an optional "-" or "x" between them. Both
  // letters may be capitals, as the game itself writes a move ("E2-E4"); one
  // capital alone is a piece letter ("A3e4" is the knight on rank 3).
  auto upper_file = [](char ch) { return ch >= 'A' && ch <= 'H'; };
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'H' ? static_cast<char>(ch - 'A' + 'a') : ch; };
  if (t.size() >= 4 && (is_file(t[0]) || upper_file(t[0])) && is_rank(t[1])) {
    std::size_t i = 2;
    if (t[i] == '-' || t[i] == 'x') ++i;
    if (i + 1 < t.size() && (upper_file(t[0]) ? upper_file(t[i]) : is_file(t[i])) && is_rank(t[i + 1])) {
      const int from = square_of(lower(t[0]), t[1]);
      const int to = square_of(lower(t[i]), t[i + 1]);
      if (auto refusal = promotion_refusal(std::string_view(t).substr(i + 2), language)) return with(*refusal);
      if (t.size() > i + 2 && !promotes(s, from, to) && !free_moves) return with(R::illegal, from, to);
      if (free_moves || rule.allows(from, to)) return with(R::ok, from, to);
      return with(R::illegal, from, to);
    }
  }

  // The notation: [piece] [file] [rank] [x] target [=promotion].
  std::size_t i = 0;
  Code moving = piece::user_pawn;
  if (i < t.size() && other_letter(t[i], language)) return with(R::other_letters);
  if (i < t.size()) {
    if (const auto code = user_piece_of_letter(t[i], language)) {
      moving = *code;
      ++i;
    }
  }
  // The target is the last square written before any promotion; what stands
  // between the piece letter and it narrows down the source.
  std::size_t target = std::string::npos;
  for (std::size_t k = i; k + 1 < t.size(); ++k)
    if (is_file(t[k]) && is_rank(t[k + 1])) target = k;
  if (target == std::string::npos) return with(R::unreadable);
  int from_file = 0, from_rank = 0;
  std::size_t k = i;
  if (k < target && is_file(t[k])) from_file = t[k++] - 'a' + 1;
  if (k < target && is_rank(t[k])) from_rank = t[k++] - '0';
  if (k < target && t[k] == 'x') ++k;
  if (k != target) return with(R::unreadable);
  const int to = square_of(t[target], t[target + 1]);
  const std::string_view rest = std::string_view(t).substr(target + 2);
  if (auto refusal = promotion_refusal(rest, language)) return with(*refusal);
  if (!rest.empty() && moving != piece::user_pawn) return with(R::unreadable);

  std::vector<int> matching;
  for (int from = 0; from < 64; ++from) {
    if (piece_at(s, from) != moving) continue;
    if (from_file != 0 && index_col(from) != from_file) continue;
    if (from_rank != 0 && index_row(from) != from_rank) continue;
    if (!rest.empty() && !promotes(s, from, to)) continue;
    matching.push_back(from);
  }
  // Free moves take the only piece that fits the text; several are told
  // apart by the rule, as in play.
  if (free_moves && matching.size() == 1 && matching.front() != to) return with(R::ok, matching.front(), to);
  std::vector<int> allowed;
  for (const int from : matching)
    if (rule.allows(from, to)) allowed.push_back(from);
  if (allowed.size() == 1) return with(R::ok, allowed.front(), to);
  if (allowed.empty() && matching.size() == 1) return with(R::illegal, matching.front(), to);
  return with(allowed.empty() ? R::illegal : R::ambiguous);
}

std::string typed_move_refusal(const TypedMove& move, std::string_view text, const Words& words) {
  switch (move.result) {
    case TypedMove::Result::ok: return {};
    case TypedMove::Result::unreadable: return words.fill("Okunamadı: {1}", {text});
    case TypedMove::Result::other_letters: return words.fill("Taş harfleri Ş V K F A: {1}", {text});
    case TypedMove::Result::illegal: return words.fill("Kural dışı: {1}", {text});
    case TypedMove::Result::ambiguous: return words.fill("Belirsiz: {1}", {text});
  }
  return {};
}

}  // namespace zelvo
