#pragma once

#include <functional>
#include <memory>

class UIButton;
class UITableView;
class UIView;

// The two round buttons over the note page's list: "load all", while the page shows
// only the pages from a reply's floor on, and, far down the list, back to the top.
// Main thread.
class NoteListButtons {
 public:
  // Adds both (hidden) to `root`, the top button above the list's foot `listBottom`.
  NoteListButtons(UIView& root, double listBottom, std::function<void()> loadAll, std::function<void()> toTop);

  // After a scroll of `table`: "load all" while `partial`, else the top button once
  // the list is seven screens `screenHeight` down.
  void scrolled(UITableView& table, bool partial, double screenHeight);
  void hideLoadAll();
  UIButton& loadAllButton() const { return *loadAll_; }
  UIButton& topButton() const { return *top_; }

 private:
  std::shared_ptr<UIButton> loadAll_, top_;
};
