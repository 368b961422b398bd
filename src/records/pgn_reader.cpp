// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/pgn_reader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zelvo {

namespace {

// Checks only the byte structure: allowed lead bytes and the right count of 10xxxxxx continuation
// bytes after each.
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t more = 0;
    if (c < 0x80) more = 0;
    else if (c >= 0xC2 && c <= 0xDF) more = 1;
    else if (c >= 0xE0 && c <= 0xEF) more = 2;
    else if (c >= 0xF0 && c <= 0xF4) more = 3;
    else return false;
    // For a multibyte lead this fails when its continuation bytes would run past the end. For
    // ASCII (more 0) the test can never be true.
    if (i + more >= s.size() + (more ? 0 : 1)) return false;
    for (std::size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

// The file as UTF-8: as it is when it is UTF-8 already, else read as
// Latin-1, the other encoding PGN files come in.
std::string as_utf8(std::string_view bytes) {
  // A UTF-8 byte order mark is dropped before the check, so such a file is kept as UTF-8 without
  // it.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      // Each Latin-1 byte from 0x80 up becomes two UTF-8 bytes; 0xE9, for example, becomes 0xC3
      // 0xA9. This is why the output can be twice the input size at most.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\0' || ch == '\v' || ch == '\f'; }
bool ends_word(char ch) {
  return blank(ch) || ch == '{' || ch == '}' || ch == '(' || ch == ')' || ch == '[' || ch == ']' || ch == ';' ||
         ch == '$';
}
bool digit(char ch) { return ch >= '0' && ch <= '9'; }

// One step through PGN text. Everything between the tokens the game reads
// is skipped here, variations included, at any depth.
struct Token {
  enum class Type { tag, move, result, end };
  Type type = Type::end;
  std::string_view name, value;  // a tag's; a move's or result's text in `value`
  std::size_t at = 0;            // where the token starts
  std::string unescaped;         // a tag value with its escapes resolved
};

class Scanner {
 public:
  // The view is cut at `to`, so no token can run past a game's movetext.
  Scanner(std::string_view text, std::size_t from, std::size_t to) : t_(text.substr(0, to)), i_(from) {}

  bool next(Token& token) {
    while (i_ < t_.size()) {
      const char ch = t_[i_];
      // "%" escape lines count only at a line start, after either kind of line end.
      const bool line_start = i_ == 0 || t_[i_ - 1] == '\n' || t_[i_ - 1] == '\r';
      if (blank(ch)) {
        ++i_;
      } else if (ch == '%' && line_start) {
        skip_line();
      } else if (ch == '{') {
        // An unclosed brace comment swallows the rest of the text.
        const std::size_t close = t_.find('}', i_);
        i_ = close == std::string_view::npos ? t_.size() : close + 1;
      } else if (ch == ';') {
        skip_line();
      } else if (ch == '(') {
        ++depth_;
        ++i_;
      } else if (ch == ')') {
        // Closing parentheses beyond the open count are ignored, so depth never goes below zero.
        if (depth_ > 0) --depth_;
        ++i_;
      } else if (ch == '[' && (line_start || depth_ == 0)) {
        // A tag on a line of its own begins a game even after a variation
        // that was never closed.
        depth_ = 0;
        // A tag with an empty name returns false. Its bytes are already consumed, so scanning
        // simply goes on.
        if (read_tag(token)) return true;
      } else if (ch == '$') {
        ++i_;
        while (i_ < t_.size() && digit(t_[i_])) ++i_;
      } else if (ends_word(ch)) {
        ++i_;
      } else {
        const std::size_t start = i_;
        while (i_ < t_.size() && !ends_word(t_[i_])) ++i_;
        // Words inside a variation are consumed but never reported, so only the main line yields
        // moves.
        if (depth_ > 0) continue;
        if (word(t_.substr(start, i_ - start), start, token)) return true;
      }
    }
    token.type = Token::Type::end;
    token.at = t_.size();
    return false;
  }

 private:
  void skip_line() {
    while (i_ < t_.size() && t_[i_] != '\n' && t_[i_] != '\r') ++i_;
  }

  // The name runs to a blank, quote or bracket. The value runs to its closing quote, but never
  // past the line end.
  bool read_tag(Token& token) {
    const std::size_t start = i_;
    ++i_;
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
    const std::size_t name_start = i_;
    while (i_ < t_.size() && !blank(t_[i_]) && t_[i_] != '"' && t_[i_] != ']') ++i_;
    token.name = t_.substr(name_start, i_ - name_start);
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
    token.unescaped.clear();
    if (i_ < t_.size() && t_[i_] == '"') {
      ++i_;
      while (i_ < t_.size() && t_[i_] != '"' && t_[i_] != '\n' && t_[i_] != '\r') {
        if (t_[i_] == '\\' && i_ + 1 < t_.size() && (t_[i_ + 1] == '"' || t_[i_ + 1] == '\\')) ++i_;
        // A few bytes past pgn_tag_limit are kept so that clipped can tell the value was too long
        // and see the byte at the cut. NUL bytes are dropped.
        if (token.unescaped.size() < pgn_tag_limit + 4 && t_[i_] != '\0') token.unescaped += t_[i_];
        ++i_;
      }
      if (i_ < t_.size() && t_[i_] == '"') ++i_;
    }
    // The rest of the tag, up to its bracket on the same line.
    while (i_ < t_.size() && t_[i_] != ']' && t_[i_] != '\n' && t_[i_] != '\r') ++i_;
    if (i_ < t_.size() && t_[i_] == ']') ++i_;
    token.type = Token::Type::tag;
    token.at = start;
    // A tag without a name is not reported as a token.
    return !token.name.empty();
  }

  bool word(std::string_view w, std::size_t start, Token& token) {
    if (w == "1-0" || w == "0-1" || w == "1/2-1/2" || w == "*" || w == "\xC2\xBD-\xC2\xBD") {
      token.type = Token::Type::result;
      token.value = w;
      token.at = start;
      return true;
    }
    // A move number, alone or in front of its move: "12.", "12...", "12.e4".
    std::size_t k = 0;
    while (k < w.size() && digit(w[k])) ++k;
    // A bare number such as "12" is no move. The test also ensures w[k] below is in range.
    if (k == w.size()) return false;
    if (k > 0 && w[k] == '.') {
      while (k < w.size() && w[k] == '.') ++k;
      w.remove_prefix(k);
      start += k;
    }
    // Leading dots are stripped too, so "...e5" gives "e5" and a lone "..." gives nothing.
    while (!w.empty() && w.front() == '.') {
      w.remove_prefix(1);
      ++start;
    }
    // A separate "e.p." word after an en passant capture is skipped rather than read as a move.
    if (w.empty() || w == "e.p." || w == "ep" || w == "e.p") return false;
    token.type = Token::Type::move;
    token.value = w;
    token.at = start;
    return true;
  }

  std::string_view t_;
  std::size_t i_;
  unsigned long depth_ = 0;
};

std::string clipped(std::string value) {
  // When the value is over the limit, the cut moves back past UTF-8 continuation bytes so that no
  // character is split.
  if (value.size() <= pgn_tag_limit) return value;
  std::size_t cut = pgn_tag_limit;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  value.resize(cut);
  return value;
}

// Tags the game does not use are dropped. A repeated tag overwrites the earlier one.
void keep_tag(PgnGameInfo& game, std::string_view name, const std::string& value) {
  std::string* field = nullptr;
  if (name == "Event") field = &game.event;
  else if (name == "Date") field = &game.date;
  else if (name == "White") field = &game.white;
  else if (name == "Black") field = &game.black;
  else if (name == "Result") field = &game.result;
  else if (name == "SetUp") field = &game.setup;
  else if (name == "FEN") field = &game.fen;
  if (field) *field = clipped(value);
}

bool is_file(char ch) { return ch >= 'a' && ch <= 'h'; }
bool is_rank(char ch) { return ch >= '1' && ch <= '8'; }
bool is_piece(char ch) { return ch == 'N' || ch == 'B' || ch == 'R' || ch == 'Q' || ch == 'K'; }

}  // namespace

PgnFile read_pgn_text(std::string_view bytes) {
  PgnFile file;
  file.text = as_utf8(bytes);
  Scanner scanner(file.text, 0, file.text.size());
  PgnGameInfo game;
  bool has_tags = false, has_moves = false, ended = false;
  // A game is stored only if it had a tag or a move. Without moves its movetext is empty at `at`.
  // Without a result, the movetext ends where the next game starts, or at the end of the text.
  const auto finish = [&](std::size_t at) {
    if (has_tags || has_moves) {
      if (!has_moves) game.moves_begin = game.moves_end = at;
      else if (!ended) game.moves_end = at;
      if (file.games.size() < pgn_game_limit) file.games.push_back(std::move(game));
      else file.games_left_out = true;
    }
    game = PgnGameInfo{};
    has_tags = has_moves = ended = false;
  };
  Token token;
  while (scanner.next(token)) {
    switch (token.type) {
      case Token::Type::tag:
        // A tag after moves or a result starts the next game. Tags in a row stay in one game.
        if (has_moves || ended) finish(token.at);
        has_tags = true;
        keep_tag(game, token.name, token.unescaped);
        break;
      case Token::Type::move:
        // A move or a second result after a game's result belongs to a new game without tags.
        if (ended) finish(token.at);
        if (!has_moves) game.moves_begin = token.at;
        has_moves = true;
        ++game.plies;
        break;
      case Token::Type::result:
        if (ended) finish(token.at);
        if (!has_moves) game.moves_begin = token.at;
        game.moves_end = token.at;
        // A Result tag, when present, takes precedence over the result written in the movetext.
        if (game.result.empty()) game.result = std::string(token.value);
        ended = true;
        break;
      case Token::Type::end: break;
    }
  }
  finish(file.text.size());
  return file;
}

std::optional<PgnFile> read_pgn_file(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  // The size is checked before any byte is read, so an oversized file is never loaded.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  if (size > pgn_size_limit) {
    // The limit is shown in whole MiB through a shift by 20, which gives "32 MB" here.
    error = "the file is larger than " + std::to_string(pgn_size_limit >> 20) + " MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  // The buffer is sized from the file size, and a short read counts as a failure.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  return read_pgn_text(bytes);
}

bool looks_like_pgn(std::string_view text) {
  // Only the first 64 KiB are scanned. Per game, a used tag or a readable first main-line move is
  // enough.
  const PgnFile file = read_pgn_text(text.substr(0, 1 << 16));
  for (const PgnGameInfo& game : file.games) {
    if (!game.event.empty() || !game.white.empty() || !game.fen.empty() || !game.result.empty()) return true;
    for (const PgnMove& move : pgn_main_line(file, game, 1))
      if (move.pattern.kind != MovePattern::Kind::unreadable) return true;
  }
  return false;
}

std::vector<PgnMove> pgn_main_line(const PgnFile& file, const PgnGameInfo& game, std::size_t keep) {
  std::vector<PgnMove> moves;
  Scanner scanner(file.text, game.moves_begin, game.moves_end);
  Token token;
  // Tokens are views into file.text, so `file` must outlive the scan. The stored text is capped at
  // 24 bytes.
  while (moves.size() < keep && scanner.next(token)) {
    if (token.type == Token::Type::result || token.type == Token::Type::tag) break;
    if (token.type != Token::Type::move) continue;
    PgnMove move;
    move.text = std::string(token.value.substr(0, 24));
    move.pattern = read_move_pattern(token.value);
    moves.push_back(std::move(move));
  }
  return moves;
}

MovePattern read_move_pattern(std::string_view token) {
  MovePattern p;
  const auto strip_marks = [&token] {
    while (!token.empty() && (token.back() == '+' || token.back() == '#' || token.back() == '!' || token.back() == '?'))
      token.remove_suffix(1);
  };
  // Marks are stripped before and after the en passant suffix, so "exd6e.p.+" and "exd6+e.p." both
  // become "exd6".
  strip_marks();
  for (const std::string_view suffix : {"e.p.", "ep", "e.p"})
    if (token.size() > suffix.size() + 2 && token.substr(token.size() - suffix.size()) == suffix) {
      token.remove_suffix(suffix.size());
      break;
    }
  strip_marks();
  if (token.empty() || token.size() > 12) return p;

  if (token == "O-O" || token == "0-0" || token == "o-o") {
    p.kind = MovePattern::Kind::castle_king_side;
    return p;
  }
  if (token == "O-O-O" || token == "0-0-0" || token == "o-o-o") {
    p.kind = MovePattern::Kind::castle_queen_side;
    return p;
  }

  // A promotion at the end: "=Q", "=q", or a bare letter.
  std::string_view body = token;
  char promotion = 0;
  if (body.size() >= 2 && body[body.size() - 2] == '=') {
    // Clearing bit 0x20 uppercases the letter, so "=q" reads as Q.
    const char ch = static_cast<char>(body.back() & ~0x20);
    if (ch != 'N' && ch != 'B' && ch != 'R' && ch != 'Q') return p;
    promotion = ch;
    body.remove_suffix(2);
  } else if (!body.empty() && (is_piece(body.back()) || body.back() == 'q' || body.back() == 'r' || body.back() == 'n' ||
                               (body.back() == 'b' && body.size() >= 3 && is_rank(body[body.size() - 2])))) {
    if (body.back() == 'K' || body.back() == 'k') return p;
    promotion = static_cast<char>(body.back() & ~0x20);
    body.remove_suffix(1);
  }

  // Coordinates: from and to, with "-", "x" or ":" between them or nothing.
  if (body.size() >= 4 && is_file(body[0]) && is_rank(body[1])) {
    std::string_view rest = body.substr(2);
    if (!rest.empty() && (rest[0] == '-' || rest[0] == 'x' || rest[0] == ':')) rest.remove_prefix(1);
    if (rest.size() == 2 && is_file(rest[0]) && is_rank(rest[1])) {
      p.kind = MovePattern::Kind::coordinates;
      p.from_col = body[0] - 'a' + 1;
      p.from_row = body[1] - '0';
      p.to_col = rest[0] - 'a' + 1;
      p.to_row = rest[1] - '0';
      p.promotion = promotion;
      return p;
    }
  }

  // Short algebraic notation.
  char piece = 'P';
  if (!body.empty() && is_piece(body.front())) {
    piece = body.front();
    body.remove_prefix(1);
  }
  // Only a pawn can promote, so "Nf8=Q" is unreadable.
  if (piece != 'P' && promotion) return p;
  if (body.size() < 2 || !is_file(body[body.size() - 2]) || !is_rank(body.back())) return p;
  p.to_col = body[body.size() - 2] - 'a' + 1;
  p.to_row = body.back() - '0';
  body.remove_suffix(2);
  // A hyphen is a separator only for pieces: "Ng1-f3" leaves "g1", giving from g1 to f3.
  if (!body.empty() && (body.back() == 'x' || body.back() == ':' || (body.back() == '-' && piece != 'P')))
    body.remove_suffix(1);
  // Disambiguation is a file, then a rank. For "Nbd2" the file is b (2), and for "exd5" the pawn
  // comes from file e (5).
  if (!body.empty() && is_file(body.front())) {
    p.from_col = body.front() - 'a' + 1;
    body.remove_prefix(1);
  }
  if (!body.empty() && is_rank(body.front())) {
    p.from_row = body.front() - '0';
    body.remove_prefix(1);
  }
  // Anything left over makes the whole token unreadable.
  if (!body.empty()) return p;
  p.kind = MovePattern::Kind::san;
  p.piece = piece;
  p.promotion = promotion;
  return p;
}

}  // namespace zelvo
