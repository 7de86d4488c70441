#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"

class UITableView;
class UILabel;
class UITableViewIndex;

enum UITableViewStyle { UITableViewStylePlain, UITableViewStyleGrouped };

enum UITableViewScrollPosition {
  UITableViewScrollPositionNone,
  UITableViewScrollPositionTop,
  UITableViewScrollPositionMiddle,
  UITableViewScrollPositionBottom,
};

enum UITableViewCellSeparatorStyle {
  UITableViewCellSeparatorStyleNone,
  UITableViewCellSeparatorStyleSingleLine,
  UITableViewCellSeparatorStyleSingleLineEtched,
};

// A data source that deletes or inserts rows. Only a data source that is one gets a
// row's swipe-to-delete button and the delete and insert controls of editing mode:
// a table never offers an edit that nobody carries out.
class UITableViewRowEditing {
 public:
  virtual ~UITableViewRowEditing() = default;
  virtual void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) = 0;
};

// The rows and their contents. The two counts and the cells are required.
class UITableViewDataSource {
 public:
  virtual ~UITableViewDataSource() = default;
  virtual int64_t numberOfRowsInSection(UITableView&, int64_t section) = 0;
  virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) = 0;
  virtual int64_t numberOfSectionsInTableView(UITableView&) { return 1; }
  virtual std::optional<std::string> titleForHeaderInSection(UITableView&, int64_t) { return std::nullopt; }
  virtual std::optional<std::string> titleForFooterInSection(UITableView&, int64_t) { return std::nullopt; }
  // By default the rows of a data source that carries out edits (UITableViewRowEditing).
  virtual bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return commitsEdits(); }
  virtual bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) { return false; }
  // Titles of the section index bar; none: no bar.
  virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) { return {}; }
  virtual int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) { return index; }
  virtual void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
    (void)from;
    (void)to;
  }
  // The edits' side of this data source, if it carries them out.
  UITableViewRowEditing* rowEditing() { return dynamic_cast<UITableViewRowEditing*>(this); }
  bool commitsEdits() { return rowEditing() != nullptr; }
};

// Heights, views, display, selection and editing. Every operation is optional;
// nullopt answers mean "use the table's own value".
class UITableViewDelegate : public virtual UIScrollViewDelegate {
 public:
  virtual std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return std::nullopt; }
  // Rows with an estimate are measured when they first show.
  virtual std::optional<CGFloat> estimatedHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return std::nullopt;
  }
  virtual std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) { return std::nullopt; }
  virtual std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t) { return std::nullopt; }
  virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t) { return nullptr; }
  virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int64_t) { return nullptr; }
  virtual void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) {}
  virtual void didEndDisplayingCell(UITableView&, UITableViewCell&, const NSIndexPath&) {}
  virtual void willDisplayHeaderView(UITableView&, UIView&, int64_t) {}
  virtual void willDisplayFooterView(UITableView&, UIView&, int64_t) {}
  virtual void didEndDisplayingHeaderView(UITableView&, UIView&, int64_t) {}
  virtual void didEndDisplayingFooterView(UITableView&, UIView&, int64_t) {}
  virtual bool shouldHighlightRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }
  // The row to select in place of the tapped one; nullopt: select nothing.
  virtual std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) { return p; }
  virtual void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual std::optional<NSIndexPath> willDeselectRowAtIndexPath(UITableView&, const NSIndexPath& p) { return p; }
  virtual void didDeselectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual void accessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath&) {}
  virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return UITableViewCellEditingStyleDelete;
  }
  virtual std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath&) {
    return std::nullopt;
  }
  virtual bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }
  virtual int64_t indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 0; }
  // Swipe to delete.
  virtual void willBeginEditingRowAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual void didEndEditingRowAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual NSIndexPath targetIndexPathForMoveFromRowAtIndexPath(UITableView&, const NSIndexPath& from,
                                                               const NSIndexPath& proposed) {
    (void)from;
    return proposed;
  }
};

