#include "platform/ui/CATransaction.h"

#include <vector>

#include "platform/core/RunLoop.h"

namespace {
struct Transaction {
  bool disableActions = false;
  double duration = 0.25;
  std::function<void()> completion;
};
std::vector<Transaction>& stack() {
  static std::vector<Transaction> s;
  return s;
}
}  // namespace

void CATransaction::begin() { stack().push_back({disableActions(), animationDuration(), nullptr}); }

void CATransaction::commit() {
  if (stack().empty()) return;
  auto t = std::move(stack().back());
  stack().pop_back();
  if (t.completion) RunLoop::main().post(std::move(t.completion));
}

void CATransaction::setDisableActions(bool disable) {
  if (!stack().empty()) stack().back().disableActions = disable;
}

bool CATransaction::disableActions() {
  for (auto it = stack().rbegin(); it != stack().rend(); ++it) {
    if (it->disableActions) return true;
  }
  return false;
}

void CATransaction::setAnimationDuration(double seconds) {
  if (!stack().empty()) stack().back().duration = seconds;
}

double CATransaction::animationDuration() { return stack().empty() ? 0.25 : stack().back().duration; }

void CATransaction::setCompletionBlock(std::function<void()> block) {
  if (!stack().empty()) stack().back().completion = std::move(block);
}
