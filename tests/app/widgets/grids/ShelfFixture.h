#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/widgets/Rearrange.h"
#include "app/widgets/grids/QMMediaItemContainer.h"
#include "app/widgets/grids/QMMediaShelfView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace shelf_test {

inline constexpr const char* kCoverIdentifier = "cover";
inline constexpr const char* kBoardIdentifier = "board";

// An item view that knows the item it was last made for.
class CoverView : public QMMediaItemView {
 public:
  CoverView() { setReuseIdentifier(kCoverIdentifier); }
  int64_t item = -1;
};

// A data source and interaction delegate over a list of item numbers: three 80-point
// covers per 320-point row of 140 points (margins 15 above, 25 below, 20 at the
// sides, so 20 points between covers), a board per row. Counts what it was asked.
class ShelfSource : public QMMediaShelfViewDataSource, public QMMediaShelfViewDelegate {
 public:
  explicit ShelfSource(int64_t count) {
    for (int64_t i = 0; i < count; ++i) items.push_back(i);
  }

  int64_t numberOfItemsInMediaShelfView(QMMediaShelfView&) override {
    return static_cast<int64_t>(items.size()) + (withAddButton ? 1 : 0);
  }
  int64_t numberOFItemsInCellOfMediaShelfView(QMMediaShelfView&) override { return perRow; }
  std::shared_ptr<UIView> mediaShelfViewItemViewAtIndex(QMMediaShelfView& shelf, int64_t index) override {
    ++itemViewRequests;
    if (withAddButton && index == static_cast<int64_t>(items.size())) {
      auto add = std::make_shared<UIView>();  // no identifier: never pooled
      add->setBackgroundColor(UIColor::lightGrayColor());
      return add;
    }
    auto view = std::dynamic_pointer_cast<CoverView>(shelf.dequeueReuseableItemViewWithIdentifier(kCoverIdentifier));
    if (!view) {
      view = std::make_shared<CoverView>();
      ++coversMade;
      if (makeCover) makeCover(*view);
    }
    view->item = items[static_cast<size_t>(index)];
    if (dressCover) dressCover(*view);
    return view;
  }
  std::shared_ptr<UIView> mediaShelfViewCellViewForRow(QMMediaShelfView& shelf, int64_t row) override {
    auto board = shelf.dequeueReuseableCellViewWithIdentifier(kBoardIdentifier);
    if (!board) {
      auto made = makeBoard ? makeBoard() : std::make_shared<QMMediaShelfCell>();
      made->setReuseIdentifier(kBoardIdentifier);
      board = made;
      ++boardsMade;
    }
    (void)row;
    return board;
  }
  CGFloat itemTopMarginOfMediaShelfView(QMMediaShelfView& shelf) override {
    if (onTopMargin) onTopMargin(shelf);
    return top;
  }
  CGFloat itemBottomMarginOfMediaShelfView(QMMediaShelfView&) override { return bottom; }
  CGFloat itemHorizontalMarginOfMediaShelfView(QMMediaShelfView&) override { return side; }
  CGFloat itemWidthOfMediaShelfView(QMMediaShelfView&) override {
    ++itemWidthRequests;
    return width;
  }
  CGFloat cellHeightOfMediaShelfView(QMMediaShelfView&) override { return rowHeight; }

  void mediaShelfViewBeginEdit() override { ++editsBegun; }
  bool answersMediaShelfViewDidMoveItem() const override { return takesMoves; }
  void mediaShelfViewDidMoveItem(QMMediaShelfView&, int64_t from, int64_t to) override {
    moves.emplace_back(from, to);
    moveObjectFromIndex(items, from, to);
  }
  std::set<int64_t> indexSetThatNotEditableInMediaShelfView(QMMediaShelfView&) override {
    if (!withAddButton) return {};
    return {static_cast<int64_t>(items.size())};
  }
  void LongPressMediaAddButtonInMediaShelfViewToDoNextAction(QMMediaShelfView&) override { ++addButtonPresses; }

  std::vector<int64_t> items;
  int64_t perRow = 3;
  CGFloat top = 15, bottom = 25, side = 20, width = 80, rowHeight = 140;
  bool withAddButton = false;
  bool takesMoves = true;
  std::function<void(CoverView&)> makeCover;   // once per new cover
  std::function<void(CoverView&)> dressCover;  // every time a cover is handed out
  std::function<std::shared_ptr<QMMediaShelfCell>()> makeBoard;
  std::function<void(QMMediaShelfView&)> onTopMargin;  // asked once per reload
  int itemViewRequests = 0, coversMade = 0, boardsMade = 0, itemWidthRequests = 0;
  int editsBegun = 0, addButtonPresses = 0;
  std::vector<std::pair<int64_t, int64_t>> moves;
};

// A shelf filling the window below `top`, loaded (it reloads on entering the window).
struct ShelfOnScreen {
  explicit ShelfOnScreen(int64_t count, CGFloat top = 0, std::function<void(ShelfSource&)> configure = nullptr)
      : source(std::make_shared<ShelfSource>(count)) {
    if (configure) configure(*source);
    shelf = std::make_shared<QMMediaShelfView>(CGRectMake(0, top, 320, 568 - top));
    shelf->setDataSource(source.get());
    shelf->setInteractionDelegate(source.get());
    ui.window().addSubview(shelf);
    shelf->layoutIfNeeded();
  }
  ~ShelfOnScreen() {
    UITouchInjector::shared().reset();
    shelf->removeFromSuperview();
  }

  QMMediaItemContainer& items() { return shelf->itemContainerView(); }
  // The centre of a slot in window coordinates.
  CGPoint slotCentre(int64_t index) {
    auto& c = items();
    const CGRect rect = c.itemViewRectAtItemViewPosition(c.convertToItemViewPositionFromIndex(index));
    return c.convertPointToView(CGRectGetCenter(rect), nullptr);
  }
  CGPoint modelCentreOf(const std::shared_ptr<UIView>& view) { return view->center(); }
  CGPoint slotCentreInContainer(int64_t index) {
    auto& c = items();
    return CGRectGetCenter(c.itemViewRectAtItemViewPosition(c.convertToItemViewPositionFromIndex(index)));
  }

  // A finger held down long enough to pick up, then moved in one step to each point.
  int pressAndHold(CGPoint point, double hold = 0.6) {
    const int finger = UITouchInjector::shared().touchDown(point);
    ui.advance(hold);
    return finger;
  }
  void moveFinger(int finger, CGPoint point, double after = 0.02) {
    UITouchInjector::shared().touchMove(finger, point);
    ui.advance(after);
  }
  void lift(int finger, CGPoint point) { UITouchInjector::shared().touchUp(finger, point); }

  UIDriver ui;
  std::shared_ptr<ShelfSource> source;
  std::shared_ptr<QMMediaShelfView> shelf;
};

}  // namespace shelf_test