// A vertical list of sections of rows in a scroll view. Only the rows that meet
// the visible area have cells; cells that leave it go to a pool per reuse
// identifier, from which `dequeueReusableCellWithIdentifier` hands them out again.
//
// Plain tables float the header of the top section at the top edge; grouped tables
// scroll their headers with the rows and draw on the grouped background.
// Heights: header and footer titles take kTitleHeaderHeight (plain) or
// kGroupedTitleHeight; grouped sections without a title keep kGroupedGap apart.
//
// Changes inside beginUpdates/endUpdates are checked against the data source's new
// counts (an inconsistent update falls back to reloading everything) and animated
// over kUpdateDuration: rows that stay slide to their new places, deleted rows fade
// out, inserted rows fade in.
// The selection, a finger resting on a row and an open delete button follow their
// rows through an update. A row reloaded without animation is drawn anew in its own
// cell (the data source gets it back from the pool), so a finger on it stays on it.
class UITableView : public UIScrollView {
 public:
  static constexpr CGFloat kDefaultRowHeight = 44;
  static constexpr CGFloat kTitleHeaderHeight = 22;
  static constexpr CGFloat kGroupedTitleHeight = 38;
  static constexpr CGFloat kGroupedGap = 18;
  static constexpr double kUpdateDuration = 0.3;
  static constexpr double kHighlightDelay = 0.15;  // with delaysContentTouches
  static constexpr CGFloat kIndexBarWidth = 15;

  explicit UITableView(CGRect frame = CGRectZero, UITableViewStyle style = UITableViewStylePlain);
  ~UITableView() override;

