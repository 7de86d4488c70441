/*
 * Shows the elements that a layout object places, making views for the part in sight and reusing
 * them through pools. layoutSubviews loads the counts if needed and prepares the layout, then
 * layoutElements compares the wanted elements with visible_, pools those that left and makes those
 * that came. Edits gather in pending_ until the outermost performBatchUpdates ends; applyUpdate
 * then carries views and selection over from old index paths to new ones and animates the change.
 * Counts, visible views, selection and the touched item use the same index paths, so they have to
 * change together.
 */
#include "platform/ui/UICollectionView.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/UITouch.h"

namespace collection_view_detail {

// Elements an update may bring into sight: one screen around the visible area.
CGRect aroundVisible(CGRect visible) { return CGRectInset(visible, -visible.size.width, -visible.size.height); }

}  // namespace collection_view_detail

UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<UICollectionViewLayout>()) {
  layout_->collectionView_ = this;
  // Marks the layout as stale, so that it is prepared for this view even if it was valid before.
  layout_->valid_ = false;
  setBackgroundColor(UIColor::blackColor());
}

UICollectionView::~UICollectionView() {
  // The timer's callback holds a plain pointer to this view, so it is stopped before the members
  // go.
  highlightTimer_.cancel();
  // The layout's pointer back is cleared only while it still names this view, because the layout
  // may have been handed to another collection view since.
  if (layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool animated) {
  if (!layout || layout == layout_) return;
  if (layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
  layout_ = std::move(layout);
  layout_->collectionView_ = this;
  layout_->valid_ = false;
  // Before the first load there is nothing on screen to animate from, so the next layout pass does
  // the work.
  if (!loaded_ || !animated) {
    setNeedsLayout();
    return;
  }
  prepareLayoutIfNeeded();
  // An empty transition is enough here: views that stay in sight move to their new places, and
  // views that enter fade in where they will stand.
  Transition transition;
  layoutElements(&transition);
}

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> source) {
  dataSource_ = std::move(source);
  // The next layout pass reloads. Until then the views and counts of the previous source stay in
  // place.
  loaded_ = false;
  setNeedsLayout();
}

void UICollectionView::setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate) {
  delegate_ = delegate;
  // The base class takes its own delegate type, and the conversion goes through a locked pointer.
  // A delegate that has already gone sets an empty one there.
  std::shared_ptr<UIScrollViewDelegate> scroll = delegate.lock();
  UIScrollView::setDelegate(scroll);
  // A flow layout reads sizes from the delegate.
  if (loaded_) layout_->invalidateLayout();
}

void UICollectionView::setBackgroundView(std::shared_ptr<UIView> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) {
    // Far below the z positions that elements take from their zIndex, so the background stays
    // behind them and insertByZIndex steps past it.
    backgroundView_->layer().setZPosition(-1e9);
    insertSubview(backgroundView_, 0);
  }
  setNeedsLayout();
}

// ---- Registration and reuse ----

std::string UICollectionView::poolKey(UICollectionElementCategory category, const std::string& kind,
                                      const std::string& identifier) {
  switch (category) {
    // The prefixes keep a cell and a supplementary view with the same identifier in separate
    // pools. Decorations have no identifier and are told apart by kind.
    case UICollectionElementCategoryCell: return "cell:" + identifier;
    case UICollectionElementCategorySupplementaryView: return "supplementary:" + kind + ":" + identifier;
    case UICollectionElementCategoryDecorationView: return "decoration:" + kind;
  }
  return identifier;
}

void UICollectionView::registerCellFactory(const std::string& identifier, ViewFactory factory) {
  factories_[poolKey(UICollectionElementCategoryCell, "", identifier)] = std::move(factory);
}

void UICollectionView::registerSupplementaryFactory(const std::string& kind, const std::string& identifier,
                                                    ViewFactory factory) {
  factories_[poolKey(UICollectionElementCategorySupplementaryView, kind, identifier)] = std::move(factory);
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeue(const std::string& key,
                                                                    const std::string& identifier,
                                                                    const std::optional<Attributes>& attributes) {
  // The view pooled last is taken first, and it gets prepareForReuse before it is handed out. A
  // factory runs only when the pool is empty, and an unknown key gives null.
  auto pool = pools_.find(key);
  if (pool != pools_.end() && !pool->second.empty()) {
    auto view = pool->second.back();
    pool->second.pop_back();
    view->prepareForReuse();
    return view;
  }
  auto factory = factories_.find(key);
  if (factory == factories_.end()) return nullptr;
  auto view = factory->second(attributes ? attributes->frame() : CGRectZero);
  // The identifier is stored on the view because pool() later files the view under it; without it
  // the view would never be reused.
  if (view) view->reuseIdentifier_ = identifier;
  return view;
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const NSIndexPath& indexPath) {
  // The layout must be current before its attributes are read, since a new cell is created with
  // the frame they give.
  prepareLayoutIfNeeded();
  auto view = dequeue(poolKey(UICollectionElementCategoryCell, "", identifier), identifier,
                      layout_->layoutAttributesForItemAtIndexPath(indexPath));
  auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(view);
  if (!cell) Log::warning("UICollectionView: no cell class is registered as \"" + identifier + "\"");
  return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const NSIndexPath& indexPath) {
  prepareLayoutIfNeeded();
  auto view = dequeue(poolKey(UICollectionElementCategorySupplementaryView, kind, identifier), identifier,
                      layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath));
  if (!view) Log::warning("UICollectionView: no view class is registered as \"" + identifier + "\" of " + kind);
  return view;
}

