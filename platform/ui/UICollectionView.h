#pragma once

#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewLayout.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewUpdate.h"

class UICollectionView;

// The items and their views. The item count and the cells are required.
class UICollectionViewDataSource {
 public:
  virtual ~UICollectionViewDataSource() = default;
  virtual int64_t numberOfItemsInSection(UICollectionView&, int64_t section) = 0;
  virtual std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView&, const NSIndexPath&) = 0;
  virtual int64_t numberOfSectionsInCollectionView(UICollectionView&) { return 1; }
  // Headers, footers and other supplementary kinds of the layout; nullptr: none shows.
  virtual std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(UICollectionView&,
                                                                                      const std::string&,
                                                                                      const NSIndexPath&) {
    return nullptr;
  }
  virtual bool canMoveItemAtIndexPath(UICollectionView&, const NSIndexPath&) { return false; }
  virtual void moveItemAtIndexPath(UICollectionView&, const NSIndexPath& from, const NSIndexPath& to) {
    (void)from;
    (void)to;
  }
};

// Highlight, selection and display. Every operation is optional.
class UICollectionViewDelegate : public virtual UIScrollViewDelegate {
 public:
  virtual bool shouldHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath&) { return true; }
  virtual void didHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath&) {}
  virtual void didUnhighlightItemAtIndexPath(UICollectionView&, const NSIndexPath&) {}
  virtual bool shouldSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) { return true; }
  virtual void didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) {}
  virtual bool shouldDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath&) { return true; }
  virtual void didDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath&) {}
  virtual void willDisplayCell(UICollectionView&, UICollectionViewCell&, const NSIndexPath&) {}
  virtual void didEndDisplayingCell(UICollectionView&, UICollectionViewCell&, const NSIndexPath&) {}
  virtual void willDisplaySupplementaryView(UICollectionView&, UICollectionReusableView&, const std::string&,
                                            const NSIndexPath&) {}
  virtual void didEndDisplayingSupplementaryView(UICollectionView&, UICollectionReusableView&, const std::string&,
                                                 const NSIndexPath&) {}
};

enum UICollectionViewScrollPosition : unsigned {
  UICollectionViewScrollPositionNone = 0,
  UICollectionViewScrollPositionTop = 1 << 0,
  UICollectionViewScrollPositionCenteredVertically = 1 << 1,
  UICollectionViewScrollPositionBottom = 1 << 2,
  UICollectionViewScrollPositionLeft = 1 << 3,
  UICollectionViewScrollPositionCenteredHorizontally = 1 << 4,
  UICollectionViewScrollPositionRight = 1 << 5,
};

// Sections of items in a scroll view, placed by a layout. Only the elements the layout
// puts in the visible area have views; views that leave it go to a pool per reuse
// identifier (and kind) before new elements are asked for, so a dequeued view never
// shows in two places. Cells, supplementary views and decoration views are stacked by
// their z index (decorations with a negative one lie behind the cells, also for
// touches).
//
// Changes (inserts, deletes, moves and reloads of items and sections, alone or
// grouped in performBatchUpdates) are checked against the data source's new counts
// when they end, as a table checks its updates: an inconsistent change is logged and
// falls back to reloadData. Otherwise the elements move from their old attributes to
// their new ones over kUpdateDuration: items that stay slide, inserted ones fade in
// (or start where the layout's initial attributes say), deleted ones fade out (or go
// where its final attributes say) and are pooled when the animation ends.
//
// A touch on a cell highlights it (after kHighlightDelay while content touches are
// delayed) and selects it when it lifts; a scroll that starts meanwhile takes the touch
// away.
class UICollectionView : public UIScrollView {
 public:
  static constexpr double kUpdateDuration = 0.3;
  static constexpr double kHighlightDelay = 0.15;

  using ViewFactory = std::function<std::shared_ptr<UICollectionReusableView>(CGRect frame)>;

  UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout);
  ~UICollectionView() override;

  UICollectionViewLayout& collectionViewLayout() const { return *layout_; }
  const std::shared_ptr<UICollectionViewLayout>& sharedCollectionViewLayout() const { return layout_; }
  // Animated: the visible elements move to their places in the new layout over
  // kUpdateDuration.
  void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool animated = false);

  std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UICollectionViewDataSource> source);
  std::shared_ptr<UICollectionViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate);
  // Fills the bounds behind every element.
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);

  // Views by class: cells by reuse identifier, supplementary views by kind and
  // identifier. Each is made with the frame it first shows at.
  template <class Cell>
  void registerClassForCellWithReuseIdentifier(const std::string& identifier) {
    registerCellFactory(identifier, [](CGRect frame) { return std::make_shared<Cell>(frame); });
  }
  void registerCellFactory(const std::string& identifier, ViewFactory factory);
  template <class View>
  void registerClassForSupplementaryViewOfKind(const std::string& kind, const std::string& identifier) {
    registerSupplementaryFactory(kind, identifier, [](CGRect frame) { return std::make_shared<View>(frame); });
  }
  void registerSupplementaryFactory(const std::string& kind, const std::string& identifier, ViewFactory factory);
  // A pooled cell (after prepareForReuse), else a new one of the registered class;
  // nullptr (and a warning) for an identifier that was never registered.
  std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                             const NSIndexPath& indexPath);
  template <class Cell>
  std::shared_ptr<Cell> dequeueReusableCell(const std::string& identifier, const NSIndexPath& indexPath) {
    return std::dynamic_pointer_cast<Cell>(dequeueReusableCellWithReuseIdentifier(identifier, indexPath));
  }
  std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                                 const std::string& identifier,
                                                                                 const NSIndexPath& indexPath);

  // Data. The view calls reloadData itself on its first layout and after an
  // inconsistent change.
  virtual void reloadData();
  int64_t numberOfSections() const { return static_cast<int64_t>(counts_.size()); }
  int64_t numberOfItemsInSection(int64_t section) const;
  // The changes made inside `updates` animate together; `completion` runs when the
  // animation has ended (finished false when the changes fell back to a reload).
  void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});
  void insertItemsAtIndexPaths(const std::vector<NSIndexPath>& paths);
  void deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& paths);
  void reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& paths);
  void moveItemAtIndexPath(const NSIndexPath& from, const NSIndexPath& to);
  void insertSections(const std::set<int64_t>& sections);
  void deleteSections(const std::set<int64_t>& sections);
  void reloadSections(const std::set<int64_t>& sections);
  void moveSection(int64_t from, int64_t to);

  // Lookup (content coordinates); these lay the view out first when it asks for it.
  std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells();
  std::vector<NSIndexPath> indexPathsForVisibleItems();
  UICollectionViewCell* cellForItemAtIndexPath(const NSIndexPath& indexPath);
  std::optional<NSIndexPath> indexPathForCell(const UICollectionViewCell& cell) const;
  // The front-most visible item whose frame holds the point, shown or not.
  std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point);
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath);
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind(
      const std::string& kind, const NSIndexPath& indexPath);
  // The supplementary or decoration view showing now, or nullptr.
  UICollectionReusableView* supplementaryViewForElementKind(const std::string& kind, const NSIndexPath& indexPath);
  UICollectionReusableView* decorationViewForElementKind(const std::string& kind, const NSIndexPath& indexPath);
  void scrollToItemAtIndexPath(const NSIndexPath& indexPath, unsigned position, bool animated);

  // Selection: single by default.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
  std::vector<NSIndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
  // Without telling the delegate; nullopt clears the selection.
  void selectItemAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated, unsigned position);
  void deselectItemAtIndexPath(const NSIndexPath& indexPath, bool animated);

  void layoutSubviews() override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

 private:
  using Attributes = UICollectionViewLayoutAttributes;
  // One element: cells by index path, the others by kind too.
  struct ElementKey {
    UICollectionElementCategory category = UICollectionElementCategoryCell;
    std::string kind;
    NSIndexPath path;
    auto operator<=>(const ElementKey&) const = default;
  };
  using Views = std::map<ElementKey, std::shared_ptr<UICollectionReusableView>>;
  // How views reach new attributes together (an update, a new layout): new views
  // start from `from` when it has them, inserted items from the layout's initial
  // attributes, the rest faded out at their new place; then everything animates.
  struct Transition {
    std::map<ElementKey, UICollectionViewLayoutAttributes> from;
    std::set<NSIndexPath> appearingItems;
  };

  static ElementKey keyOf(const Attributes& attributes);
  static std::string poolKey(UICollectionElementCategory category, const std::string& kind,
                             const std::string& identifier);
  std::shared_ptr<UICollectionReusableView> dequeue(const std::string& pool, const std::string& identifier,
                                                    const std::optional<Attributes>& attributes);
  bool validItem(const NSIndexPath& p) const;
  bool wanted(const Attributes& attributes) const;
  // Lays the layout out again when it is invalid or asks to be for the new bounds.
  void prepareLayoutIfNeeded();
  // The elements the layout puts in a rectangle, without those the data does not have.
  std::vector<Attributes> elementsIn(CGRect rect) const;
  // Views for the visible elements, placed at once or, with a transition, animated.
  void layoutElements(const Transition* transition = nullptr);
  std::shared_ptr<UICollectionReusableView> makeView(const Attributes& attributes);
  void insertByZIndex(const std::shared_ptr<UICollectionReusableView>& view, int64_t zIndex);
  static void apply(UICollectionReusableView& view, const Attributes& attributes);
  void recycle(const ElementKey& key);
  void pool(const ElementKey& key, const std::shared_ptr<UICollectionReusableView>& view);
  void tellEndDisplaying(const ElementKey& key, UICollectionReusableView& view);
  void change(const std::function<void(UITableViewUpdate&)>& edit);
  void applyUpdate(const UITableViewUpdate& update, std::vector<std::function<void(bool)>> completions);
  void fallBackToReload(std::vector<std::function<void(bool)>> completions);
  void selectTouched(const NSIndexPath& p);
  void clearTouch();
  void setCellHighlighted(const NSIndexPath& p, bool on);

  std::shared_ptr<UICollectionViewLayout> layout_;
  std::weak_ptr<UICollectionViewDataSource> dataSource_;
  std::weak_ptr<UICollectionViewDelegate> delegate_;
  std::shared_ptr<UIView> backgroundView_;
  std::map<std::string, ViewFactory> factories_;  // by pool key
  std::map<std::string, std::vector<std::shared_ptr<UICollectionReusableView>>> pools_;
  Views visible_;
  std::set<ElementKey> declined_;  // supplementary elements the data source gave no view for
  std::vector<int64_t> counts_;  // items per section, as the view knows them
  std::set<NSIndexPath> selected_;
  std::optional<UITableViewUpdate> pending_;
  std::vector<std::function<void(bool)>> pendingCompletions_;
  int updateDepth_ = 0;
  CGRect preparedBounds_;
  bool loaded_ = false;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  std::optional<NSIndexPath> touched_;
  bool highlighted_ = false;  // the touched item is highlighted
  PerformToken highlightTimer_;
};
