// SPDX-License-Identifier: GPL-3.0-or-later
// The game using the places of its files when they lie apart, as an
// installed program's do.

#include <fstream>

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

// The game reads its sounds and music from the data folder and writes the
// settings and the quick save to their own folders, making them on the
// first write; the data folder gets nothing.
class SplitPlaces : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fs::create_directories(dir / "data");
    platform.places = FilePlaces{(dir / "data").string(), (dir / "config/zelvosatranc/zelvosatranc.ini").string(),
                                 (dir / "saves/zelvosatranc").string(), true};
  }
};

TEST_F(SplitPlaces, EachFileGoesToItsPlace) {
  // A settings file in the data folder is not the user's: it is never read.
  std::ofstream(dir / "data/zelvosatranc.ini") << "[ZELVO SATRANC]\nLevel=2\nMusic=True\n";
  game->start_up();
  EXPECT_FALSE(game->view_model().hard_checked);
  EXPECT_TRUE(music.commands.empty());
  game->set_music(true);
  ASSERT_GE(music.commands.size(), 2u);
  EXPECT_EQ(music.commands[1], "open " + (dir / "data/1.mid").string() + " type sequencer alias background");

  game->set_level(2);
  EXPECT_EQ(load_settings((dir / "config/zelvosatranc/zelvosatranc.ini").string()).level, 2);
  game->quick_save();
  EXPECT_TRUE(fs::is_regular_file(dir / "saves/zelvosatranc" / quick_save_name));
  EXPECT_EQ(game->quick_save_path(), (dir / "saves/zelvosatranc" / quick_save_name).string());

  game->announcer().play_step_sound();
  EXPECT_EQ(sound.played.back(), "wave:" + (dir / "data/adim.wav").string());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zelvo::testing