void UICollectionView::pool(const ElementKey& key, const std::shared_ptr<UICollectionReusableView>& view) {
  // A view without an identifier cannot be asked for again, so it is left out and goes when its
  // last owner lets go.
  if (view->reuseIdentifier().empty()) return;
  pools_[poolKey(key.category, key.kind, view->reuseIdentifier())].push_back(view);
}

void UICollectionView::recycle(const ElementKey& key) {
  auto it = visible_.find(key);
  if (it == visible_.end()) return;
  // This copy keeps the view alive after it leaves visible_ and its superview, so the delegate can
  // still be given it at the end.
  auto view = it->second;
  visible_.erase(it);
  view->removeFromSuperview();
  pool(key, view);
  tellEndDisplaying(key, *view);
}

void UICollectionView::tellEndDisplaying(const ElementKey& key, UICollectionReusableView& view) {
  auto d = delegate();
  if (!d) return;
  if (key.category == UICollectionElementCategoryCell) {
    d->didEndDisplayingCell(*this, static_cast<UICollectionViewCell&>(view), key.path);
  } else if (key.category == UICollectionElementCategorySupplementaryView) {
    d->didEndDisplayingSupplementaryView(*this, view, key.kind, key.path);
  }
}

// ---- Layout ----

UICollectionView::ElementKey UICollectionView::keyOf(const Attributes& a) {
  return {a.representedElementCategory(), a.representedElementKind(), a.indexPath()};
}

int64_t UICollectionView::numberOfItemsInSection(int64_t section) const {
  // Sections out of range count as empty, which also guards the index into counts_.
  if (section < 0 || section >= numberOfSections()) return 0;
  return counts_[static_cast<size_t>(section)];
}

bool UICollectionView::validItem(const NSIndexPath& p) const {
  return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 && p.row < numberOfItemsInSection(p.section);
}

// Filters what the layout returns, so the data source is never asked for an item or section it did
// not report. A supplementary view it declined is not asked for again on each scroll step; a
// reload or an update clears that memory.
bool UICollectionView::wanted(const Attributes& a) const {
  switch (a.representedElementCategory()) {
    case UICollectionElementCategoryCell: return validItem(a.indexPath());
    case UICollectionElementCategorySupplementaryView:
      return a.indexPath().section >= 0 && a.indexPath().section < numberOfSections() && !declined_.count(keyOf(a));
    case UICollectionElementCategoryDecorationView: return layout_->decorationFactory(a.representedElementKind());
  }
  return false;
}

void UICollectionView::prepareLayoutIfNeeded() {
  if (!loaded_) return;
  const CGRect b = bounds();
  // A change of bounds, scrolling included, makes a valid layout stale only when the layout says
  // so. The bounds are recorded either way, so the question is asked once per change.
  if (layout_->isValid() && b != preparedBounds_ && layout_->shouldInvalidateLayoutForBoundsChange(b)) {
    layout_->valid_ = false;
  }
  preparedBounds_ = b;
  if (layout_->isValid()) return;
  layout_->prepareIfNeeded();
  // Reached only after a fresh preparation, so plain scrolling does not set the content size
  // again.
  setContentSize(layout_->collectionViewContentSize());
}

std::vector<UICollectionViewLayoutAttributes> UICollectionView::elementsIn(CGRect rect) const {
  std::vector<Attributes> all = layout_->layoutAttributesForElementsInRect(rect);
  // A layout may answer with more than was asked for, so elements outside the rect are dropped
  // here along with the unwanted ones.
  std::erase_if(all, [&](const Attributes& a) { return !wanted(a) || !CGRectIntersectsRect(a.frame(), rect); });
  return all;
}

void UICollectionView::apply(UICollectionReusableView& view, const Attributes& a) {
  const CGRect b = view.bounds();
  // Size and center are set instead of the frame, because the frame is not meaningful under a
  // transform. Values are written only when they differ, as this runs for visible views on each
  // layout pass.
  if (b.size != a.size()) view.setBounds({b.origin, a.size()});
  if (view.center() != a.center()) view.setCenter(a.center());
  if (view.transform() != a.transform()) view.setTransform(a.transform());
  if (view.alpha() != a.alpha()) view.setAlpha(a.alpha());
  if (view.isHidden() != a.isHidden()) view.setHidden(a.isHidden());
  const auto z = static_cast<double>(a.zIndex());
  if (view.layer().zPosition() != z) view.layer().setZPosition(z);
  view.applyLayoutAttributes(a);
}

