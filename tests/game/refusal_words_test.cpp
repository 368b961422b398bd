// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/move_picking.h"
#include "game/refusal_words.h"
#include "game_fixture.h"

namespace zelvo::testing {
namespace {

using namespace piece;

// Builds a Refusal from, in field order, the rule, the moving piece, the square the sentence
// names, what stands on that square, and whether the king is in check.
Refusal at_square(RefusalRule rule, Code moving, const char* square, Code there, bool in_check = false) {
  return {rule, moving, sq(square), there, in_check};
}

// A default Refusal gives an empty sentence. The king_exposed sentence reads the same with or
// without check, but castle_square_attacked with in_check set drops the square and says castling
// is barred while in check.
TEST(RefusalWords, OneSentencePerRule) {
  const struct {
    Refusal refusal;
    const char* sentence;
  } cases[] = {
      {{}, ""},
      {{RefusalRule::game_over, user_pawn}, "Oyun bitti: yeni oyun başlatın ya da hamleyi geri alın."},
      {at_square(RefusalRule::no_piece, empty, "e3", empty), "e3'te taşınız yok."},
      {at_square(RefusalRule::not_your_piece, comp_pawn, "e7", comp_pawn),
       "Bu taş sizin değil; siz beyaz taşlarla oynuyorsunuz."},
      {at_square(RefusalRule::own_piece_on_target, user_queen, "d2", user_pawn), "d2'de kendi taşınız var."},
      {{RefusalRule::cannot_move_that_way, user_knight}, "Atınız böyle hareket edemez."},
      {at_square(RefusalRule::path_blocked, user_rook, "a6", comp_pawn), "Yol kapalı: a6'da bir taş var."},
      {at_square(RefusalRule::king_exposed, user_knight, "e8", comp_rook),
       "Bu hamleden sonra şahınız e8'deki kaleye açık kalır."},
      {at_square(RefusalRule::king_exposed, user_pawn, "b4", comp_bishop, true),
       "Bu hamleden sonra şahınız b4'teki file açık kalır."},
      {{RefusalRule::castle_rights_lost, user_king}, "Bu yana rok hakkınız yok: şah ya da kale daha önce oynadı."},
      {at_square(RefusalRule::castle_piece_between, user_king, "b1", user_knight),
       "Rok için şahla kale arası boş olmalı: b1'de bir taş var."},
      {at_square(RefusalRule::castle_square_attacked, user_king, "f1", empty),
       "Rok olmaz: şahın yolundaki f1 karesi saldırı altında."},
      {at_square(RefusalRule::castle_square_attacked, user_king, "e1", user_king, true),
       "Şah çekilmişken rok yapılamaz."},
      {at_square(RefusalRule::en_passant_too_late, user_pawn, "d5", comp_pawn),
       "Geçerken alma yalnızca piyon iki kare ilerlediği hamlenin hemen ardından yapılabilir."},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal_sentence(c.refusal), c.sentence);
}

// The box keeps its first words and adds the reason; the next line of the
// box takes the reason away.
TEST_F(GameTest, ARefusedDropSaysWhyUntilTheNextMove) {
  start();
  // The knight on e2 stands between the king on e1 and the rook on e8, so every move it makes is
  // refused as king_exposed.
  const std::string pinned = write_game(
      "pinned.zvc", 2,
      position({{"e1", user_king}, {"e2", user_knight}, {"h2", user_pawn}, {"e8", comp_rook}, {"a8", comp_king}}));
  ASSERT_TRUE(game->open_game_file(pinned));
  const ViewModel& w = game->view_model();
  // Taken before the refused move so that the list length can show the refusal adds no message.
  const std::size_t listed = list().size();
  // Two clicks, the piece's square and then the target, make a drop the same way a drag does.
  game->click_square(sq("e2"));
  game->click_square(sq("c3"));
  // The status text keeps only the general words; the reason is held apart and joined on only in
  // the message line.
  EXPECT_EQ(w.status_text, "Kural dışı hareket ettiniz.");
  EXPECT_EQ(message_line_text(w),
            "Kural dışı hareket ettiniz. Bu hamleden sonra şahınız e8'deki kaleye açık kalır.");
  EXPECT_EQ(w.spoken, "e2-c3 oynanmadı. Bu hamleden sonra şahınız e8'deki kaleye açık kalır.");
  EXPECT_EQ(list().size(), listed);  // the message list hears nothing new

  // A legal move and the computer's answer clear the stored reason, so the box falls back to the
  // plain status text.
  exchange("h2", "h3", {{sq("a8"), sq("b8")}});
  EXPECT_EQ(w.refusal_reason, "");
  EXPECT_EQ(message_line_text(w), w.status_text);

  // In check the box says so first, as it always has.
  const std::string checked =
      write_game("checked.zvc", 2, position({{"e1", user_king}, {"a2", user_pawn}, {"b4", comp_bishop}, {"a8", comp_king}}));
  ASSERT_TRUE(game->open_game_file(checked));
  // The bishop on b4 checks e1 along c3 and d2; a2-a3 leaves that line open, so it is refused, and
  // the check warning comes before the reason.
  drag(sq("a2"), sq("a3"));
  EXPECT_EQ(message_line_text(w), "Kral Tehlikede! Bu hamleden sonra şahınız b4'teki file açık kalır.");
}

}  // namespace
}  // namespace zelvo::testing
