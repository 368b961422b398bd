// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coach's work on a thread of its own, so the board stays usable while
// it runs: each job copies what it reads when it starts, and its result is
// collected by polling. Starting a job again, cancelling it or destroying
// it stops the search under way and waits for its thread.

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "coach/coach.h"

namespace zelvo::coach {

class HintJob {
 public:
  HintJob();
  ~HintJob();
  void start(const BoardState& board);
  void cancel();
  bool busy() const { return thread_.joinable(); }
  // The hint once the search is over (once only), nothing before.
  std::optional<Hint> take();

 private:
  std::unique_ptr<Coach> coach_;
  std::unique_ptr<BoardState> board_;
  std::thread thread_;
  std::atomic<bool> cancel_{false}, done_{false};
  Hint result_{};
};

class ReviewJob {
 public:
  ReviewJob();
  ~ReviewJob();
  void start(const BoardHistory& history, const PlyRecords& records, int n);
  void cancel();
  bool busy() const { return thread_.joinable(); }
  int done() const { return done_moves_.load(); }
  int total() const { return total_moves_.load(); }
  // The review once it is over, finished or cancelled (once only).
  std::optional<std::vector<ReviewedMove>> take();

 private:
  std::unique_ptr<Coach> coach_;
  std::unique_ptr<BoardHistory> history_;
  std::unique_ptr<PlyRecords> records_;
  std::thread thread_;
  std::atomic<bool> cancel_{false}, finished_{false};
  std::atomic<int> done_moves_{0}, total_moves_{0};
  std::vector<ReviewedMove> result_;
};

}  // namespace zelvo::coach