void UICollectionView::insertByZIndex(const std::shared_ptr<UICollectionReusableView>& view, int64_t zIndex) {
  const auto z = static_cast<double>(zIndex);
  const auto& views = subviews();
  // The usual case: nothing lies above the new view, so it goes on top without a search.
  if (views.empty() || views.back()->layer().zPosition() <= z) {
    addSubview(view);
    return;
  }
  // Finds the first subview with a higher z. Among z positions 0, 0, 10 a new 0 goes to index 2,
  // after its equals and below the 10.
  size_t at = 0;
  while (at < views.size() && views[at]->layer().zPosition() <= z) ++at;
  insertSubview(view, at);
}

std::shared_ptr<UICollectionReusableView> UICollectionView::makeView(const Attributes& a) {
  const NSIndexPath& p = a.indexPath();
  auto ds = dataSource();
  std::shared_ptr<UICollectionReusableView> view;
  switch (a.representedElementCategory()) {
    case UICollectionElementCategoryCell: {
      auto cell = ds ? ds->cellForItemAtIndexPath(*this, p) : nullptr;
      // An empty cell stands in, so the element still has a view and the source is not asked again
      // on the next pass.
      if (!cell) {
        Log::warning("UICollectionView: the data source gave no cell for " + p.description());
        cell = std::make_shared<UICollectionViewCell>(a.frame());
      }
      // A reused cell may still show the selection of the item it had before, so the state is
      // always set from selected_.
      cell->setSelected(selected_.count(p) > 0);
      view = cell;
      break;
    }
    case UICollectionElementCategorySupplementaryView:
      view = ds ? ds->viewForSupplementaryElementOfKind(*this, a.representedElementKind(), p) : nullptr;
      if (!view) {
        // Remembered as declined, so that wanted() leaves this element out from now on.
        declined_.insert(keyOf(a));
        return nullptr;
      }
      break;
    case UICollectionElementCategoryDecorationView: {
      const std::string key = poolKey(UICollectionElementCategoryDecorationView, a.representedElementKind(), "");
      auto pool = pools_.find(key);
      if (pool != pools_.end() && !pool->second.empty()) {
        view = pool->second.back();
        pool->second.pop_back();
        view->prepareForReuse();
      } else if (const auto* factory = layout_->decorationFactory(a.representedElementKind())) {
        view = (*factory)(a.frame());
        if (view) view->reuseIdentifier_ = a.representedElementKind();
      }
      if (!view) return nullptr;
      break;
    }
  }
  // A data source that keeps its own views may hand back one from a pool.
  for (auto& entry : pools_) std::erase(entry.second, view);
  return view;
}

void UICollectionView::layoutElements(const Transition* transition) {
  const std::vector<Attributes> want = elementsIn(bounds());
  // The map points into want, which therefore has to stay unchanged until the end of this method,
  // the animation block included.
  std::map<ElementKey, const Attributes*> wantedKeys;
  for (const auto& a : want) wantedKeys.emplace(keyOf(a), &a);
  // Views that left go to the pool first, so that new elements can reuse them.
  std::vector<ElementKey> gone;
  // The keys are gathered first because recycle erases from visible_, which would break this
  // loop's iterator.
  for (const auto& entry : visible_) {
    if (!wantedKeys.count(entry.first)) gone.push_back(entry.first);
  }
  for (const auto& key : gone) recycle(key);

  std::vector<std::pair<UICollectionReusableView*, const Attributes*>> moving;
  auto d = delegate();
  for (const auto& [key, a] : wantedKeys) {
    auto it = visible_.find(key);
    if (it != visible_.end()) {
      // During a transition the views that stay are not placed yet; they join the group that is
      // animated at the end.
      if (transition) moving.emplace_back(it->second.get(), a);
      else apply(*it->second, *a);
      continue;
    }
    auto view = makeView(*a);
    if (!view) continue;
    visible_[key] = view;
    Attributes start = *a;
    if (transition) {
      // Chooses where a new view starts: its element's old place if known, else the layout's
      // initial attributes for an appearing item, else its final place at alpha 0 so that it fades
      // in.
      std::optional<Attributes> initial;
      if (auto from = transition->from.find(key); from != transition->from.end()) initial = from->second;
      else if (key.category == UICollectionElementCategoryCell && transition->appearingItems.count(key.path)) {
        initial = layout_->initialLayoutAttributesForAppearingItemAtIndexPath(key.path);
      }
      if (!initial) {
        initial = *a;
        initial->setAlpha(0);
      }
      start = *initial;
      moving.emplace_back(view.get(), a);
    }
    // Animation is off here, so that a surrounding animation block does not make the fresh view
    // slide or grow in from its earlier geometry.
    UIView::performWithoutAnimation([&] {
      apply(*view, start);
      view->layoutIfNeeded();
    });
    insertByZIndex(view, a->zIndex());
    if (!d) continue;
    if (key.category == UICollectionElementCategoryCell) {
      d->willDisplayCell(*this, static_cast<UICollectionViewCell&>(*view), key.path);
    } else if (key.category == UICollectionElementCategorySupplementaryView) {
      d->willDisplaySupplementaryView(*this, *view, key.kind, key.path);
    }
  }
  if (!moving.empty()) {
    // The block captures moving by reference and so relies on being run before this call returns.
    UIView::animateWithDuration(kUpdateDuration, [&moving] {
      for (auto& [view, a] : moving) apply(*view, *a);
    });
  }
}