  UITableViewStyle style() const { return style_; }
  std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UITableViewDataSource> source);
  std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);

  CGFloat rowHeight() const { return rowHeight_; }
  void setRowHeight(CGFloat h);
  CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(CGFloat h) { estimatedRowHeight_ = h; }
  CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(CGFloat h) { sectionHeaderHeight_ = h; }
  CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(CGFloat h) { sectionFooterHeight_ = h; }

  UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(UITableViewCellSeparatorStyle style);
  const UIColor& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const UIColor& color);
  UIEdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(UIEdgeInsets insets);

  const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<UIView> view);
  const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<UIView> view);
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);

  // Selection: single by default; none when not allowed.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
  bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
  void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }
  std::optional<NSIndexPath> indexPathForSelectedRow() const;
  std::vector<NSIndexPath> indexPathsForSelectedRows() const;
  void selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                            UITableViewScrollPosition position);
  void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);

  // Editing mode: delete or insert controls and reorder handles.
  bool isEditing() const { return editing_; }
  void setEditing(bool editing) { setEditing(editing, false); }
  void setEditing(bool editing, bool animated);

  // Cells.
  using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string& identifier)>;
  void registerCellFactory(const std::string& identifier, CellFactory factory);
  template <class Cell>
  void registerClassForCellReuseIdentifier(const std::string& identifier) {
    registerCellFactory(identifier,
                        [](const std::string& id) { return std::make_shared<Cell>(UITableViewCellStyleDefault, id); });
  }
  // A pooled cell (after prepareForReuse), or nullptr; never a cell that shows.
  std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // The same, making one with the registered factory when the pool is empty.
  std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     const NSIndexPath& indexPath);

  // Data. Subclasses that keep views in step with the rows extend reloadData; the
  // table calls it itself too (first layout, an inconsistent update).
  virtual void reloadData();
  void reloadSections(const std::set<int64_t>& sections, UITableViewRowAnimation animation);
  void reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
  void insertRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
  void moveRowAtIndexPath(const NSIndexPath& from, const NSIndexPath& to);
  void insertSections(const std::set<int64_t>& sections, UITableViewRowAnimation animation);
  void deleteSections(const std::set<int64_t>& sections, UITableViewRowAnimation animation);
  void beginUpdates();
  void endUpdates();
  // Adds a whole set of changes to the current batch (or applies it as one).
  void performUpdate(const UITableViewUpdate& update);
  int64_t numberOfSections() const { return static_cast<int64_t>(sections_.size()); }
  int64_t numberOfRowsInSection(int64_t section) const;

  // Geometry and lookup (content coordinates).
  std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
  std::vector<NSIndexPath> indexPathsForVisibleRows();
  UITableViewCell* cellForRowAtIndexPath(const NSIndexPath& indexPath);
  std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;
  CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;
  CGRect rectForSection(int64_t section) const;
  CGRect rectForHeaderInSection(int64_t section) const;
  CGRect rectForFooterInSection(int64_t section) const;
  std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point) const;
  std::vector<NSIndexPath> indexPathsForRowsInRect(CGRect rect) const;
  UIView* headerViewForSection(int64_t section);
  UIView* footerViewForSection(int64_t section);
  void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated);

  // The section index bar, while the data source gives titles.
  UITableViewIndex* sectionIndexView() const { return indexBar_.get(); }
  void setSectionIndexColor(const UIColor& color);

  // Called by cells.
  void cellAccessoryButtonTapped(UITableViewCell& cell);
  void cellEditingControlTapped(UITableViewCell& cell);
  void cellDeleteConfirmed(UITableViewCell& cell);
  // Called by the index bar.
  void sectionIndexTouched(int64_t index, const std::string& title);

  // The row a left swipe opened, if any: its delete button shows, or the row's own
  // buttons (UITableViewCell::openSwipeActions). A right swipe, a touch elsewhere, a
  // scroll, editing mode or a reload close it again.
  std::optional<NSIndexPath> swipedRow() const { return swipedRow_; }
  // Opens row `p` as a left swipe does (with another row open, only closes that one);
  // whether `p` is open now.
  bool openSwipedRow(const NSIndexPath& p);
  void closeSwipedRow(bool animated) { endSwipeToDelete(animated); }

  void layoutSubviews() override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
  bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

 private:
  struct Section {
    CGFloat headerHeight = 0, footerHeight = 0;
    std::optional<std::string> headerTitle, footerTitle;
    std::vector<CGFloat> rowHeights;
    std::vector<bool> measured;  // rows with an estimate: real height known
    // Placed by placeSections: the rows' tops are the running sum of the heights
    // above them, so the rows at a point are found by binary search and the
    // section's height is known without adding up its rows.
    CGFloat top = 0;              // header top
    std::vector<CGFloat> rowTops;
    CGFloat bottom = 0;           // footer bottom
    CGFloat height() const { return bottom - top; }
  };
  using Update = UITableViewUpdate;
  struct Supplementary {
    std::shared_ptr<UIView> view;
    bool fromDelegate = false;
  };

  void setUpTable();
  Section measureSection(int64_t s) const;
  // Measures the sections anew from the data source and delegate, aside: while they
  // answer, the table keeps the sections it had (what they ask of the table meanwhile
  // waits, see afterRebuild). Gives back the sections it had.
  std::vector<Section> computeGeometry();
  // Does what the data source or delegate asked while the sections were rebuilt: a
  // reload, a new look for the shown cells, new heights, a layout.
  void afterRebuild();
  void placeSections();
  CGFloat rowHeightFor(const NSIndexPath& p, bool* estimated) const;
  void measureIfEstimated(const NSIndexPath& p);
  // With `animateFrom`: rows that come into sight during an update slide in from
  // their old places (`oldRects`), inserted rows fade in.
  void layoutCells(const std::map<NSIndexPath, CGRect>* oldRects = nullptr,
                   const std::set<NSIndexPath>* inserted = nullptr);
  void layoutSupplementaries();
  void layoutIndexBar();
  void recycle(const NSIndexPath& p);
  std::shared_ptr<UITableViewCell> makeCell(const NSIndexPath& p);
  // Gives a cell the table's look for row `p`: a cell `fresh` for its row takes the
  // table's separator inset; a shown one drawn again keeps an inset of its own.
  void configureCell(UITableViewCell& cell, const NSIndexPath& p, bool fresh = false);
  std::shared_ptr<UIView> makeHeaderOrFooter(int64_t section, bool header);
  bool validRow(const NSIndexPath& p) const;
  CGFloat headerAreaHeight() const;
  void applyUpdate(const Update& update);
  // Takes a cell whose row left with an update away with the row's animation and
  // then to the pool.
  void removeLeavingCell(const NSIndexPath& p, const std::shared_ptr<UITableViewCell>& cell,
                         UITableViewRowAnimation animation);
  std::optional<NSIndexPath> mapOldToNew(const NSIndexPath& p, const Update& u, const std::vector<int64_t>& newCounts,
                                         std::map<NSIndexPath, NSIndexPath>& all) const;
  void selectTouchedRow(const NSIndexPath& p);
  void clearTouch();
  // Draws anew, once the finger has lifted, the cell an in-place reload left under it.
  void redrawHeldCellLater();
  void handleSwipe();
  // A delete button for row `p`: editable, a data source that carries out the edit and a
  // delete style.
  bool offersSwipeDelete(const NSIndexPath& p);
  void handleReorder();
  void endSwipeToDelete(bool animated);
  UIView* reorderControlAt(CGPoint point);
  std::optional<NSIndexPath> reorderTargetFor(CGFloat centerY) const;

  UITableViewStyle style_;
  std::weak_ptr<UITableViewDataSource> dataSource_;
  std::weak_ptr<UITableViewDelegate> delegate_;
  std::vector<Section> sections_;
  std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> pool_;
  std::map<std::string, CellFactory> factories_;
  std::map<int64_t, Supplementary> headers_, footers_;
  std::set<NSIndexPath> selected_;
  std::shared_ptr<UIView> tableHeaderView_, tableFooterView_, backgroundView_;
  std::shared_ptr<UITableViewIndex> indexBar_;
  std::shared_ptr<UIGestureRecognizer> swipe_;
  std::shared_ptr<UIGestureRecognizer> swipeBack_;
  std::shared_ptr<UIGestureRecognizer> reorderPan_;
  CGFloat rowHeight_ = kDefaultRowHeight;
  CGFloat estimatedRowHeight_ = 0;
  CGFloat sectionHeaderHeight_ = kTitleHeaderHeight;
  CGFloat sectionFooterHeight_ = kTitleHeaderHeight;
  UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyleSingleLine;
  UIColor separatorColor_ = UIColor::colorWithRGB255(200, 199, 204);
  UIEdgeInsets separatorInset_{0, UITableViewCell::kMargin, 0, 0};
  std::optional<Update> pending_;
  int updateDepth_ = 0;
  // Data source calls that rebuild the sections in progress, and what was asked
  // meanwhile (kAfterRebuild... flags).
  int rebuilding_ = 0;
  unsigned askedDuringRebuild_ = 0;
  bool doingAfterRebuild_ = false;
  bool loaded_ = false;
  bool editing_ = false;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool allowsSelectionDuringEditing_ = false;
  // A touch on a row: highlighted after the delay, selected when it lifts.
  std::optional<NSIndexPath> touchedRow_;
  std::weak_ptr<UITableViewCell> heldCell_;  // kept under the finger through a reload
  PerformToken highlightTimer_;
  std::optional<NSIndexPath> swipedRow_;
  std::weak_ptr<UITouch> closingTouch_;  // the touch that closed the swiped row
  // Reordering: the row being dragged, where it started and the finger's start.
  std::optional<NSIndexPath> reorderFrom_;
  std::shared_ptr<UITableViewCell> reorderCell_;
  CGFloat reorderStartY_ = 0;
  CGFloat reorderCellStartY_ = 0;
};
