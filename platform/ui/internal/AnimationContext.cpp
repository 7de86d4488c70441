/*
 * Keeps a stack of open animation blocks and turns the changes recorded in a block into layer
 * animations. The innermost block is offered for recording only while animations are enabled and
 * its duration is above zero. Popping hands the block to the caller without committing it.
 * Committing merges the changes into one animation per layer and key, and a shared group counts
 * their stops to call the completion once.
 */
#include "platform/ui/internal/AnimationContext.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CATransaction.h"

namespace ui_internal {

namespace {
std::vector<std::unique_ptr<AnimationContext>>& stack() {
  static std::vector<std::unique_ptr<AnimationContext>> s;
  return s;
}
bool enabled = true;
}  // namespace

// One unfinished animation makes the final result false for the whole block. The completion is
// moved out and cleared before the call, so it cannot run a second time.
void AnimationGroup::animationStopped(bool finished) {
  allFinished = allFinished && finished;
  if (--pending == 0 && completion) {
    auto done = std::move(completion);
    completion = nullptr;
    done(allFinished);
  }
}

bool animationsEnabled() { return enabled; }
void setAnimationsEnabled(bool e) { enabled = e; }

AnimationContext* topAnimationContext() { return stack().empty() ? nullptr : stack().back().get(); }

AnimationContext* currentAnimationContext() {
  if (!enabled || CATransaction::disableActions()) return nullptr;
  AnimationContext* top = topAnimationContext();
  return top && top->duration > 0 ? top : nullptr;
}

void pushAnimationContext(std::unique_ptr<AnimationContext> context) { stack().push_back(std::move(context)); }

std::unique_ptr<AnimationContext> popAnimationContext() {
  if (stack().empty()) return nullptr;
  auto top = std::move(stack().back());
  stack().pop_back();
  return top;
}

void AnimationContext::commit() {
  double begin = Clock::nowSeconds() + std::max(0.0, delay);
  auto group = std::make_shared<AnimationGroup>();
  group->completion = std::move(completion);

  // One animation per layer and key; key frames gather their spans into one track.
  struct Track {
    std::shared_ptr<CALayer> layer;
    std::string key;
    // Points into the block's own changes, which must not be resized until the animations are
    // built.
    std::vector<const Change*> changes;
  };
  std::vector<Track> tracks;
  for (const auto& c : changes) {
    auto layer = c.layer.lock();
    if (!layer) continue;
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.layer == layer && t.key == c.key; });
    if (it == tracks.end()) {
      tracks.push_back({layer, c.key, {}});
      it = std::prev(tracks.end());
    }
    it->changes.push_back(&c);
  }

  for (auto& track : tracks) {
    std::shared_ptr<CAAnimation> animation;
    if (keyframes) {
      auto k = std::make_shared<CAKeyframeAnimation>();
      auto spans = track.changes;
      // Stable, so spans with the same start keep the order they were recorded in.
      std::stable_sort(spans.begin(), spans.end(), [](auto* a, auto* b) { return a->start < b->start; });
      CAValue current = spans.front()->from;
      double time = 0;
      k->values.push_back(current);
      k->keyTimes.push_back(0);
      for (auto* s : spans) {
        // A gap holds the last value: spans 0 to 0.25 (A to B) and 0.5 to 1 (B to C) give A, B, B,
        // C at 0, 0.25, 0.5, 1.
        if (s->start > time) {
          k->values.push_back(current);
          k->keyTimes.push_back(s->start);
        }
        current = s->to;
        // Key times never run backwards: after a span ending at 0.6, one covering 0.2 to 0.4 is
        // also keyed at 0.6.
        time = std::max(time, s->end);
        k->values.push_back(current);
        k->keyTimes.push_back(time);
      }
      if (time < 1) {
        k->values.push_back(current);
        k->keyTimes.push_back(1);
      }
      animation = k;
    } else {
      auto b = std::make_shared<CABasicAnimation>();
      // Repeated changes collapse into one: 0 to 10, then 10 to 30, animates 0 to 30.
      b->fromValue = track.changes.front()->from;
      b->toValue = track.changes.back()->to;
      b->timingFunction = timing;
      animation = b;
    }
    animation->keyPath = track.key;
    animation->duration = duration;
    animation->beginTime = begin;
    animation->repeatCount = repeatCount;
    animation->autoreverses = autoreverses;
    // Shows the starting value while the delay runs.
    animation->fillMode = CAAnimation::kCAFillModeBackwards;
    animation->blocksUserInteraction = !allowsUserInteraction;
    ++group->pending;
    // Each callback shares ownership of the group, which therefore outlives this call.
    animation->didStop = [group](bool finished) { group->animationStopped(finished); };
    track.layer->addAnimation(animation, track.key);
  }

  if (group->pending == 0 && group->completion) {
    // Nothing to animate: the block still completes, after its delay.
    auto done = std::move(group->completion);
    RunLoop::main().performAfter(std::max(0.0, delay), [done] { done(true); });
  }
}

}  // namespace ui_internal