void UICollectionView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  // The load comes first because prepareLayoutIfNeeded does nothing until loaded_ is set, and the
  // elements come last because they are read from the prepared layout.
  if (!loaded_) reloadData();
  prepareLayoutIfNeeded();
  // Following the bounds, whose origin is the scroll offset, keeps the background still while the
  // content scrolls.
  if (backgroundView_) backgroundView_->setFrame(bounds());
  layoutElements();
}

// ---- Lookup ----

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() {
  // A pending layout pass runs first, so the answer includes elements that a recent scroll or
  // reload has brought in.
  layoutIfNeeded();
  std::vector<std::shared_ptr<UICollectionViewCell>> out;
  for (const auto& [key, view] : visible_) {
    if (key.category == UICollectionElementCategoryCell) out.push_back(std::static_pointer_cast<UICollectionViewCell>(view));
  }
  return out;
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems() {
  layoutIfNeeded();
  std::vector<NSIndexPath> out;
  for (const auto& entry : visible_) {
    if (entry.first.category == UICollectionElementCategoryCell) out.push_back(entry.first.path);
  }
  return out;
}

UICollectionViewCell* UICollectionView::cellForItemAtIndexPath(const NSIndexPath& p) {
  layoutIfNeeded();
  auto it = visible_.find({UICollectionElementCategoryCell, "", p});
  // Null for an item that exists but is out of sight, as it has no cell then.
  return it == visible_.end() ? nullptr : static_cast<UICollectionViewCell*>(it->second.get());
}

UICollectionReusableView* UICollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                            const NSIndexPath& p) {
  layoutIfNeeded();
  auto it = visible_.find({UICollectionElementCategorySupplementaryView, kind, p});
  return it == visible_.end() ? nullptr : it->second.get();
}

