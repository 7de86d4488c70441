#pragma once

class UILabel;
class UIMyTableView;

// How the note and notice pages' reply list stands after a page of replies answered
// or failed: the pull-up told whether pages follow, the last page's footer saying
// so. Main thread.
struct ReplyListEnd {
  static constexpr const char* kNoRepliesText = "暂无评论";
  static constexpr const char* kNoMoreRepliesText = "没有更多评论了";

  // The pull-up works again; on the last page (no `morePages`) the list reloads and
  // its `footer` says "没有更多评论了" unless the list is `empty`. A list whose rows
  // were `shownInPlace` already is not reloaded.
  static void answered(UIMyTableView& table, UILabel* footer, bool morePages, bool empty, bool shownInPlace = false);
  // The pull-up hears of the failure; an `empty` list that keeps the page's own item
  // in view (`keepInView`) reloads and stops asking.
  static void failed(UIMyTableView& table, bool empty, bool keepInView);
};
