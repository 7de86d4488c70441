#include "platform/ui/CATransaction.h"

#include <algorithm>
#include <vector>

#include "platform/core/RunLoop.h"

namespace catransaction_detail {
struct Transaction {
  bool disableActions = false;
  double duration = 0.25;
  std::function<void()> completion;
  bool implicit = false;  // begun by a setter outside begin/commit; ends with the run loop's turn
  PerformToken end;       // of an implicit one
};

std::vector<Transaction>& rawStack() {
  static std::vector<Transaction> s;
  return s;
}

std::vector<Transaction>& transactionStack() {
  auto& s = rawStack();
  // An implicit transaction whose end was dropped with the run loop's work (a reset)
  // is over.
  s.erase(std::remove_if(s.begin(), s.end(), [](const Transaction& t) { return t.implicit && !t.end.isPending(); }),
          s.end());
  return s;
}

// The transaction a setter changes: the innermost one, else an implicit one that is
// committed once the current turn of the run loop is over.
Transaction& currentTransaction() {
  auto& stack = transactionStack();
  if (stack.empty()) {
    Transaction implicit{false, 0.25, nullptr, true, {}};
    implicit.end = RunLoop::main().performAfter(0, [] {
      auto& s = rawStack();
      for (auto it = s.begin(); it != s.end(); ++it) {
        if (!it->implicit) continue;
        auto completion = std::move(it->completion);
        s.erase(it);
        if (completion) completion();
        return;
      }
    });
    stack.push_back(std::move(implicit));
  }
  return stack.back();
}
}  // namespace catransaction_detail

using catransaction_detail::currentTransaction;
using catransaction_detail::transactionStack;

void CATransaction::begin() {
  catransaction_detail::Transaction t;
  t.disableActions = disableActions();
  t.duration = animationDuration();
  transactionStack().push_back(std::move(t));
}

void CATransaction::commit() {
  auto& stack = transactionStack();
  if (stack.empty() || stack.back().implicit) return;
  auto t = std::move(stack.back());
  stack.pop_back();
  if (t.completion) RunLoop::main().post(std::move(t.completion));
}

void CATransaction::setDisableActions(bool disable) { currentTransaction().disableActions = disable; }

bool CATransaction::disableActions() {
  for (auto it = transactionStack().rbegin(); it != transactionStack().rend(); ++it) {
    if (it->disableActions) return true;
  }
  return false;
}

void CATransaction::setAnimationDuration(double seconds) { currentTransaction().duration = seconds; }

double CATransaction::animationDuration() { return transactionStack().empty() ? 0.25 : transactionStack().back().duration; }

void CATransaction::setCompletionBlock(std::function<void()> block) {
  currentTransaction().completion = std::move(block);
}