UICollectionReusableView* UICollectionView::decorationViewForElementKind(const std::string& kind,
                                                                         const NSIndexPath& p) {
  layoutIfNeeded();
  auto it = visible_.find({UICollectionElementCategoryDecorationView, kind, p});
  return it == visible_.end() ? nullptr : it->second.get();
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) const {
  // Matches by object identity, so a cell that waits in a pool has no index path.
  for (const auto& [key, view] : visible_) {
    if (view.get() == &cell && key.category == UICollectionElementCategoryCell) return key.path;
  }
  return std::nullopt;
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point) {
  prepareLayoutIfNeeded();
  std::optional<NSIndexPath> best;
  int64_t bestZ = 0;
  // Asks with a 1 by 1 rect, because an empty one might intersect nothing; the exact test on the
  // frame follows. The highest zIndex wins, and a tie goes to the element listed later.
  for (const auto& a : layout_->layoutAttributesForElementsInRect({point, {1, 1}})) {
    if (a.representedElementCategory() != UICollectionElementCategoryCell || a.isHidden()) continue;
    if (!validItem(a.indexPath()) || !CGRectContainsPoint(a.frame(), point)) continue;
    if (!best || a.zIndex() >= bestZ) {
      best = a.indexPath();
      bestZ = a.zIndex();
    }
  }
  return best;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& p) {
  prepareLayoutIfNeeded();
  return layout_->layoutAttributesForItemAtIndexPath(p);
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForSupplementaryElementOfKind(
    const std::string& kind, const NSIndexPath& p) {
  prepareLayoutIfNeeded();
  return layout_->layoutAttributesForSupplementaryViewOfKind(kind, p);
}

void UICollectionView::scrollToItemAtIndexPath(const NSIndexPath& p, unsigned position, bool animated) {
  layoutIfNeeded();
  auto a = layoutAttributesForItemAtIndexPath(p);
  if (!a) return;
  const CGRect r = a->frame();
  const CGRect b = bounds();
  const UIEdgeInsets in = contentInset();
  CGPoint o = b.origin;
  // For an item 50 high at y 500 in a view 200 high with a top inset of 20, top gives 480, centred
  // 425 and bottom 350. One vertical and one horizontal flag can be combined; of several on one
  // axis the first tested wins.
  if (position & UICollectionViewScrollPositionTop) o.y = r.origin.y - in.top;
  else if (position & UICollectionViewScrollPositionCenteredVertically) o.y = CGRectGetMidY(r) - b.size.height / 2;
  else if (position & UICollectionViewScrollPositionBottom) o.y = CGRectGetMaxY(r) - b.size.height + in.bottom;
  if (position & UICollectionViewScrollPositionLeft) o.x = r.origin.x - in.left;
  else if (position & UICollectionViewScrollPositionCenteredHorizontally) o.x = CGRectGetMidX(r) - b.size.width / 2;
  else if (position & UICollectionViewScrollPositionRight) o.x = CGRectGetMaxX(r) - b.size.width + in.right;
  if (position == UICollectionViewScrollPositionNone) {
    // Just enough to show the item.
    if (r.origin.y < o.y + in.top) o.y = r.origin.y - in.top;
    else if (CGRectGetMaxY(r) > o.y + b.size.height - in.bottom) o.y = CGRectGetMaxY(r) - b.size.height + in.bottom;
    if (r.origin.x < o.x + in.left) o.x = r.origin.x - in.left;
    else if (CGRectGetMaxX(r) > o.x + b.size.width - in.right) o.x = CGRectGetMaxX(r) - b.size.width + in.right;
  }
  const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
  // The upper bound is raised to the lower one when the content is smaller than the view, as
  // std::clamp needs ordered bounds. The offset then rests at the minimum.
  o = {std::clamp(o.x, lo.x, std::max(lo.x, hi.x)), std::clamp(o.y, lo.y, std::max(lo.y, hi.y))};
  if (o != b.origin) setContentOffset(o, animated);
}

// ---- Data and updates ----

void UICollectionView::reloadData() {
  // Holds the view through the calls to the delegate and data source, either of which might drop
  // the last other reference.
  auto keep = sharedView();
  // Set before anything else, since prepareLayoutIfNeeded returns at once without it.
  loaded_ = true;
  clearTouch();
  std::vector<ElementKey> shown;
  // Views are recycled before the counts and selection are cleared, so the delegate hears about
  // the end of display under the old paths. The keys are copied because recycle erases from
  // visible_.
  for (const auto& entry : visible_) shown.push_back(entry.first);
  for (const auto& key : shown) recycle(key);
  selected_.clear();
  declined_.clear();
  counts_.clear();
  if (auto ds = dataSource()) {
    const int64_t sections = std::max<int64_t>(0, ds->numberOfSectionsInCollectionView(*this));
    for (int64_t s = 0; s < sections; ++s) counts_.push_back(std::max<int64_t>(0, ds->numberOfItemsInSection(*this, s)));
  }
  layout_->invalidateLayout();
  prepareLayoutIfNeeded();
  // The content may have become shorter, so the offset is brought back into range, but not while a
  // drag or a deceleration is moving it.
  if (!isDragging() && !isDecelerating()) {
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    const CGPoint o = contentOffset();
    const CGPoint clamped{std::clamp(o.x, lo.x, std::max(lo.x, hi.x)), std::clamp(o.y, lo.y, std::max(lo.y, hi.y))};
    if (clamped != o) setContentOffset(clamped);
  }
  setNeedsLayout();
}

void UICollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
  auto keep = sharedView();
  // Only the outermost call starts a new record. An insert and a delete inside one block each come
  // through here at depth 2 and return early, so both are applied as one change.
  if (updateDepth_++ == 0) {
    pending_ = UITableViewUpdate{};
    pendingCompletions_.clear();
  }
  if (updates) updates();
  if (completion) pendingCompletions_.push_back(std::move(completion));
  if (--updateDepth_ > 0) return;
  // The record and completions are moved out before being applied, so that a callback can start a
  // new batch without mixing into this one.
  UITableViewUpdate u = std::move(*pending_);
  pending_.reset();
  auto completions = std::move(pendingCompletions_);
  pendingCompletions_.clear();
  // Nothing was shown yet, so reading the data source afresh already includes the edits.
  if (!loaded_) {
    reloadData();
    for (auto& done : completions) done(true);
    return;
  }
  applyUpdate(u, std::move(completions));
}

void UICollectionView::change(const std::function<void(UITableViewUpdate&)>& edit) {
  // Outside a block this call is a batch of its own; inside one it adds to the open record. In
  // both cases pending_ is set by the time edit runs.
  performBatchUpdates([&] { edit(*pending_); });
}

void UICollectionView::insertItemsAtIndexPaths(const std::vector<NSIndexPath>& paths) {
  // The record holds sets, so a path given twice counts once.
  change([&](UITableViewUpdate& u) { u.insertedRows.insert(paths.begin(), paths.end()); });
}

void UICollectionView::deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& paths) {
  change([&](UITableViewUpdate& u) { u.deletedRows.insert(paths.begin(), paths.end()); });
}

void UICollectionView::reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& paths) {
  change([&](UITableViewUpdate& u) { u.reloadedRows.insert(paths.begin(), paths.end()); });
}

