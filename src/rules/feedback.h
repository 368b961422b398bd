// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rules and the computer's turn say to the user goes through this
// interface: the message line, the message list and the sound effects. The
// game object implements it over its window data and sound players.

#include <string>

namespace zelvo {

class Feedback {
 public:
  virtual ~Feedback() = default;
  virtual void set_message_line(const std::string& text) = 0;  // txt_anoun
  virtual void repaint_message_line() = 0;
  virtual void announce(int code) = 0;                   // a line of the message list
  virtual void play_wave(const std::string& file) = 0;   // a file of the program's folder; waits
  virtual void play_mci_sound(const std::string& file) = 0;  // starts it and returns
};

}  // namespace zelvo
