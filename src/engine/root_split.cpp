// SPDX-License-Identifier: GPL-3.0-or-later
// The root candidates on two threads, with the one-thread loop's result.
//
// What the search of candidate i computes (its value and its visitor calls)
// depends on the candidate, the depth, game_state and two things the
// candidates before it may change: best_score and the king squares
// evaluate reads (king_box_test moves them whenever it runs). Both threads
// take the next unsearched candidate in order and search it on their own
// boards and lists with a copy of those two things as the candidates
// committed so far left them. The main thread commits in candidate order:
// a result whose copy equals best_score and the kings as they now stand is
// what the one-thread loop would have computed, and is taken; any other is
// thrown away and the candidate searched again, there and then, with the
// present ones. The acceptance step runs only at commit, in order, on the
// game's own state; the progress bar is told each number in order as its
// commit begins. Visitor calls count only for the results taken, so the
// count is the one-thread count too.
//
// The main thread's game state is left as the one-thread loop leaves it:
// each committed result brings the ply bounds its search wrote, and the
// last candidate's work board and replies are copied from whichever set of
// lists searched it.

#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/search.h"

namespace zelvo {

// One searcher's own boards and lists.
struct Searcher {
  std::unique_ptr<BoardState> board = std::make_unique<BoardState>();
  SearchState search;
  std::atomic<bool> abandon{false};
};

struct RootHelper {
  Searcher helper, main_ahead;  // the second thread's; the main thread's while it waits
};

bool second_core_free() {
  if (std::thread::hardware_concurrency() < 2) return false;
  // The run queue's average over the last minute: below 1, this search is
  // about all the machine is doing.
  double load = 0;
  return getloadavg(&load, 1) == 1 && load < 1.0;
}

namespace {

// What a candidate's search reads that earlier candidates may change. (The
// cut flag is clear again after every scan; it is compared all the same.)
struct Inputs {
  double best_score;
  KingSquares kings;
  bool cut_flag;