void UICollectionView::moveItemAtIndexPath(const NSIndexPath& from, const NSIndexPath& to) {
  change([&](UITableViewUpdate& u) { u.moves.emplace_back(from, to); });
}

void UICollectionView::insertSections(const std::set<int64_t>& sections) {
  change([&](UITableViewUpdate& u) { u.insertedSections.insert(sections.begin(), sections.end()); });
}

void UICollectionView::deleteSections(const std::set<int64_t>& sections) {
  change([&](UITableViewUpdate& u) { u.deletedSections.insert(sections.begin(), sections.end()); });
}

void UICollectionView::reloadSections(const std::set<int64_t>& sections) {
  // A reloaded section is one deleted and inserted at the same place.
  change([&](UITableViewUpdate& u) {
    u.deletedSections.insert(sections.begin(), sections.end());
    u.insertedSections.insert(sections.begin(), sections.end());
  });
}

void UICollectionView::moveSection(int64_t from, int64_t to) {
  change([&](UITableViewUpdate& u) { u.movedSections.emplace_back(from, to); });
}

void UICollectionView::fallBackToReload(std::vector<std::function<void(bool)>> completions) {
  Log::warning("UICollectionView: the items after an update do not match the data source's counts; reloading");
  reloadData();
  // Completions get false here, which tells the caller that the data was reloaded instead of
  // animated.
  for (auto& done : completions) done(false);
}

