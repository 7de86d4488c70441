#pragma once

#include <functional>
#include <utility>
#include <vector>

// Handed to viewWillTransitionToSize while the window turns: how long the turn
// takes, and a place for a screen's own changes to run inside the turn's
// animation and for work to run once it has ended.
class UIViewControllerTransitionCoordinator {
 public:
  explicit UIViewControllerTransitionCoordinator(double duration) : duration_(duration) {}

  double transitionDuration() const { return duration_; }
  // `animation` runs inside the turn's animation block, `completion` when it ends.
  void animateAlongsideTransition(std::function<void()> animation, std::function<void()> completion = {}) {
    if (animation) animations_.push_back(std::move(animation));
    if (completion) completions_.push_back(std::move(completion));
  }

  // For the window that turns.
  void runAnimations() const {
    for (auto& a : animations_) a();
  }
  void runCompletions() const {
    for (auto& c : completions_) c();
  }

 private:
  double duration_;
  std::vector<std::function<void()>> animations_;
  std::vector<std::function<void()>> completions_;
};
