#include "platform/ui/CATransaction.h"

#include <vector>

#include "platform/core/RunLoop.h"

namespace {
struct Transaction {
  bool disableActions = false;
  double duration = 0.25;
  std::function<void()> completion;
};
std::vector<Transaction>& transactionStack() {
  static std::vector<Transaction> s;
  return s;
}
}  // namespace

void CATransaction::begin() { transactionStack().push_back({disableActions(), animationDuration(), nullptr}); }

void CATransaction::commit() {
  if (transactionStack().empty()) return;
  auto t = std::move(transactionStack().back());
  transactionStack().pop_back();
  if (t.completion) RunLoop::main().post(std::move(t.completion));
}

void CATransaction::setDisableActions(bool disable) {
  if (!transactionStack().empty()) transactionStack().back().disableActions = disable;
}

bool CATransaction::disableActions() {
  for (auto it = transactionStack().rbegin(); it != transactionStack().rend(); ++it) {
    if (it->disableActions) return true;
  }
  return false;
}

void CATransaction::setAnimationDuration(double seconds) {
  if (!transactionStack().empty()) transactionStack().back().duration = seconds;
}

double CATransaction::animationDuration() { return transactionStack().empty() ? 0.25 : transactionStack().back().duration; }

void CATransaction::setCompletionBlock(std::function<void()> block) {
  if (!transactionStack().empty()) transactionStack().back().completion = std::move(block);
}
