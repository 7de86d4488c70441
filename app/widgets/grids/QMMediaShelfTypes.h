#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class QMMediaShelfView;

// One slot of the shelf's grid: its row, its column and its item index.
struct ItemViewPostion {
  int64_t row = 0;
  int64_t col = 0;
  int64_t index = 0;
  bool operator==(const ItemViewPostion&) const = default;
};

// Bases of the shelf's item and row views: a clear view with the identifier of the
// pool it returns to. Any other view may serve too, but is never pooled.
class QMMediaItemView : public UIView {
 public:
  explicit QMMediaItemView(CGRect frame = CGRectZero);
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }

 private:
  std::string reuseIdentifier_;
};

class QMMediaShelfCell : public UIView {
 public:
  explicit QMMediaShelfCell(CGRect frame = CGRectZero);
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }

 private:
  std::string reuseIdentifier_;
};

// The pools of recycled views by reuse identifier. A view enters only with a
// non-empty identifier; dequeue hands out a member without taking it out (the view
// leaves when it is placed again).
class QMMediaReusePool {
 public:
  // The identifier a view answers: that of the two bases above, else empty.
  static std::string reuseIdentifierOf(const UIView& view);

  void add(const std::shared_ptr<UIView>& view);
  void remove(const std::shared_ptr<UIView>& view);
  std::shared_ptr<UIView> dequeue(const std::string& identifier) const;
  // Every pooled view, pool by pool.
  std::vector<std::shared_ptr<UIView>> all() const;
  size_t count(const std::string& identifier) const;

 private:
  std::map<std::string, std::vector<std::shared_ptr<UIView>>> pools_;
};

// What the shelf shows; every operation is required. Lengths in points.
class QMMediaShelfViewDataSource {
 public:
  virtual ~QMMediaShelfViewDataSource() = default;
  virtual int64_t numberOfItemsInMediaShelfView(QMMediaShelfView&) = 0;
  virtual int64_t numberOFItemsInCellOfMediaShelfView(QMMediaShelfView&) = 0;
  // Normally a view from dequeueReuseableItemViewWithIdentifier, else a new one.
  virtual std::shared_ptr<UIView> mediaShelfViewItemViewAtIndex(QMMediaShelfView&, int64_t index) = 0;
  virtual std::shared_ptr<UIView> mediaShelfViewCellViewForRow(QMMediaShelfView&, int64_t row) = 0;
  virtual CGFloat itemTopMarginOfMediaShelfView(QMMediaShelfView&) = 0;
  virtual CGFloat itemBottomMarginOfMediaShelfView(QMMediaShelfView&) = 0;
  virtual CGFloat itemHorizontalMarginOfMediaShelfView(QMMediaShelfView&) = 0;
  virtual CGFloat itemWidthOfMediaShelfView(QMMediaShelfView&) = 0;
  virtual CGFloat cellHeightOfMediaShelfView(QMMediaShelfView&) = 0;
};

// What the shelf tells of editing. Only beginEdit is required.
class QMMediaShelfViewDelegate {
 public:
  virtual ~QMMediaShelfViewDelegate() = default;
  // A drag began.
  virtual void mediaShelfViewBeginEdit() = 0;
  // Whether this delegate takes moves (mediaShelfViewDidMoveItem below); only then can
  // items be dragged. A delegate that overrides the move answers true here.
  virtual bool answersMediaShelfViewDidMoveItem() const { return false; }
  // The dragged item now stands at `to`; the owner reorders its data the same way.
  virtual void mediaShelfViewDidMoveItem(QMMediaShelfView&, int64_t from, int64_t to) {
    (void)from;
    (void)to;
  }
  // Items that may be neither picked up nor dropped on (the add button).
  virtual std::set<int64_t> indexSetThatNotEditableInMediaShelfView(QMMediaShelfView&) { return {}; }
  // A long press began on such an item.
  virtual void LongPressMediaAddButtonInMediaShelfViewToDoNextAction(QMMediaShelfView&) {}
};