void UICollectionView::applyUpdate(const UITableViewUpdate& u, std::vector<std::function<void(bool)>> completions) {
  std::vector<int64_t> newCounts;
  if (auto ds = dataSource()) {
    const int64_t sections = ds->numberOfSectionsInCollectionView(*this);
    for (int64_t s = 0; s < sections; ++s) newCounts.push_back(ds->numberOfItemsInSection(*this, s));
  }
  // The data source must already hold the new data. With 5 items, 1 deleted and 2 inserted it has
  // to report 6; a mismatch leads to the reload below, before this method has changed any state.
  const std::optional<UITableViewUpdate::RowMapping> mapping = u.rowMapping(counts_, newCounts);
  const auto sectionMap = u.sectionMapping(numberOfSections(), static_cast<int64_t>(newCounts.size()));
  if (!mapping || !sectionMap) {
    fallBackToReload(std::move(completions));
    return;
  }
  auto keep = sharedView();
  clearTouch();

  // Where the elements stand in the old layout: those shown and those the update may
  // bring into sight.
  prepareLayoutIfNeeded();
  // Collected before the counts and the layout are replaced, since the old places cannot be asked
  // for afterwards.
  std::map<ElementKey, Attributes> old;
  // The area reaches one screen further on each side, so 320 by 480 becomes 960 by 1440. Elements
  // that the update pulls in from nearby can then slide from their old place instead of fading in.
  for (const auto& a : elementsIn(collection_view_detail::aroundVisible(bounds()))) old.emplace(keyOf(a), a);
  for (const auto& [key, view] : visible_) {
    if (old.count(key)) continue;
    Attributes a = key.category == UICollectionElementCategoryCell
                       ? Attributes::layoutAttributesForCellWithIndexPath(key.path)
                       : Attributes::layoutAttributesForSupplementaryViewOfKind(key.kind, key.path);
    a.setCenter(view->center());
    a.setSize(view->bounds().size);
    old.emplace(key, a);
  }
  // Gives the key an old element has after the update, or nothing if its view has to leave. When
  // row 1 is deleted, the cell of row 2 gets the key of row 1 and keeps its view.
  auto newKey = [&](const ElementKey& k) -> std::optional<ElementKey> {
    switch (k.category) {
      case UICollectionElementCategoryCell: {
        auto m = mapping->find(k.path);
        // A reloaded item counts as leaving although it has a new path, so that a fresh cell is
        // requested for it.
        if (m == mapping->end() || u.reloadedRows.count(k.path)) return std::nullopt;
        return ElementKey{k.category, k.kind, m->second};
      }
      case UICollectionElementCategorySupplementaryView: {
        if (k.path.section < 0 || k.path.section >= static_cast<int64_t>(sectionMap->size())) return std::nullopt;
        const int64_t s = (*sectionMap)[static_cast<size_t>(k.path.section)];
        // A negative entry marks a section with no place after the update, so its supplementary
        // views leave.
        if (s < 0) return std::nullopt;
        return ElementKey{k.category, k.kind, {s, k.path.row}};
      }
      case UICollectionElementCategoryDecorationView: return k;
    }
    return std::nullopt;
  };

  Transition transition;
  for (const auto& [key, a] : old) {
    if (auto k = newKey(key)) transition.from.emplace(*k, a);
  }
  Views kept;
  std::vector<std::pair<ElementKey, std::shared_ptr<UICollectionReusableView>>> leaving;  // old keys
  for (const auto& [key, view] : visible_) {
    auto k = newKey(key);
    // If two old elements end at the same new key, the first keeps its view and the other leaves,
    // as one key can hold one view.
    if (k && !kept.count(*k)) kept.emplace(*k, view);
    else leaving.emplace_back(key, view);
  }
  std::set<NSIndexPath> selection;
  for (const auto& p : selected_) {
    // Selection follows the items to their new paths. Deleted items drop out, while reloaded ones
    // are in the mapping and stay selected.
    if (auto m = mapping->find(p); m != mapping->end()) selection.insert(m->second);
  }
  selected_ = selection;
  // The new counts go in before the layout is prepared, so a layout that asks this view for its
  // item counts sees the data after the update.
  counts_ = newCounts;
  declined_.clear();
  layout_->invalidateLayout();
  prepareLayoutIfNeeded();
  if (!isDragging() && !isDecelerating()) {
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    const CGPoint o = contentOffset();
    const CGPoint clamped{std::clamp(o.x, lo.x, std::max(lo.x, hi.x)), std::clamp(o.y, lo.y, std::max(lo.y, hi.y))};
    if (clamped != o) setContentOffset(clamped);
  }
  for (const auto& [p, to] : *mapping) {
    // Reloaded items come in like inserted ones, so the layout is asked for their initial
    // attributes too.
    if (u.reloadedRows.count(p)) transition.appearingItems.insert(to);
  }
  for (const auto& p : u.appearingRows(*mapping, newCounts)) transition.appearingItems.insert(p);

  // Elements that stay but end outside the visible area move there and then go.
  struct Departure {
    ElementKey key;
    std::shared_ptr<UICollectionReusableView> view;
    Attributes to;
  };
  std::vector<Departure> departing;
  std::set<ElementKey> shown;
  // Read after the offset was clamped above, because that can change which elements are in sight.
  for (const auto& a : elementsIn(bounds())) shown.insert(keyOf(a));
  for (auto it = kept.begin(); it != kept.end();) {
    if (shown.count(it->first)) {
      ++it;
      continue;
    }
    const ElementKey& key = it->first;
    std::optional<Attributes> to;
    if (key.category == UICollectionElementCategoryCell) to = layout_->layoutAttributesForItemAtIndexPath(key.path);
    else if (key.category == UICollectionElementCategorySupplementaryView) {
      to = layout_->layoutAttributesForSupplementaryViewOfKind(key.kind, key.path);
    } else {
      to = layout_->layoutAttributesForDecorationViewOfKind(key.kind, key.path);
    }
    // With no place in the new layout, the view fades out where it stood.
    if (!to) {
      to = transition.from.count(key) ? transition.from.at(key) : Attributes{};
      to->setAlpha(0);
    }
    // key refers into the map entry, so it is copied into departing before the erase destroys that
    // entry.
    departing.push_back({key, it->second, *to});
    it = kept.erase(it);
  }
  for (auto& [key, view] : leaving) {
    std::optional<Attributes> to;
    if (key.category == UICollectionElementCategoryCell) {
      // This key still has the path from before the update. Without an answer from the layout the
      // view fades out in place.
      to = layout_->finalLayoutAttributesForDisappearingItemAtIndexPath(key.path);
    }
    if (!to) {
      to = old.at(key);
      to->setAlpha(0);
    }
    departing.push_back({key, view, *to});
  }
  // Has to be set before layoutElements: kept views are then found under their new keys and moved
  // instead of remade, and departing views are not pooled before their animation has run.
  visible_ = kept;
  layoutElements(&transition);

  if (!departing.empty()) {
    UIView::animateWithDuration(kUpdateDuration, [&departing] {
      for (auto& d : departing) apply(*d.view, d.to);
    });
  }
  // When the animation is over the departed views go to their pools.
  std::weak_ptr<UIView> weak = keep;
  // The callback gets copies, so the departed views stay alive until it runs. It touches this view
  // only after the weak pointer has been locked.
  RunLoop::main().performAfter(kUpdateDuration, [this, weak, departing, completions] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& d : departing) {
      bool again = false;
      // A view may have been put to use again during the animation; it is then left where it is,
      // neither removed nor pooled.
      for (const auto& entry : visible_) again |= entry.second == d.view;
      if (again) continue;
      // A faded view has its alpha restored, so that it does not come back from the pool
      // invisible.
      UIView::performWithoutAnimation([&] { d.view->setAlpha(1); });
      d.view->removeFromSuperview();
      pool(d.key, d.view);
      tellEndDisplaying(d.key, *d.view);
    }
    setNeedsLayout();
    for (const auto& done : completions) done(true);
  });
}

// ---- Selection ----

