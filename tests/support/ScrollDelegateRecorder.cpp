/*
 * Records the calls a table view makes on its delegate and filters them: callbacks append to
 * `calls`, and the queries read that list in order without changing it.
 */
#include "tests/support/ScrollDelegateRecorder.h"

namespace {
// Matches by prefix: "willDisplayCell" drops "willDisplayCell 0.3" and the same call for other
// rows.
bool skipped(const std::string& name, const std::vector<std::string>& skip) {
  for (auto& s : skip) {
    if (name.rfind(s, 0) == 0) return true;
  }
  return false;
}
}  // namespace

std::vector<std::string> ScrollDelegateRecorder::names(const std::vector<std::string>& skip) const {
  std::vector<std::string> out;
  for (auto& c : calls) {
    if (!skipped(c.name, skip)) out.push_back(c.name);
  }
  return out;
}

std::vector<std::string> ScrollDelegateRecorder::folded(const std::vector<std::string>& skip) const {
  std::vector<std::string> out;
  // Folding comes after skipping: didScroll, didZoom, didScroll with didZoom skipped gives one
  // didScroll.
  for (auto& n : names(skip)) {
    if (out.empty() || out.back() != n) out.push_back(n);
  }
  return out;
}

std::vector<CGPoint> ScrollDelegateRecorder::offsetsOf(const std::string& name) const {
  std::vector<CGPoint> out;
  for (auto& c : calls) {
    if (c.name == name) out.push_back(c.offset);
  }
  return out;
}

void ScrollDelegateRecorder::scrollViewWillEndDragging(UIScrollView& s, CGPoint, CGPoint* target) {
  // Copies the proposed target and leaves it as it is, so recording does not change where the
  // scroll ends.
  calls.push_back({"willEndDragging", s.contentOffset(), false, *target});
}

void ScrollDelegateRecorder::scrollViewDidEndDragging(UIScrollView& s, bool willDecelerate) {
  calls.push_back({"didEndDragging", s.contentOffset(), willDecelerate, {}});
}

void ScrollDelegateRecorder::add(const std::string& name, UIScrollView& s, const NSIndexPath& p) {
  calls.push_back({name + " " + std::to_string(p.section) + "." + std::to_string(p.row), s.contentOffset(), false, {}});
}
