#pragma once

#include <optional>

// The process's unread-mail count (in memory, 0 at each start) and the time of
// the newest unread message (also in the user defaults under "mailTime", one for
// the device). Touched on the main queue only.
class UnReadMailCount {
 public:
  static UnReadMailCount& shared();

  void addValue(int64_t count) { count_ = count; }
  int64_t obtainValue() const { return count_; }
  // Sets and stores the time; nothing when no time is given.
  void addTime(std::optional<double> time);
  // The held time, read from "mailTime" first when none is held.
  std::optional<double> obtainTime();

  static void storeMailTime(double time);
  static std::optional<double> readMailTime();
  static void deleteMailTime();
  // Tests: forgets the held values, as a new start of the app would.
  void reset();

  static constexpr const char* kMailTimeKey = "mailTime";

 private:
  int64_t count_ = 0;
  std::optional<double> time_;
};