  static Inputs of(const BoardState& s, const SearchState& ss) { return {ss.best_score, s.kings, ss.cut_flag}; }
  bool same_as(const Inputs& o) const {
    return std::memcmp(&best_score, &o.best_score, sizeof best_score) == 0 &&
           std::memcmp(&kings, &o.kings, sizeof kings) == 0 && cut_flag == o.cut_flag;
  }
};

// What stays fixed while the candidates are searched.
struct Fixed {
  Level level;
  std::int16_t game_state;
  bool lone_king;
  const std::vector<StoredPosition>& candidates;
};

// A candidate taken by a searcher. `version` counts the changes of the
// committed inputs when it was taken; the result is valid while no change
// has come since.
struct Claim {
  Searcher* by = nullptr;  // nullptr: not taken, or taken by the main thread for itself
  unsigned version = 0;
  bool ready = false;
  bool abandoned = false;
  double value = 0;
  std::uint64_t visits = 0;
  // ply3_score..ply6_score as the search left them, NaN where it wrote none.
  // The one-thread loop leaves each bound at the value the last candidate
  // to write it gave, so the commit takes over only those written.
  std::array<double, 4> bounds{};
};

constexpr std::array<double SearchState::*, 4> deep_bounds = {&SearchState::ply3_score, &SearchState::ply4_score,
                                                               &SearchState::ply5_score, &SearchState::ply6_score};

// Candidate `i` searched on w with `used`; false when abandoned.
bool search_with(Searcher& w, const Fixed& fixed, int i, const Inputs& used, Claim& out) {
  BoardState& b = *w.board;
  SearchState& r = w.search;
  b.game_state = fixed.game_state;
  b.kings = used.kings;
  r.level = fixed.level;
  r.lone_king = fixed.lone_king;
  r.best_score = used.best_score;
  r.cut_flag = used.cut_flag;
  r.abandon = &w.abandon;
  // Every bound is written before it is read, so the marks never reach a
  // comparison.
  for (const auto bound : deep_bounds) r.*bound = std::numeric_limits<double>::quiet_NaN();
  const std::uint64_t before = r.visits;
  search_candidate(b, r, fixed.candidates[i]);
  search_candidate_replies(b, r);
  out.value = r.ply2_score;
  out.visits = r.visits - before;
  for (std::size_t k = 0; k < deep_bounds.size(); ++k) out.bounds[k] = r.*deep_bounds[k];
  return !w.abandon.load(std::memory_order_relaxed);
}

// The last candidate's other leftovers, from the lists that searched it.
void copy_leftovers(BoardState& s, SearchState& ss, const Searcher& w) {
  const SearchState& r = w.search;
  StoredPosition board;
  store_position(board, w.board->work_board);
  load_position(s.work_board, board);
  ss.reply_count = r.reply_count;
  if (ss.reply_positions.size() < r.reply_positions.size()) ss.reply_positions.resize(r.reply_positions.size());
  for (int k = 1; k <= r.reply_count; ++k) ss.reply_positions[k] = r.reply_positions[k];
  ss.cut_flag = r.cut_flag;
}

}  // namespace

void search_root_split(BoardState& s, SearchState& ss, const TurnProgressCallback& progress) {
  if (!ss.helper) ss.helper = std::make_shared<RootHelper>();
  RootHelper& h = *ss.helper;
  for (Searcher* w : {&h.helper, &h.main_ahead}) {
    w->board->work_board = s.work_board;  // the frame
    w->abandon = false;
  }

  const int n = ss.root_count;
  const Fixed fixed{ss.level, s.game_state, ss.lone_king, ss.root_positions};
  std::vector<Claim> claims(static_cast<std::size_t>(n) + 1);
  std::mutex mutex;
  std::condition_variable changed;
  int next = 1;                          // the next candidate nobody has taken
  int committed_count = 0;
  unsigned version = 0;                  // changes of the committed inputs
  Inputs committed = Inputs::of(s, ss);  // as the committed candidates left them
  int helper_claim = 0;                  // the candidate the second thread is on

  // Takes the next candidate and searches it on w with the committed inputs.
  const auto take_one = [&](Searcher& w, std::unique_lock<std::mutex>& lock) {
    const int j = next++;
    Claim& c = claims[j];
    c.by = &w;
    c.version = version;
    const Inputs used = committed;
    if (&w == &h.helper) helper_claim = j;
    lock.unlock();
    Claim result = c;
    const bool whole = search_with(w, fixed, j, used, result);
    lock.lock();
    result.ready = true;
    result.abandoned = !whole;
    c = result;
    w.abandon = false;
    if (&w == &h.helper) helper_claim = 0;
    changed.notify_all();
  };

  // Until the first candidate is in, every other would be searched against
  // best_score's starting value, and thrown away: the second thread waits.
  std::thread second([&] {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return next > n || committed_count > 0; });
      if (next > n) return;
      take_one(h.helper, lock);
    }
  });
  // However the loop below ends, nothing more is taken and the thread ends.
  struct Join {
    std::thread& thread;
    std::mutex& mutex;
    std::condition_variable& changed;
    int& next;
    int n;
    ~Join() {
      {
        std::lock_guard lock(mutex);
        next = n + 1;
      }
      changed.notify_all();
      thread.join();
    }
  } join{second, mutex, changed, next, n};

  for (int i = 1; i <= n; ++i) {
    if (progress) progress({TurnProgress::Stage::candidate_searched, i});
    Claim r;
    bool usable = false;
    {
      std::unique_lock lock(mutex);
      for (;;) {
        Claim& c = claims[i];
        if (!c.by) {
          next = i + 1;  // not taken: the main thread searches it itself, below
          break;
        }
        const bool current = c.version == version;
        if (c.ready || !current) {
          usable = c.ready && current && !c.abandoned;
          r = c;
          break;
        }
        // The second thread is on it with the present inputs: search ahead
        // meanwhile. With nothing left to take, the main thread does not
        // wait for it (on a busy machine the other thread may not even be
        // running) but searches the candidate itself.
        if (next <= n) {
          take_one(h.main_ahead, lock);
          continue;
        }
        h.helper.abandon = true;
        break;
      }
    }
    if (!usable) {
      // Not searched yet, or with inputs an earlier candidate has since
      // changed: searched now on the game's own state, as the one-thread
      // loop does.
      const std::uint64_t before = ss.visits;
      search_candidate(s, ss, ss.root_positions[i]);
      search_candidate_replies(s, ss);
      r.value = ss.ply2_score;
      r.visits = ss.visits - before;
      ss.visits = before;
      r.by = nullptr;
    }
    ss.visits += r.visits;
    if (r.by) {
      for (std::size_t k = 0; k < deep_bounds.size(); ++k)
        if (!std::isnan(r.bounds[k])) ss.*deep_bounds[k] = r.bounds[k];
      if (i == n) copy_leftovers(s, ss, *r.by);
    }
    ss.ply2_score = r.value;
    accept_candidate(s, ss, i);

    std::lock_guard lock(mutex);
    ++committed_count;
    const Inputs now = Inputs::of(s, ss);
    if (!now.same_as(committed)) {
      committed = now;
      ++version;
      // The second thread's present search, if any, was taken before this.
      if (helper_claim) h.helper.abandon = true;
    }
    changed.notify_all();
  }
}

}  // namespace zelvo