void UICollectionView::selectItemAtIndexPath(const std::optional<NSIndexPath>& p, bool animated, unsigned position) {
  if (!p || !allowsMultipleSelection_) {
    // Works on a copy, since deselecting erases from selected_. Passing no path clears the whole
    // selection, in multiple mode as well.
    for (const auto& q : std::set<NSIndexPath>(selected_)) {
      if (!p || q != *p) deselectItemAtIndexPath(q, animated);
    }
  }
  if (!p || !validItem(*p)) return;
  // Recorded even when the cell is out of sight; makeView applies it once the cell appears. The
  // delegate is not told here, only in selectTouched.
  selected_.insert(*p);
  if (auto it = visible_.find({UICollectionElementCategoryCell, "", *p}); it != visible_.end()) {
    static_cast<UICollectionViewCell&>(*it->second).setSelected(true);
  }
  if (position != UICollectionViewScrollPositionNone) scrollToItemAtIndexPath(*p, position, animated);
}

void UICollectionView::deselectItemAtIndexPath(const NSIndexPath& p, bool) {
  selected_.erase(p);
  if (auto it = visible_.find({UICollectionElementCategoryCell, "", p}); it != visible_.end()) {
    static_cast<UICollectionViewCell&>(*it->second).setSelected(false);
  }
}

void UICollectionView::selectTouched(const NSIndexPath& p) {
  auto d = delegate();
  // With multiple selection a tap on a selected item takes it out, provided the delegate agrees,
  // and nothing new is selected.
  if (allowsMultipleSelection_ && selected_.count(p)) {
    if (d && !d->shouldDeselectItemAtIndexPath(*this, p)) return;
    deselectItemAtIndexPath(p, false);
    if (d) d->didDeselectItemAtIndexPath(*this, p);
    return;
  }
  if (d && !d->shouldSelectItemAtIndexPath(*this, p)) return;
  if (!allowsMultipleSelection_) {
    for (const auto& q : std::set<NSIndexPath>(selected_)) {
      if (q == p || (d && !d->shouldDeselectItemAtIndexPath(*this, q))) continue;
      deselectItemAtIndexPath(q, false);
      if (d) d->didDeselectItemAtIndexPath(*this, q);
    }
  }
  selectItemAtIndexPath(p, false, UICollectionViewScrollPositionNone);
  if (d) d->didSelectItemAtIndexPath(*this, p);
}

void UICollectionView::setCellHighlighted(const NSIndexPath& p, bool on) {
  // Repeated calls with the same value stop here, so the delegate's highlight and unhighlight
  // calls come in pairs.
  if (highlighted_ == on) return;
  highlighted_ = on;
  if (auto it = visible_.find({UICollectionElementCategoryCell, "", p}); it != visible_.end()) {
    static_cast<UICollectionViewCell&>(*it->second).setHighlighted(on);
  }
  if (auto d = delegate()) {
    if (on) d->didHighlightItemAtIndexPath(*this, p);
    else d->didUnhighlightItemAtIndexPath(*this, p);
  }
}

void UICollectionView::clearTouch() {
  // The timer is stopped first, so a pending highlight cannot appear after the touch was dropped.
  // An item not yet highlighted causes no unhighlight call.
  highlightTimer_.cancel();
  if (touched_) setCellHighlighted(*touched_, false);
  touched_.reset();
}

void UICollectionView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  clearTouch();
  if (touches.empty() || !allowsSelection_) return;
  auto p = indexPathForItemAtPoint(touches.front()->locationInView(this));
  if (!p) return;
  auto d = delegate();
  // A refusal leaves touched_ empty, so the end of this touch selects nothing either.
  if (d && !d->shouldHighlightItemAtIndexPath(*this, *p)) return;
  touched_ = p;
  if (!delaysContentTouches()) {
    setCellHighlighted(*p, true);
    return;
  }
  // Highlighting waits a little, so that a finger starting a scroll does not flash the cell. The
  // callback checks that the view still exists and that the same item is still touched.
  std::weak_ptr<UIView> weak = sharedView();
  highlightTimer_ = RunLoop::main().performAfter(kHighlightDelay, [this, weak, p = *p] {
    if (weak.lock() && touched_ == p) setCellHighlighted(p, true);
  });
}

void UICollectionView::touchesMoved(const UITouchSet& touches, UIEvent*) {
  // A finger that leaves its item lets it go.
  if (!touched_ || touches.empty()) return;
  // No item under the finger also compares as different, so moving into a gap between items ends
  // the touch too.
  if (indexPathForItemAtPoint(touches.front()->locationInView(this)) != touched_) clearTouch();
}

void UICollectionView::touchesEnded(const UITouchSet&, UIEvent*) {
  if (!touched_) return;
  auto keep = sharedView();
  // A copy, because the highlight callbacks below may reload the data, which clears touched_.
  const NSIndexPath p = *touched_;
  highlightTimer_.cancel();
  // A quick tap is highlighted as it lifts.
  setCellHighlighted(p, true);
  setCellHighlighted(p, false);
  touched_.reset();
  // Checked again because those callbacks may have changed the data and removed the item.
  if (validItem(p)) selectTouched(p);
}

// Ends the touch without selecting, for example when scrolling takes it over.
void UICollectionView::touchesCancelled(const UITouchSet&, UIEvent*) { clearTouch(); }
