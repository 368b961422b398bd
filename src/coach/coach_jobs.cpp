// SPDX-License-Identifier: GPL-3.0-or-later
#include "coach/coach_jobs.h"

namespace zelvo::coach {

// The tables are made on the first start: a game that never asks the coach
// does not pay for them.
HintJob::HintJob() = default;
// Joins before the members go away, because the thread uses them through this.
HintJob::~HintJob() { cancel(); }

// The thread is joined before the flags are cleared, so a later start begins clean; clearing done_
// also drops a result not yet taken.
void HintJob::cancel() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
  cancel_ = false;
  done_ = false;
}

// The board is copied into board_ before the thread starts, so the caller may change its own at
// once; the coach is made on first use and kept for later starts.
void HintJob::start(const BoardState& board) {
  cancel();
  if (!coach_) coach_ = std::make_unique<Coach>();
  if (!board_) board_ = std::make_unique<BoardState>();
  *board_ = board;
  thread_ = std::thread([this] {
    result_ = coach_->hint(*board_, &cancel_);
    // done_ is set only after result_ is written, and take reads result_ only after seeing done_
    // and joining.
    done_ = true;
  });
}

std::optional<Hint> HintJob::take() {
  // Gives nothing while the thread runs; once done_ is set, the join returns at once.
  if (!thread_.joinable() || !done_.load()) return std::nullopt;
  thread_.join();
  done_ = false;
  return result_;
}

ReviewJob::ReviewJob() = default;
ReviewJob::~ReviewJob() { cancel(); }

void ReviewJob::cancel() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
  finished_ = false;
}

void ReviewJob::start(const BoardHistory& history, const PlyRecords& records, int n) {
  cancel();
  // Unlike HintJob::cancel, ReviewJob::cancel leaves the flag set, so start clears it here after
  // the join.
  cancel_ = false;
  if (!coach_) coach_ = std::make_unique<Coach>();
  if (!history_) history_ = std::make_unique<BoardHistory>();
  if (!records_) records_ = std::make_unique<PlyRecords>();
  *history_ = history;
  *records_ = records;
  done_moves_ = 0;
  total_moves_ = 0;
  thread_ = std::thread([this, n] {
    // The callback runs on the review thread and writes only the atomic counters that done() and
    // total() read.
    result_ = coach_->review(*history_, *records_, n, [this](int done, int total) {
      done_moves_ = done;
      total_moves_ = total;
    }, &cancel_);
    finished_ = true;
  });
}

std::optional<std::vector<ReviewedMove>> ReviewJob::take() {
  if (!thread_.joinable() || !finished_.load()) return std::nullopt;
  thread_.join();
  finished_ = false;
  // The result is moved out; finished_ is cleared, so a second take returns nothing.
  return std::move(result_);
}

}  // namespace zelvo::coach
