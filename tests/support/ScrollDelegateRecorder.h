#pragma once

#include <string>
#include <vector>

#include "platform/ui/UITableView.h"

// A table (and scroll view) delegate that writes down every call in order, with the
// content offset at that moment: "willBeginDragging", "didScroll", "willEndDragging",
// "didEndDragging", "willBeginDecelerating", "didEndDecelerating",
// "didEndScrollingAnimation", "didZoom", "didEndZooming", "willDisplayCell 0.3",
// "didEndDisplayingCell 0.3", "willSelect 0.1", "didSelect 0.1", "didDeselect 0.1",
// "accessoryTapped 0.1", "willBeginEditing 0.1", "didEndEditing 0.1".
class ScrollDelegateRecorder : public UITableViewDelegate {
 public:
  struct Call {
    std::string name;
    CGPoint offset;
    bool willDecelerate = false;  // didEndDragging
    CGPoint target;               // willEndDragging
  };

  std::vector<Call> calls;
  // Calls whose names do not start with any of `skip`, names only.
  std::vector<std::string> names(const std::vector<std::string>& skip = {}) const;
  // The same with repeated names (runs of did-scroll) folded into one.
  std::vector<std::string> folded(const std::vector<std::string>& skip = {}) const;
  std::vector<CGPoint> offsetsOf(const std::string& name) const;
  void clear() { calls.clear(); }

  // Row heights, when set.
  std::optional<CGFloat> rowHeight;
  UIView* zoomView = nullptr;

  void scrollViewDidScroll(UIScrollView& s) override { add("didScroll", s); }
  void scrollViewWillBeginDragging(UIScrollView& s) override { add("willBeginDragging", s); }
  void scrollViewWillEndDragging(UIScrollView& s, CGPoint, CGPoint* target) override;
  void scrollViewDidEndDragging(UIScrollView& s, bool willDecelerate) override;
  void scrollViewWillBeginDecelerating(UIScrollView& s) override { add("willBeginDecelerating", s); }
  void scrollViewDidEndDecelerating(UIScrollView& s) override { add("didEndDecelerating", s); }
  void scrollViewDidEndScrollingAnimation(UIScrollView& s) override { add("didEndScrollingAnimation", s); }
  UIView* viewForZoomingInScrollView(UIScrollView&) override { return zoomView; }
  void scrollViewDidZoom(UIScrollView& s) override { add("didZoom", s); }
  void scrollViewDidEndZooming(UIScrollView& s, UIView*, CGFloat) override { add("didEndZooming", s); }

  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return rowHeight; }
  void willDisplayCell(UITableView& t, UITableViewCell&, const NSIndexPath& p) override { add("willDisplayCell", t, p); }
  void didEndDisplayingCell(UITableView& t, UITableViewCell&, const NSIndexPath& p) override {
    add("didEndDisplayingCell", t, p);
  }
  std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override {
    add("willSelect", t, p);
    return p;
  }
  void didSelectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override { add("didSelect", t, p); }
  void didDeselectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override { add("didDeselect", t, p); }
  void accessoryButtonTappedForRowWithIndexPath(UITableView& t, const NSIndexPath& p) override {
    add("accessoryTapped", t, p);
  }
  void willBeginEditingRowAtIndexPath(UITableView& t, const NSIndexPath& p) override { add("willBeginEditing", t, p); }
  void didEndEditingRowAtIndexPath(UITableView& t, const NSIndexPath& p) override { add("didEndEditing", t, p); }

 private:
  void add(const std::string& name, UIScrollView& s) { calls.push_back({name, s.contentOffset(), false, {}}); }
  void add(const std::string& name, UIScrollView& s, const NSIndexPath& p);
};
