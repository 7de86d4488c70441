/*
 * Lays out a scrolling list of rows in sections and keeps cells for the rows in sight.
 * computeGeometry asks the data source and delegate for counts, titles and heights, placeSections
 * stacks these into y positions, and layoutSubviews makes, places and recycles cells, headers and
 * the index bar from them. A reload sends the shown cells to the reuse pool, while a batch of
 * updates, gathered in pending_, maps old index paths to new ones so that cells can stay and
 * slide. visible_, selected_, touchedRow_ and swipedRow_ hold index paths and must be carried over
 * whenever rows move. While the data source answers, rebuilding_ is above zero and requests for
 * work are noted in askedDuringRebuild_, for afterRebuild to carry out.
 */
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/core/Log.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITableViewIndex.h"
#include "platform/ui/UITableViewPlaces.h"
#include "platform/ui/UITouch.h"

namespace {

const UIColor kPlainHeaderBackground = UIColor::colorWithRGB255(247, 247, 247);
const UIColor kGroupedTitleColor = UIColor::colorWithRGB255(109, 109, 114);

// A header or footer made from a section title.
std::shared_ptr<UIView> titleView(const std::string& title, CGFloat width, CGFloat height, bool grouped, bool header) {
  auto view = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
  auto label = std::make_shared<UILabel>();
  label->setText(title);
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  if (grouped) {
    view->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::systemFontOfSize(header ? 14 : 13));
    label->setTextColor(kGroupedTitleColor);
    // A grouped footer may wrap over as many lines as it needs (0 sets no limit); a header keeps
    // to one.
    label->setNumberOfLines(header ? 1 : 0);
    CGFloat lh = std::ceil(label->font()->lineHeight());
    // A grouped header stands 7 above the rows, a footer hangs 7 below them. With a height of 38
    // and a line of 17 the header's label starts at y = 14; an area too low for that puts it at 0.
    if (header) label->setFrame({{UITableViewCell::kMargin, std::max<CGFloat>(0, height - 7 - lh)}, {width - 30, lh}});
    else label->setFrame({{UITableViewCell::kMargin, 7}, {width - 30, std::max<CGFloat>(lh, height - 14)}});
  } else {
    view->setBackgroundColor(kPlainHeaderBackground);
    label->setFont(UIFont::boldSystemFontOfSize(14));
    label->setFrame({{UITableViewCell::kMargin, 0}, {width - 30, height}});
  }
  view->addSubview(label);
  return view;
}

// A swiped row whose delete button or own buttons still show (its owner may have
// closed its buttons itself).
bool showsOpen(const UITableViewCell& cell) { return cell.showingDeleteConfirmation() || cell.showsSwipeActions(); }

UITableViewRowAnimation resolved(UITableViewRowAnimation a) {
  return a == UITableViewRowAnimationAutomatic ? UITableViewRowAnimationFade : a;
}

// Rows that slide to their new places or come in over an update still take a finger:
// a list that changes in place under a person's hand must not turn a press on a row
// into a touch of the table behind it.
void animateRows(const std::function<void()>& change) {
  UIView::animateWithDuration(UITableView::kUpdateDuration, 0, UIViewAnimationOptionAllowUserInteraction, change, nullptr);
}

// Inside animateRows: a row of the same height only moves (its centre), so only that
// animates.
void moveRowTo(UIView& cell, const CGRect& rect) {
  const CGRect now = cell.frame();
  if (now == rect) return;
  if (now.size == rect.size) cell.setCenter(CGPointMake(CGRectGetMidX(rect), CGRectGetMidY(rect)));
  else cell.setFrame(rect);
}

// The new rows that come in rather than slide from an old place (as
// UITableViewUpdate::appearingRows).
std::set<NSIndexPath> appearingRows(const UITableViewUpdate& u, const UITableViewPlaces& places,
                                    const std::vector<int64_t>& newCounts) {
  std::set<NSIndexPath> appearing(u.insertedRows.begin(), u.insertedRows.end());
  for (const auto& from : u.reloadedRows) {
    // A reloaded row is named by its old place while this set holds new ones, so it is translated
    // first. A row without a new place has nothing to bring in.
    const std::optional<NSIndexPath> to = places.newPlace(from);
    if (!to) continue;
    // A row reloaded without animation shows its new cell at once.
    const auto animation = u.animations.find(from);
    if (animation != u.animations.end() && animation->second == UITableViewRowAnimationNone) continue;
    appearing.insert(*to);
  }
  for (int64_t s : u.insertedSections) {
    if (s >= static_cast<int64_t>(newCounts.size())) continue;
    for (int64_t r = 0; r < newCounts[static_cast<size_t>(s)]; ++r) appearing.insert({s, r});
  }
  return appearing;
}

// What a data source or delegate asked of the table while it rebuilt its sections.
constexpr unsigned kAfterRebuildReload = 1;    // reloadData (or an update, which a reload covers)
// Each of these constants is a bit of its own, so one mask can hold several requests and a
// repeated one counts once.
constexpr unsigned kAfterRebuildRestyle = 2;   // the shown cells' look (separators, editing)
constexpr unsigned kAfterRebuildMeasure = 4;   // the rows' heights
constexpr unsigned kAfterRebuildLayout = 8;    // a layout of the table

// The data source and delegate answer inside one: the sections are being rebuilt.
class RebuildScope {
 public:
  // A depth rather than a flag, so scopes can nest; the destructor lowers it again on an early
  // return or an exception too.
  explicit RebuildScope(int& depth) : depth_(depth) { ++depth_; }
  ~RebuildScope() { --depth_; }
  RebuildScope(const RebuildScope&) = delete;
  RebuildScope& operator=(const RebuildScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

UITableView::UITableView(CGRect frame, UITableViewStyle style) : UIScrollView(frame), style_(style) { setUpTable(); }

// The timer sits on the main run loop and would otherwise outlive the table.
UITableView::~UITableView() { highlightTimer_.cancel(); }

void UITableView::setUpTable() {
  setAlwaysBounceVertical(true);
  setBackgroundColor(style_ == UITableViewStyleGrouped ? UIColor::groupTableViewBackgroundColor()
                                                       : UIColor::whiteColor());
  if (style_ == UITableViewStyleGrouped) sectionHeaderHeight_ = sectionFooterHeight_ = kGroupedTitleHeight;
  // The table adds three recognizers to the scroll view's pan: a left swipe opens a row, a right
  // swipe closes it, and a pan on a reorder control drags a row. gestureRecognizerShouldBegin
  // decides which of them may start.
  auto swipe = std::make_shared<UISwipeGestureRecognizer>();
  swipe->setDirection(UISwipeGestureRecognizerDirectionLeft);
  swipe->addTarget([this](UIGestureRecognizer&) { handleSwipe(); }, this);
  swipe_ = swipe;
  addGestureRecognizer(swipe_);
  auto back = std::make_shared<UISwipeGestureRecognizer>();
  back->setDirection(UISwipeGestureRecognizerDirectionRight);
  back->addTarget([this](UIGestureRecognizer& g) {
    if (g.state() == UIGestureRecognizerStateEnded) endSwipeToDelete(true);
  }, this);
  swipeBack_ = back;
  addGestureRecognizer(swipeBack_);
  reorderPan_ = std::make_shared<UIPanGestureRecognizer>();
  reorderPan_->addTarget([this](UIGestureRecognizer&) { handleReorder(); }, this);
  addGestureRecognizer(reorderPan_);
}

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> source) {
  dataSource_ = std::move(source);
  // The reload waits for the next layout, so setting the data source and then the delegate asks
  // for the rows once, with both in place.
  loaded_ = false;
  setNeedsLayout();
}

void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate) {
  delegate_ = delegate;
  std::shared_ptr<UIScrollViewDelegate> scroll = delegate.lock();
  // The same object serves as the scroll delegate of the base class. Heights already taken from
  // the former delegate stay until the geometry is computed again.
  UIScrollView::setDelegate(scroll);
  if (loaded_) setNeedsLayout();
}

void UITableView::setRowHeight(CGFloat h) {
  rowHeight_ = h;
  // Before the first load there is nothing to measure, as the load will read rowHeight_ itself.
  // During a rebuild the sections are half made, so the request is noted and carried out
  // afterwards.
  if (!loaded_) return;
  if (rebuilding_ > 0) {
    askedDuringRebuild_ |= kAfterRebuildMeasure;
    return;
  }
  computeGeometry();
  afterRebuild();
}

// ---- Appearance ----

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  // Rows out of sight need nothing now: they are configured when their cells are made. The same
  // holds for the two setters below.
  for (auto& [p, cell] : visible_) configureCell(*cell, p);
}

void UITableView::setSeparatorColor(const UIColor& color) {
  separatorColor_ = color;
  for (auto& [p, cell] : visible_) configureCell(*cell, p);
}

void UITableView::setSeparatorInset(UIEdgeInsets insets) {
  separatorInset_ = insets;
  for (auto& [p, cell] : visible_) configureCell(*cell, p);
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  // The header's height is part of the y of all sections, so they are stacked again. The row
  // heights still hold, and the data source is not asked.
  if (loaded_) placeSections();
  setNeedsLayout();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  if (loaded_) placeSections();
  setNeedsLayout();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 lies behind the cells, which are inserted at 1 as long as there is a background view.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void UITableView::setSectionIndexColor(const UIColor& color) {
  // Made here if the colour is set before there are titles, so that the colour is kept;
  // layoutIndexBar puts the bar into the table later.
  if (!indexBar_) indexBar_ = std::make_shared<UITableViewIndex>();
  indexBar_->setIndexColor(color);
}

// ---- Geometry ----

CGFloat UITableView::headerAreaHeight() const { return tableHeaderView_ ? tableHeaderView_->frame().size.height : 0; }

// The delegate's estimate comes first, then a positive estimatedRowHeight_, then the delegate's
// exact height, then rowHeight_. An estimate wins on purpose: with one, the exact height is not
// asked for here, and *estimated marks the row so that layoutCells gets the real height when the
// row comes into sight.
CGFloat UITableView::rowHeightFor(const NSIndexPath& p, bool* estimated) const {
  auto d = delegate();
  std::optional<CGFloat> estimate = d ? d->estimatedHeightForRowAtIndexPath(const_cast<UITableView&>(*this), p)
                                      : std::nullopt;
  if (!estimate && estimatedRowHeight_ > 0) estimate = estimatedRowHeight_;
  if (estimate) {
    *estimated = true;
    return *estimate;
  }
  *estimated = false;
  auto h = d ? d->heightForRowAtIndexPath(const_cast<UITableView&>(*this), p) : std::nullopt;
  return h.value_or(rowHeight_);
}

UITableView::Section UITableView::measureSection(int64_t s) const {
  auto& self = const_cast<UITableView&>(*this);
  auto ds = dataSource();
  auto d = delegate();
  Section sec;
  // The count sizes the arrays below, so a negative answer is taken as 0.
  int64_t rows = ds ? std::max<int64_t>(0, ds->numberOfRowsInSection(self, s)) : 0;
  bool grouped = style_ == UITableViewStyleGrouped;
  if (ds) {
    sec.headerTitle = ds->titleForHeaderInSection(self, s);
    sec.footerTitle = ds->titleForFooterInSection(self, s);
  }
  // The height used when the delegate gives none: the titled height for a section with a title,
  // even an empty one, else a gap in the grouped style and nothing in the plain one. A delegate's
  // answer of 0 is an answer and leaves no room, title or not.
  auto fallback = [&](const std::optional<std::string>& title, CGFloat titled) {
    if (title) return titled;
    return grouped ? kGroupedGap : 0.0;
  };
  std::optional<CGFloat> hh = d ? d->heightForHeaderInSection(self, s) : std::nullopt;
  std::optional<CGFloat> fh = d ? d->heightForFooterInSection(self, s) : std::nullopt;
  sec.headerHeight = hh.value_or(fallback(sec.headerTitle, sectionHeaderHeight_));
  sec.footerHeight = fh.value_or(fallback(sec.footerTitle, sectionFooterHeight_));
  sec.rowHeights.resize(static_cast<size_t>(rows));
  sec.measured.resize(static_cast<size_t>(rows));
  for (int64_t r = 0; r < rows; ++r) {
    bool estimated = false;
    sec.rowHeights[static_cast<size_t>(r)] = rowHeightFor({s, r}, &estimated);
    sec.measured[static_cast<size_t>(r)] = !estimated;
  }
  return sec;
}

// Returns the sections as they were before, which applyUpdate needs for the places rows slide
// from. The new ones are built aside and swapped in when complete, so a data source that reads the
// table's geometry while it answers finds the old list whole.
std::vector<UITableView::Section> UITableView::computeGeometry() {
  std::vector<Section> fresh;
  {
    // The inner block ends this scope before the sections are placed, so rebuilding_ is back down
    // when the content size is set.
    RebuildScope scope(rebuilding_);
    auto ds = dataSource();
    const int64_t n = ds ? std::max<int64_t>(0, ds->numberOfSectionsInTableView(*this)) : 0;
    fresh.reserve(static_cast<size_t>(n));
    for (int64_t s = 0; s < n; ++s) fresh.push_back(measureSection(s));
  }
  sections_.swap(fresh);
  placeSections();
  return fresh;
}

void UITableView::afterRebuild() {
  // reloadData ends by calling this method again; the loop already running picks up whatever that
  // reload left to do.
  if (rebuilding_ > 0 || doingAfterRebuild_) return;
  doingAfterRebuild_ = true;
  // What is asked while doing what was asked is done too, a few rounds at most: a data
  // source that asks for a reload each time it answers gets the rows of the last one.
  for (int round = 0; round < 3 && askedDuringRebuild_ != 0; ++round) {
    // The mask is emptied before the work starts, so a request made during the work is seen by the
    // next round.
    const unsigned asked = std::exchange(askedDuringRebuild_, 0);
    // A reload measures the rows as well, so a separate measuring is needed just when no reload
    // was asked.
    if (asked & kAfterRebuildReload) {
      reloadData();
    } else if (asked & kAfterRebuildMeasure) {
      computeGeometry();
      setNeedsLayout();
    }
    if (asked & (kAfterRebuildRestyle | kAfterRebuildMeasure)) {
      for (auto& [p, cell] : visible_) configureCell(*cell, p);
    }
    if (asked & kAfterRebuildLayout) setNeedsLayout();
  }
  // Bits still set here were asked for in the third round. They are dropped below, so a data
  // source that asks with each answer cannot keep the table busy forever.
  if (askedDuringRebuild_ & (kAfterRebuildReload | kAfterRebuildMeasure)) {
    Log::warning("UITableView: the data source asks for its rows again each time it gives them");
  }
  askedDuringRebuild_ = 0;
  doingAfterRebuild_ = false;
}

// Stacks heights into positions without asking anyone, so it can be run again whenever a height
// changes. With a table header of 50, a section header of 28, two rows of 44 and no section
// footer, top is 50, the rows start at 78 and 122, and bottom is 166, where the next section
// begins.
void UITableView::placeSections() {
  CGFloat y = headerAreaHeight();
  for (auto& sec : sections_) {
    sec.top = y;
    y += sec.headerHeight;
    sec.rowTops.resize(sec.rowHeights.size());
    for (size_t r = 0; r < sec.rowHeights.size(); ++r) {
      sec.rowTops[r] = y;
      y += sec.rowHeights[r];
    }
    y += sec.footerHeight;
    sec.bottom = y;
  }
  if (tableFooterView_) y += tableFooterView_->frame().size.height;
  setContentSize({bounds().size.width, y});
}

// Corrects one height and no position: the caller must run placeSections afterwards, or the rows
// below keep their old tops. The path must be valid, as it is not checked here.
void UITableView::measureIfEstimated(const NSIndexPath& p) {
  auto& sec = sections_[static_cast<size_t>(p.section)];
  size_t r = static_cast<size_t>(p.row);
  if (sec.measured[r]) return;
  // Marked before the delegate is asked, so a nested call for the same row returns at once.
  sec.measured[r] = true;
  auto d = delegate();
  auto h = d ? d->heightForRowAtIndexPath(*this, p) : std::nullopt;
  sec.rowHeights[r] = h.value_or(rowHeight_);
}

int64_t UITableView::numberOfRowsInSection(int64_t section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int64_t>(sections_[static_cast<size_t>(section)].rowHeights.size());
}

bool UITableView::validRow(const NSIndexPath& p) const {
  return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

// The rect is in content coordinates, the same space as bounds(), whose origin is the scroll
// offset. A path outside the list gives CGRectZero.
CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& p) const {
  if (!validRow(p)) return CGRectZero;
  auto& sec = sections_[static_cast<size_t>(p.section)];
  size_t r = static_cast<size_t>(p.row);
  return {{0, sec.rowTops[r]}, {bounds().size.width, sec.rowHeights[r]}};
}

CGRect UITableView::rectForSection(int64_t s) const {
  if (s < 0 || s >= numberOfSections()) return CGRectZero;
  auto& sec = sections_[static_cast<size_t>(s)];
  return {{0, sec.top}, {bounds().size.width, sec.height()}};
}

CGRect UITableView::rectForHeaderInSection(int64_t s) const {
  if (s < 0 || s >= numberOfSections()) return CGRectZero;
  auto& sec = sections_[static_cast<size_t>(s)];
  return {{0, sec.top}, {bounds().size.width, sec.headerHeight}};
}

CGRect UITableView::rectForFooterInSection(int64_t s) const {
  if (s < 0 || s >= numberOfSections()) return CGRectZero;
  auto& sec = sections_[static_cast<size_t>(s)];
  return {{0, sec.top + sec.height() - sec.footerHeight}, {bounds().size.width, sec.footerHeight}};
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) const {
  if (point.x < 0 || point.x >= bounds().size.width) return std::nullopt;
  for (size_t s = 0; s < sections_.size(); ++s) {
    auto& sec = sections_[s];
    if (point.y < sec.top || point.y >= sec.top + sec.height()) continue;
    // Finds the first row that starts below the point; the one before it is the candidate. With
    // tops 78 and 122, y = 100 gives row 0, and y = 122 gives row 1, since an edge belongs to the
    // row beneath it.
    auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), point.y);
    // The point is above the first row, so in the section's header, or the section has no rows.
    if (it == sec.rowTops.begin()) return std::nullopt;
    size_t r = static_cast<size_t>(it - sec.rowTops.begin()) - 1;
    // Below the last row lies the section's footer, which is no row. A row of height 0 fails this
    // test and cannot be hit.
    if (point.y < sec.rowTops[r] + sec.rowHeights[r]) return NSIndexPath{static_cast<int64_t>(s), static_cast<int64_t>(r)};
    return std::nullopt;
  }
  return std::nullopt;
}

// Gives the rows that overlap the rect, in list order. A row that just touches an edge is left
// out: with rows of 44 from y = 0, the rect from 44 to 88 holds row 1 alone. Rows of height 0 are
// left out too and so get no cell.
std::vector<NSIndexPath> UITableView::indexPathsForRowsInRect(CGRect rect) const {
  std::vector<NSIndexPath> out;
  CGFloat top = rect.origin.y, bottom = rect.origin.y + rect.size.height;
  for (size_t s = 0; s < sections_.size(); ++s) {
    auto& sec = sections_[s];
    if (sec.top >= bottom || sec.top + sec.height() <= top) continue;
    auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), top);
    size_t r = it == sec.rowTops.begin() ? 0 : static_cast<size_t>(it - sec.rowTops.begin()) - 1;
    for (; r < sec.rowTops.size() && sec.rowTops[r] < bottom; ++r) {
      if (sec.rowTops[r] + sec.rowHeights[r] > top && sec.rowHeights[r] > 0) {
        out.push_back({static_cast<int64_t>(s), static_cast<int64_t>(r)});
      }
    }
  }
  return out;
}

// ---- Cells and reuse ----

void UITableView::registerCellFactory(const std::string& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto it = pool_.find(identifier);
  if (it == pool_.end() || it->second.empty()) return nullptr;
  // Taken from the back, last in, first out. reloadData counts on this order to give rows their
  // own cells again.
  auto cell = it->second.back();
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                                const NSIndexPath&) {
  // A cell from the pool comes first, then one from the registered factory. An identifier known to
  // neither gives nullptr, which the caller has to handle.
  if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
  auto f = factories_.find(identifier);
  return f == factories_.end() ? nullptr : f->second(identifier);
}

// p must not refer to the key inside visible_: the entry is erased before p is used for the
// delegate. Callers therefore collect the paths first.
void UITableView::recycle(const NSIndexPath& p) {
  auto it = visible_.find(p);
  if (it == visible_.end()) return;
  // This copy keeps the cell alive once its map entry is gone; a cell without a reuse identifier
  // does not enter the pool that would hold it.
  auto cell = it->second;
  visible_.erase(it);
  cell->removeFromSuperview();
  if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
  if (auto d = delegate()) d->didEndDisplayingCell(*this, *cell, p);
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(const NSIndexPath& p) {
  auto ds = dataSource();
  auto cell = ds ? ds->cellForRowAtIndexPath(*this, p) : nullptr;
  if (!cell) {
    Log::warning("UITableView: the data source gave no cell for " + p.description());
    // An empty cell stands in, because the callers use the result without a null check.
    cell = std::make_shared<UITableViewCell>();
  }
  // A data source that keeps its own cells may hand back one from the pool.
  for (auto& [id, cells] : pool_) std::erase(cells, cell);
  // What the data source just set is laid out before the row shows, even on a cell it
  // kept and whose frame stays (a cell may place or show its content in its layout).
  cell->setNeedsLayout();
  return cell;
}

void UITableView::configureCell(UITableViewCell& cell, const NSIndexPath& p, bool fresh) {
  if (rebuilding_ > 0) {
    // The shown rows may already have their new places, the sections not yet.
    askedDuringRebuild_ |= kAfterRebuildRestyle;
    return;
  }
  auto ds = dataSource();
  auto d = delegate();
  bool grouped = style_ == UITableViewStyleGrouped;
  // p must lie within the current sections; the index is not checked.
  auto& sec = sections_[static_cast<size_t>(p.section)];
  bool last = p.row + 1 == static_cast<int64_t>(sec.rowHeights.size());
  // The separator under the last row of a grouped section runs the full width; other rows use the
  // table's inset.
  UIEdgeInsets inset = grouped && last ? UIEdgeInsetsZero : separatorInset_;
  if (!grouped && last && !tableFooterView_) inset = separatorInset_;
  cell.setSeparator(separatorStyle_ != UITableViewCellSeparatorStyleNone, separatorColor_, inset, grouped && p.row == 0,
                    !fresh);
  if (d) cell.setIndentationLevel(static_cast<long>(d->indentationLevelForRowAtIndexPath(*this, p)));
  // Editing needs a data source that commits edits and allows this row. If there is no delegate to
  // name a style, such a row gets delete.
  bool canEdit = ds && ds->commitsEdits() && ds->canEditRowAtIndexPath(*this, p);
  UITableViewCellEditingStyle editingStyle =
      canEdit ? (d ? d->editingStyleForRowAtIndexPath(*this, p) : UITableViewCellEditingStyleDelete)
              : UITableViewCellEditingStyleNone;
  cell.setEditingStyle(editingStyle);
  cell.setShouldIndentWhileEditing(!d || d->shouldIndentWhileEditingRowAtIndexPath(*this, p));
  cell.setShowsReorderControl(ds && ds->canMoveRowAtIndexPath(*this, p));
  // A cell from the pool can still carry the state of the row it showed before, so editing and
  // selection are set each time.
  cell.setEditing(editing_, false);
  cell.setSelected(selected_.count(p) > 0, false);
}

// layoutSubviews calls this without arguments. applyUpdate passes oldRects, the former places by
// new index path, so that a cell made for a row sliding into sight starts there, and inserted, the
// rows that fade in.
void UITableView::layoutCells(const std::map<NSIndexPath, CGRect>* oldRects, const std::set<NSIndexPath>* inserted) {
  CGRect visibleRect = bounds();
  std::vector<NSIndexPath> wanted = indexPathsForRowsInRect(visibleRect);
  // Rows with estimated heights get their real heights as they come into sight.
  bool remeasured = false;
  for (auto& p : wanted) {
    if (!sections_[static_cast<size_t>(p.section)].measured[static_cast<size_t>(p.row)]) {
      measureIfEstimated(p);
      remeasured = true;
    }
  }
  // Real heights shift the rows below, so the rows in sight are worked out again. Three rows
  // estimated at 100 that turn out to be 50 fill 150 instead of 300 and let further rows in; those
  // are measured and placed as well.
  if (remeasured) {
    placeSections();
    wanted = indexPathsForRowsInRect(visibleRect);
    for (auto& p : wanted) measureIfEstimated(p);
    placeSections();
  }
  std::set<NSIndexPath> want(wanted.begin(), wanted.end());
  // The dragged row keeps its cell even when its own place has scrolled out of sight, because the
  // finger still moves that cell.
  if (reorderFrom_) want.insert(*reorderFrom_);
  // Cells that left go to the pool first, so that new rows can reuse them.
  std::vector<NSIndexPath> gone;
  // Collected first, since recycle erases from visible_ and would upset this loop.
  for (auto& [p, cell] : visible_) {
    if (!want.count(p)) gone.push_back(p);
  }
  for (auto& p : gone) recycle(p);
  size_t cellLayer = backgroundView_ ? 1 : 0;
  struct Coming {
    UITableViewCell* cell;
    CGRect rect;
    bool fadeIn;
  };
  std::vector<Coming> coming;  // cells that slide or fade in
  for (auto& p : wanted) {
    auto it = visible_.find(p);
    CGRect rect = rectForRowAtIndexPath(p);
    if (it != visible_.end()) {
      if (reorderFrom_ && p == *reorderFrom_) continue;
      // During an update, cells already on screen are left alone: applyUpdate has set them on
      // their way, and setting a frame here would cut that short.
      if (!oldRects && it->second->frame() != rect) it->second->setFrame(rect);
      continue;
    }
    auto cell = makeCell(p);
    // Entered before the delegate hears of the cell, so indexPathForCell can already find it in
    // willDisplayCell.
    visible_[p] = cell;
    configureCell(*cell, p, true);
    bool fadeIn = inserted && inserted->count(p);
    auto old = oldRects ? oldRects->find(p) : std::map<NSIndexPath, CGRect>::const_iterator{};
    // old can be compared just when oldRects is given, so that test has to come first.
    bool slide = oldRects && old != oldRects->end();
    // The starting state must take hold at once, even inside someone else's animation, or a reused
    // cell would glide over from its former row. The alpha is set in both cases.
    UIView::performWithoutAnimation([&] {
      cell->setFrame(slide ? old->second : rect);
      cell->setAlpha(fadeIn ? 0 : 1);
      cell->layoutIfNeeded();
    });
    insertSubview(cell, cellLayer);
    if (auto d = delegate()) d->willDisplayCell(*this, *cell, p);
    if (slide || fadeIn) coming.push_back({cell.get(), rect, fadeIn});
  }
  // One animation for all of them.
  if (!coming.empty()) {
    animateRows([&coming] {
      for (const Coming& c : coming) {
        moveRowTo(*c.cell, c.rect);
        if (c.fadeIn) c.cell->setAlpha(1);
      }
    });
  }
}

// Nothing for a height of 0, then the delegate's view, then a view made from the title. The gap of
// a grouped section has a height but no title, so it gives nullptr and stays empty space.
std::shared_ptr<UIView> UITableView::makeHeaderOrFooter(int64_t s, bool header) {
  auto d = delegate();
  auto& sec = sections_[static_cast<size_t>(s)];
  CGFloat h = header ? sec.headerHeight : sec.footerHeight;
  if (h <= 0) return nullptr;
  if (d) {
    auto view = header ? d->viewForHeaderInSection(*this, s) : d->viewForFooterInSection(*this, s);
    if (view) return view;
  }
  const auto& title = header ? sec.headerTitle : sec.footerTitle;
  if (!title) return nullptr;
  return titleView(*title, bounds().size.width, h, style_ == UITableViewStyleGrouped, header);
}

void UITableView::layoutSupplementaries() {
  CGRect visibleRect = bounds();
  CGFloat top = visibleRect.origin.y, bottom = top + visibleRect.size.height;
  bool floating = style_ == UITableViewStylePlain;
  auto d = delegate();
  for (bool header : {true, false}) {
    auto& views = header ? headers_ : footers_;
    for (int64_t s = 0; s < numberOfSections(); ++s) {
      CGRect r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
      CGRect section = rectForSection(s);
      // A plain header shows as long as a part of its section is in sight, since it may be pinned
      // to the top. Footers and grouped headers show while their own rect is in sight.
      bool shows = r.size.height > 0 && (floating ? (CGRectGetMaxY(section) > top && section.origin.y < bottom)
                                                  : (CGRectGetMaxY(r) > top && r.origin.y < bottom));
      if (!floating && !(CGRectGetMaxY(r) > top && r.origin.y < bottom)) shows = false;
      if (floating && !header && !(CGRectGetMaxY(r) > top && r.origin.y < bottom)) shows = false;
      auto it = views.find(s);
      if (!shows) {
        if (it != views.end()) {
          // The local holds the view past the erase, for the delegate call that follows.
          auto view = it->second.view;
          views.erase(it);
          view->removeFromSuperview();
          if (d) header ? d->didEndDisplayingHeaderView(*this, *view, s) : d->didEndDisplayingFooterView(*this, *view, s);
        }
        continue;
      }
      if (it == views.end()) {
        auto view = makeHeaderOrFooter(s, header);
        // A section that has no view is not remembered, so it is asked for again at the next
        // layout.
        if (!view) continue;
        it = views.emplace(s, Supplementary{view, false}).first;
        addSubview(view);
        if (d) header ? d->willDisplayHeaderView(*this, *view, s) : d->willDisplayFooterView(*this, *view, s);
      }
      if (floating && header) {
        // The top section's header sticks to the top edge until its section pushes it away.
        CGFloat pinned = top + contentInset().top;
        // Take a header 28 high at y = 50 in a section that ends at 166. With the pin at 100 it
        // stands at min(100, 138) = 100; with the pin at 150 the section's end holds it at 138.
        // The outer max keeps it from rising above its own place.
        r.origin.y = std::max(r.origin.y, std::min(pinned, CGRectGetMaxY(section) - r.size.height));
      }
      it->second.view->setFrame(r);
      bringSubviewToFront(it->second.view.get());
    }
  }
}

void UITableView::layoutIndexBar() {
  auto ds = dataSource();
  std::vector<std::string> titles = ds ? ds->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
  if (titles.empty()) {
    // The bar is taken out of the table but kept, so its colour is still there when titles return.
    if (indexBar_) indexBar_->removeFromSuperview();
    return;
  }
  if (!indexBar_) indexBar_ = std::make_shared<UITableViewIndex>();
  indexBar_->setTitles(titles);
  CGRect b = bounds();
  UIEdgeInsets in = contentInset();
  // The y follows the scroll offset, so the bar stands still on screen while the rows scroll under
  // it.
  indexBar_->setFrame({{b.size.width - kIndexBarWidth, b.origin.y + in.top},
                       {kIndexBarWidth, std::max<CGFloat>(0, b.size.height - in.top - in.bottom)}});
  if (indexBar_->superview() != this) addSubview(indexBar_);
  bringSubviewToFront(indexBar_.get());
}

// The order matters: rows are loaded first, then placed for the current width, and only then can
// cells be chosen. Headers are brought in front of the cells, and the index bar in front of both.
void UITableView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  if (rebuilding_ > 0) {
    askedDuringRebuild_ |= kAfterRebuildLayout;
    return;
  }
  if (!loaded_) reloadData();
  // The content is as wide as the table, so a different width means the table was resized since
  // the sections were placed.
  if (contentSize().width != bounds().size.width) placeSections();
  if (backgroundView_) backgroundView_->setFrame(bounds());
  if (tableHeaderView_) {
    CGRect f = tableHeaderView_->frame();
    tableHeaderView_->setFrame({{0, 0}, {bounds().size.width, f.size.height}});
  }
  if (tableFooterView_) {
    CGRect f = tableFooterView_->frame();
    // placeSections counts this footer's height last, so it stands at the very end of the content.
    tableFooterView_->setFrame({{0, contentSize().height - f.size.height}, {bounds().size.width, f.size.height}});
  }
  layoutCells();
  layoutSupplementaries();
  layoutIndexBar();
}

// Layout runs first, so a pending reload is carried out before the answer; the other getters of
// shown views below do the same. The cells come in list order, as visible_ is sorted by index
// path.
std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() {
  layoutIfNeeded();
  std::vector<std::shared_ptr<UITableViewCell>> out;
  for (auto& [p, cell] : visible_) out.push_back(cell);
  return out;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  std::vector<NSIndexPath> out;
  for (auto& [p, cell] : visible_) out.push_back(p);
  return out;
}

UITableViewCell* UITableView::cellForRowAtIndexPath(const NSIndexPath& p) {
  layoutIfNeeded();
  auto it = visible_.find(p);
  return it == visible_.end() ? nullptr : it->second.get();
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
  for (auto& [p, c] : visible_) {
    if (c.get() == &cell) return p;
  }
  return std::nullopt;
}

UIView* UITableView::headerViewForSection(int64_t s) {
  layoutIfNeeded();
  auto it = headers_.find(s);
  return it == headers_.end() ? nullptr : it->second.view.get();
}

UIView* UITableView::footerViewForSection(int64_t s) {
  layoutIfNeeded();
  auto it = footers_.find(s);
  return it == footers_.end() ? nullptr : it->second.view.get();
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& p, UITableViewScrollPosition position, bool animated) {
  // The path is checked after the layout, because a pending reload can change which rows exist.
  layoutIfNeeded();
  if (!validRow(p)) return;
  CGRect r = rectForRowAtIndexPath(p);
  CGRect b = bounds();
  UIEdgeInsets in = contentInset();
  CGFloat y = b.origin.y;
  switch (position) {
    case UITableViewScrollPositionTop: y = r.origin.y - in.top; break;
    case UITableViewScrollPositionMiddle: y = CGRectGetMidY(r) - b.size.height / 2; break;
    case UITableViewScrollPositionBottom: y = CGRectGetMaxY(r) - b.size.height + in.bottom; break;
    // Scrolls as little as needed, and not at all for a row in full sight. In a window from 100 to
    // 500 without insets, a row from 480 to 524 gives y = 524 - 400 = 124.
    case UITableViewScrollPositionNone:
      if (r.origin.y < y + in.top) y = r.origin.y - in.top;
      else if (CGRectGetMaxY(r) > y + b.size.height - in.bottom) y = CGRectGetMaxY(r) - b.size.height + in.bottom;
      break;
  }
  // Rows near either end cannot reach the asked position without showing empty space, so the
  // offset stops at its limits.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  if (y != b.origin.y) setContentOffset({b.origin.x, y}, animated);
}

// ---- Reloading and updates ----

void UITableView::reloadData() {
  if (rebuilding_ > 0) {
    // Asked by the data source while it gives its rows: done once they are all given.
    askedDuringRebuild_ |= kAfterRebuildReload;
    return;
  }
  // Set first, so that a layout coming in meanwhile does not start a second reload.
  loaded_ = true;
  // Done while the row still has its cell, so its buttons are put away before the cell goes to the
  // pool.
  endSwipeToDelete(false);
  std::vector<NSIndexPath> shown;
  for (auto& [p, cell] : visible_) shown.push_back(p);
  // Put back last row first: the rows drawn again in order then take their own cells back
  // from the reuse pool, so a cell under a resting finger stays on its row.
  for (auto p = shown.rbegin(); p != shown.rend(); ++p) recycle(*p);
  for (auto* views : {&headers_, &footers_}) {
    for (auto& [s, sup] : *views) sup.view->removeFromSuperview();
    views->clear();
  }
  // After a reload the same index path may name another row, so the selection is not carried over.
  selected_.clear();
  swipedRow_.reset();
  computeGeometry();
  setNeedsLayout();
  afterRebuild();
}

void UITableView::reloadSections(const std::set<int64_t>& sections, UITableViewRowAnimation animation) {
  // This and the other update methods open a batch of their own or, inside an open one, just add
  // to it: the depth count lets the outermost endUpdates apply everything together.
  beginUpdates();
  (void)animation;
  // A reloaded section is one deleted and inserted at the same place.
  for (int64_t s : sections) {
    pending_->deletedSections.insert(s);
    pending_->insertedSections.insert(s);
  }
  endUpdates();
}

void UITableView::reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation) {
  beginUpdates();
  for (auto& p : paths) {
    pending_->reloadedRows.insert(p);
    // Kept under the old place, where appearingRows and applyUpdate look it up.
    // UITableViewRowAnimationNone means the row is redrawn where it stands.
    pending_->animations[p] = animation;
  }
  endUpdates();
}

void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation) {
  beginUpdates();
  // Inserted paths are places in the list after the update, while deleted and reloaded ones are
  // places before it.
  for (auto& p : paths) pending_->insertedRows.insert(p);
  (void)animation;
  endUpdates();
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation) {
  beginUpdates();
  for (auto& p : paths) {
    pending_->deletedRows.insert(p);
    pending_->animations[p] = animation;
  }
  endUpdates();
}

void UITableView::moveRowAtIndexPath(const NSIndexPath& from, const NSIndexPath& to) {
  beginUpdates();
  pending_->moves.emplace_back(from, to);
  endUpdates();
}

void UITableView::insertSections(const std::set<int64_t>& sections, UITableViewRowAnimation) {
  beginUpdates();
  pending_->insertedSections.insert(sections.begin(), sections.end());
  endUpdates();
}

void UITableView::deleteSections(const std::set<int64_t>& sections, UITableViewRowAnimation) {
  beginUpdates();
  pending_->deletedSections.insert(sections.begin(), sections.end());
  endUpdates();
}

void UITableView::beginUpdates() {
  if (updateDepth_++ == 0) pending_ = Update{};
}

void UITableView::endUpdates() {
  // An endUpdates without its beginUpdates is ignored, which keeps the depth from going below
  // zero.
  if (updateDepth_ == 0) return;
  if (--updateDepth_ > 0) return;
  // The batch is taken out before it is applied, since applying it calls the data source and
  // delegate, and these may begin a batch of their own.
  Update update = std::move(*pending_);
  pending_.reset();
  if (rebuilding_ > 0) {
    // Rows changed while the data source gives them: a reload once they are all given
    // shows them.
    askedDuringRebuild_ |= kAfterRebuildReload;
    return;
  }
  // With nothing loaded there are no old rows to move, so everything is read afresh.
  if (!loaded_) {
    reloadData();
    return;
  }
  if (!update.empty()) applyUpdate(update);
}

void UITableView::performUpdate(const UITableViewUpdate& update) {
  if (updateDepth_ == 0) {
    // A batch of its own: applied as it is, not copied into one first.
    if (rebuilding_ > 0) askedDuringRebuild_ |= kAfterRebuildReload;
    else if (!loaded_) reloadData();
    else if (!update.empty()) applyUpdate(update);
    return;
  }
  // Inside an open batch the update is merged into it and applied with the rest by the outermost
  // endUpdates.
  beginUpdates();
  Update& p = *pending_;
  p.deletedSections.insert(update.deletedSections.begin(), update.deletedSections.end());
  p.insertedSections.insert(update.insertedSections.begin(), update.insertedSections.end());
  p.deletedRows.insert(update.deletedRows.begin(), update.deletedRows.end());
  p.reloadedRows.insert(update.reloadedRows.begin(), update.reloadedRows.end());
  p.insertedRows.insert(update.insertedRows.begin(), update.insertedRows.end());
  p.moves.insert(p.moves.end(), update.moves.begin(), update.moves.end());
  p.movedSections.insert(p.movedSections.end(), update.movedSections.begin(), update.movedSections.end());
  for (const auto& [row, animation] : update.animations) p.animations[row] = animation;
  // One part that asks for this is enough to make it hold for the whole batch.
  p.keepsRowsInSight = p.keepsRowsInSight || update.keepsRowsInSight;
  endUpdates();
}

// Carries the table from its old rows to the new ones. The data source must already hold the new
// rows, while sections_ holds the old ones until computeGeometry runs further down; whatever needs
// an old position has to read it before that. Touch, swipe, selection and cells are moved to their
// new paths first, then the scroll offset is settled, and last the leaving, redrawn, sliding and
// new cells get their animations.
void UITableView::applyUpdate(const Update& u) {
  std::vector<int64_t> oldCounts, newCounts;
  for (int64_t s = 0; s < numberOfSections(); ++s) oldCounts.push_back(numberOfRowsInSection(s));
  if (auto ds = dataSource()) {
    RebuildScope scope(rebuilding_);
    const int64_t sections = ds->numberOfSectionsInTableView(*this);
    for (int64_t s = 0; s < sections; ++s) newCounts.push_back(ds->numberOfRowsInSection(*this, s));
  }
  if (askedDuringRebuild_ & kAfterRebuildReload) {
    // The data source asked for a reload as it gave its new counts: that shows its rows.
    afterRebuild();
    return;
  }
  // Where the rows go, from the rows the update names: nothing a row of a long list.
  const std::optional<UITableViewPlaces> places = UITableViewPlaces::of(u, oldCounts, newCounts);
  if (!places) {
    Log::warning("UITableView: the rows after an update do not match the data source's counts; reloading");
    reloadData();
    return;
  }
  auto newPlace = [&places](const std::optional<NSIndexPath>& p) -> std::optional<NSIndexPath> {
    return p ? places->newPlace(*p) : std::nullopt;
  };
  auto reloadsInPlace = [&u](const NSIndexPath& p) {
    auto a = u.animations.find(p);
    return u.reloadedRows.count(p) && a != u.animations.end() && a->second == UITableViewRowAnimationNone;
  };

  // The rows that come in rather than slide from an old place.
  const std::set<NSIndexPath> inserted = appearingRows(u, *places, newCounts);

  // The row to keep in its place on screen: the one under a finger, else the swiped one,
  // else the top row in sight (unless the list rests at its top).
  std::optional<std::pair<NSIndexPath, CGFloat>> anchor;  // new row, its old top
  // While a finger or its momentum scrolls the table, the offset belongs to that scroll, and no
  // anchor is used.
  if (u.keepsRowsInSight && !isDragging() && !isDecelerating()) {
    std::optional<NSIndexPath> old;
    for (const auto& candidate : {touchedRow_, swipedRow_}) {
      if (!old && candidate && visible_.count(*candidate) && newPlace(candidate)) old = candidate;
    }
    if (!old && contentOffset().y > minimumContentOffset().y) {
      const CGFloat top = contentOffset().y + contentInset().top;
      for (const auto& entry : visible_) {
        if (CGRectGetMaxY(rectForRowAtIndexPath(entry.first)) > top && newPlace(entry.first)) {
          old = entry.first;
          break;
        }
      }
    }
    // The old top is read now, before the new geometry replaces it.
    if (old) anchor.emplace(*newPlace(old), rectForRowAtIndexPath(*old).origin.y);
  }

  // A finger on a row and an open delete button stay with their rows; a row that goes
  // takes them along.
  const std::optional<NSIndexPath> touched = newPlace(touchedRow_);
  // The row under the finger is gone, so its waiting highlight must not fire.
  if (touchedRow_ && !touched) highlightTimer_.cancel();
  touchedRow_ = touched;
  // Remembered under the old path, to tell the delegate below that editing ended if the open row
  // was removed.
  std::optional<NSIndexPath> swipedBefore = swipedRow_;
  swipedRow_ = newPlace(swipedRow_);

  // Cells that stay follow their rows; the others leave with their animation. A row
  // reloaded without animation keeps its place and gets its cell back drawn anew.
  std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> kept;
  std::vector<std::pair<NSIndexPath, std::shared_ptr<UITableViewCell>>> leaving;
  std::vector<std::tuple<NSIndexPath, NSIndexPath, std::shared_ptr<UITableViewCell>>> redrawn;  // old, new, cell
  for (const auto& [p, cell] : visible_) {
    const std::optional<NSIndexPath> m = places->newPlace(p);
    // A row reloaded with an animation counts as leaving although it has a new place: its old cell
    // animates out while layoutCells makes the new one, which appearingRows has marked to fade in.
    if (m && !u.reloadedRows.count(p)) kept[*m] = cell;
    else if (m && reloadsInPlace(p)) redrawn.emplace_back(p, *m, cell);
    else leaving.emplace_back(p, cell);
  }
  std::set<NSIndexPath> selection;
  for (const auto& p : selected_) {
    // A selected row that is gone drops out here without a call to the delegate.
    if (const std::optional<NSIndexPath> m = places->newPlace(p)) selection.insert(*m);
  }
  selected_ = std::move(selection);
  visible_ = std::move(kept);
  for (auto* views : {&headers_, &footers_}) {
    // Sections may have moved or changed their titles, so headers and footers are made again by
    // layoutSupplementaries at the end.
    for (auto& entry : *views) entry.second.view->removeFromSuperview();
    views->clear();
  }
  // The rows' old places, for those that come into sight (taken once the new places are known).
  const std::vector<Section> oldSections = computeGeometry();
  if (askedDuringRebuild_ & kAfterRebuildReload) {
    // The data source changed again as it gave its rows: a reload shows what it has now.
    for (const auto& [p, cell] : leaving) removeLeavingCell(p, cell, UITableViewRowAnimationNone);
    // These cells are no longer in visible_, so the coming reload would not take them off the
    // screen by itself.
    for (const auto& [from, to, cell] : redrawn) removeLeavingCell(from, cell, UITableViewRowAnimationNone);
    afterRebuild();
    return;
  }
  CGPoint offset = contentOffset();
  // Say the anchor's top was 440 and two rows of 44 came in above it. Its new top is 528, an
  // offset of 200 becomes 288, and the row still shows 240 below the top edge.
  if (anchor) offset.y += rectForRowAtIndexPath(anchor->first).origin.y - anchor->second;
  CGPoint clamped = {offset.x, std::clamp(offset.y, minimumContentOffset().y, maximumContentOffset().y)};
  // The limits can cut the move short, so this is the distance the offset can really go, not the
  // one wanted.
  const CGFloat shift = anchor ? clamped.y - contentOffset().y : 0;
  if (shift != 0) {
    // The rows that stay start from where they showed on screen.
    UIView::performWithoutAnimation([&] {
      for (const auto& entry : visible_) entry.second->setFrame(CGRectOffset(entry.second->frame(), 0, shift));
      for (const auto& row : redrawn) std::get<2>(row)->setFrame(CGRectOffset(std::get<2>(row)->frame(), 0, shift));
    });
  }
  // Applied without an anchor too: a list that got shorter may leave the old offset beyond its
  // end.
  if (!isDragging() && !isDecelerating() && clamped != contentOffset()) setContentOffset(clamped);
  std::map<NSIndexPath, CGRect> oldRects;  // by new index path, of the rows in sight now
  // Only the rows in sight after the update: they are all that is laid out.
  for (const NSIndexPath& to : indexPathsForRowsInRect(bounds())) {
    const std::optional<NSIndexPath> from = places->oldPlace(to);
    // A new row, or one reloaded with an animation, gets no old rect and so fades in at its new
    // place instead of sliding.
    if (!from || (u.reloadedRows.count(*from) && !reloadsInPlace(*from))) continue;
    const Section& sec = oldSections[static_cast<size_t>(from->section)];
    const auto r = static_cast<size_t>(from->row);
    oldRects[to] = {{0, sec.rowTops[r] + shift}, {bounds().size.width, sec.rowHeights[r]}};
  }

  for (const auto& [p, cell] : leaving) {
    auto a = u.animations.find(p);
    removeLeavingCell(p, cell, a != u.animations.end() ? resolved(a->second) : UITableViewRowAnimationFade);
  }
  // The open row went with this update. Its delegate hears the end under the path the row had
  // before.
  if (swipedBefore && !swipedRow_) {
    if (auto d = delegate()) d->didEndEditingRowAtIndexPath(*this, *swipedBefore);
  }
  auto d = delegate();
  std::vector<UITableViewCell*> drawnAnew;  // given the table's look just now
  for (const auto& [from, to, cell] : redrawn) {
    // Put back just before the data source asks for a cell, the row's own cell is the
    // one it takes: views under a finger stay in the window.
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
    if (d) d->didEndDisplayingCell(*this, *cell, from);
    std::shared_ptr<UITableViewCell> fresh = makeCell(to);
    if (fresh != cell && touchedRow_ == to) {
      // A new cell would take the finger's row from under it and end its press or hold:
      // the finger's cell stays, and the row is drawn anew once the finger lifts.
      for (auto& [id, cells] : pool_) std::erase(cells, cell);
      visible_[to] = cell;
      // Marks the row as still to be redrawn; redrawHeldCellLater sees to it after the touch.
      heldCell_ = cell;
      if (d) d->willDisplayCell(*this, *cell, to);
      continue;
    }
    if (fresh != cell) {
      cell->removeFromSuperview();
      UIView::performWithoutAnimation([&] {
        // The new cell starts where the old one stands, shift included, so it slides along with
        // its neighbours.
        fresh->setFrame(cell->frame());
        fresh->layoutIfNeeded();
      });
      insertSubview(fresh, backgroundView_ ? 1 : 0);
    }
    visible_[to] = fresh;
    configureCell(*fresh, to, fresh != cell);
    drawnAnew.push_back(fresh.get());
    // While the timer is pending the press has not shown yet, and the timer will highlight
    // whichever cell the row has then.
    if (touchedRow_ == to && !highlightTimer_.isPending()) fresh->setHighlighted(true, false);
    if (swipedRow_ == to && !showsOpen(*fresh)) {
      // The open row stays open as it was: a row with buttons of its own shows them again
      // at once, any other its delete button.
      bool ownButtons = false;
      UIView::performWithoutAnimation([&] { ownButtons = fresh->openSwipeActions(); });
      if (!ownButtons) {
        auto title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, to) : std::nullopt;
        fresh->showDeleteConfirmation(title.value_or("Delete"), false);
      }
    }
    if (d) d->willDisplayCell(*this, *fresh, to);
  }
  // The rows that stay slide to their new places in one animation. A row whose new place
  // is out of sight leaves the screen now (its cell goes back to the pool below), so it
  // goes there at once: no animation for a row nobody sees.
  std::vector<std::pair<UITableViewCell*, CGRect>> sliding;
  for (const auto& entry : visible_) {
    const std::shared_ptr<UITableViewCell>& cell = entry.second;
    // A row that merely moved may need another look, for instance because it is now the last of
    // its section. Cells drawn anew were configured in the loop above.
    if (std::find(drawnAnew.begin(), drawnAnew.end(), cell.get()) == drawnAnew.end()) configureCell(*cell, entry.first);
    const CGRect rect = rectForRowAtIndexPath(entry.first);
    if (cell->frame() == rect) continue;
    if (CGRectIntersectsRect(rect, bounds())) sliding.emplace_back(cell.get(), rect);
    else UIView::performWithoutAnimation([&cell, rect] { cell->setFrame(rect); });
  }
  if (!sliding.empty()) {
    animateRows([&sliding] {
      for (const auto& [cell, rect] : sliding) moveRowTo(*cell, rect);
    });
  }
  // Comes after the slides are set going: it recycles the cells whose rows ended out of sight and
  // makes cells for rows that came into it.
  layoutCells(&oldRects, &inserted);
  layoutSupplementaries();
  afterRebuild();
}

void UITableView::removeLeavingCell(const NSIndexPath& p, const std::shared_ptr<UITableViewCell>& cell,
                                    UITableViewRowAnimation animation) {
  // This can run after the animation, when table or cell may be gone, so both are held weakly and
  // checked. The path is the row's old one, which the delegate is told.
  auto done = [this, table = std::weak_ptr<UIView>(sharedView()), weak = std::weak_ptr<UITableViewCell>(cell),
               p](bool) {
    auto c = weak.lock();
    if (!c || !table.lock()) return;
    // A data source that keeps its own cells may have handed this one back during the animation;
    // it then belongs to a row again and must stay.
    for (const auto& entry : visible_) {
      if (entry.second == c) return;  // shown again meanwhile
    }
    c->removeFromSuperview();
    // The animation ended at 0, and the next row to use this cell has to be visible.
    c->setAlpha(1);
    if (!c->reuseIdentifier().empty()) pool_[c->reuseIdentifier()].push_back(c);
    if (auto del = delegate()) del->didEndDisplayingCell(*this, *c, p);
  };
  if (animation == UITableViewRowAnimationNone) {
    done(true);
    return;
  }
  // A leaving cell is kept from the pool until its animation is over.
  const CGRect f = cell->frame();
  UIView::animateWithDuration(
      kUpdateDuration,
      [&cell, f, animation] {
        cell->setAlpha(0);
        // A row leaving to a side moves by its own width and fades at the same time.
        if (animation == UITableViewRowAnimationLeft) cell->setFrame(CGRectOffset(f, -f.size.width, 0));
        if (animation == UITableViewRowAnimationRight) cell->setFrame(CGRectOffset(f, f.size.width, 0));
      },
      done);
}

// ---- Selection ----

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  // With several rows selected this is the topmost, as the set is sorted.
  return *selected_.begin();
}

std::vector<NSIndexPath> UITableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

// Selection from code: unlike selectTouchedRow, it neither asks nor tells the delegate about the
// selection. No path clears the selection in both modes. In single selection the other rows are
// deselected before the path is checked, so a path outside the list clears it as well.
void UITableView::selectRowAtIndexPath(const std::optional<NSIndexPath>& p, bool animated,
                                       UITableViewScrollPosition position) {
  if (!p || !allowsMultipleSelection_) {
    // Runs over a copy, because deselectRowAtIndexPath erases from selected_.
    for (auto& q : std::set<NSIndexPath>(selected_)) {
      if (!p || q != *p) deselectRowAtIndexPath(q, animated);
    }
  }
  if (!p || !validRow(*p)) return;
  selected_.insert(*p);
  if (auto it = visible_.find(*p); it != visible_.end()) it->second->setSelected(true, animated);
  if (position != UITableViewScrollPositionNone) scrollToRowAtIndexPath(*p, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& p, bool animated) {
  selected_.erase(p);
  if (auto it = visible_.find(p); it != visible_.end()) {
    it->second->setSelected(false, animated);
    it->second->setHighlighted(false, animated);
  }
}

void UITableView::selectTouchedRow(const NSIndexPath& tapped) {
  auto d = delegate();
  // The delegate may refuse with no path or send the selection to another row. The highlight comes
  // off the tapped row in either case.
  std::optional<NSIndexPath> p = d ? d->willSelectRowAtIndexPath(*this, tapped) : tapped;
  if (auto it = visible_.find(tapped); it != visible_.end()) it->second->setHighlighted(false);
  if (!p || !validRow(*p)) return;
  // In multiple selection a tap on a selected row takes it out again, if the delegate agrees.
  if (allowsMultipleSelection_ && selected_.count(*p)) {
    auto q = d ? d->willDeselectRowAtIndexPath(*this, *p) : *p;
    if (q) {
      deselectRowAtIndexPath(*q, false);
      if (d) d->didDeselectRowAtIndexPath(*this, *q);
    }
    return;
  }
  if (!allowsMultipleSelection_) {
    for (auto& q : std::set<NSIndexPath>(selected_)) {
      if (q == *p) continue;
      auto r = d ? d->willDeselectRowAtIndexPath(*this, q) : q;
      // The delegate may keep the old row selected, so even in single selection two rows can end
      // up selected.
      if (!r) continue;
      deselectRowAtIndexPath(*r, false);
      if (d) d->didDeselectRowAtIndexPath(*this, *r);
    }
  }
  selected_.insert(*p);
  if (auto it = visible_.find(*p); it != visible_.end()) it->second->setSelected(true, false);
  // Sent for a row that was selected already too, since in single selection a second tap on it
  // comes through here.
  if (d) d->didSelectRowAtIndexPath(*this, *p);
}

void UITableView::clearTouch() {
  highlightTimer_.cancel();
  if (touchedRow_) {
    if (auto it = visible_.find(*touchedRow_); it != visible_.end()) it->second->setHighlighted(false);
  }
  touchedRow_.reset();
  redrawHeldCellLater();
}

void UITableView::redrawHeldCellLater() {
  if (heldCell_.expired()) return;
  // Put off to a later turn of the run loop, so the touch is fully handled before its cell may be
  // replaced.
  RunLoop::main().performAfter(0, [table = std::weak_ptr<UIView>(sharedView()), this] {
    // If another touch has landed on a row meanwhile, heldCell_ stays set, and the end of that
    // touch brings us here again.
    if (!table.lock() || touchedRow_) return;
    auto cell = heldCell_.lock();
    heldCell_.reset();
    if (!cell) return;
    // Looked up by cell, since updates may have moved the row since. The return after the reload
    // matters: the reload changes the map this loop runs over.
    for (const auto& [row, shown] : visible_) {
      if (shown != cell) continue;
      reloadRowsAtIndexPaths({row}, UITableViewRowAnimationNone);
      return;
    }
  });
}

void UITableView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  clearTouch();
  if (touches.empty()) return;
  CGPoint at = touches.front()->locationInView(this);
  if (swipedRow_) {
    // A row's own buttons and face answer the touches on that row as the row wants; a
    // touch anywhere else puts the buttons away, and a swipe it starts opens nothing.
    auto open = visible_.find(*swipedRow_);
    const bool ownButtons = open != visible_.end() && open->second->showsSwipeActions();
    if (!ownButtons || indexPathForRowAtPoint(at) != swipedRow_) {
      // The cell may have closed its buttons by itself. swipedRow_ is then just a leftover, and
      // the touch goes on to press a row as usual.
      const bool shown = open != visible_.end() && showsOpen(*open->second);
      endSwipeToDelete(true);
      if (shown) {
        closingTouch_ = touches.front();
        // With no touched row set, lifting this finger selects nothing.
        return;
      }
    }
  }
  bool selectable = editing_ ? allowsSelectionDuringEditing_ : allowsSelection_;
  auto p = indexPathForRowAtPoint(at);
  if (!selectable || !p) return;
  auto d = delegate();
  if (d && !d->shouldHighlightRowAtIndexPath(*this, *p)) return;
  touchedRow_ = p;
  // The row under the finger, wherever an update has taken it meanwhile.
  auto highlight = [this] {
    if (!touchedRow_) return;
    if (auto it = visible_.find(*touchedRow_); it != visible_.end()) it->second->setHighlighted(true);
  };
  // The delay keeps a row from flashing when a scroll starts on it: a touch cancelled in that time
  // stops the timer in clearTouch.
  if (delaysContentTouches()) {
    std::weak_ptr<UIView> weak = sharedView();
    highlightTimer_ = RunLoop::main().performAfter(kHighlightDelay, [weak, highlight] {
      if (weak.lock()) highlight();
    });
  } else {
    highlight();
  }
}

void UITableView::touchesMoved(const UITouchSet&, UIEvent*) {}

void UITableView::touchesEnded(const UITouchSet&, UIEvent*) {
  if (!touchedRow_) return;
  NSIndexPath p = *touchedRow_;
  highlightTimer_.cancel();
  // Cleared before the selection, because the delegate may update or reload the table from its
  // callbacks.
  touchedRow_.reset();
  // A reload under the finger leaves the path as it was, so the row may no longer exist.
  if (validRow(p)) selectTouchedRow(p);
  redrawHeldCellLater();
}

void UITableView::touchesCancelled(const UITouchSet&, UIEvent*) { clearTouch(); }

// ---- Editing ----

void UITableView::setEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  // An open swipe and edit mode exclude each other; openSwipedRow refuses in turn while the table
  // is being edited.
  if (swipedRow_) endSwipeToDelete(false);
  editing_ = editing;
  for (auto& [p, cell] : visible_) {
    configureCell(*cell, p);
    cell->setEditing(editing, animated);
  }
}

void UITableView::cellAccessoryButtonTapped(UITableViewCell& cell) {
  auto p = indexPathForCell(cell);
  auto d = delegate();
  if (p && d) d->accessoryButtonTappedForRowWithIndexPath(*this, *p);
}

// The row is looked up from the cell, as it may have moved since the cell was made. An insert is
// committed at once, while a delete first shows its confirmation button, which a second tap on the
// control hides again.
void UITableView::cellEditingControlTapped(UITableViewCell& cell) {
  auto p = indexPathForCell(cell);
  auto ds = dataSource();
  if (!p || !ds) return;
  auto d = delegate();
  auto style = d ? d->editingStyleForRowAtIndexPath(*this, *p) : UITableViewCellEditingStyleDelete;
  auto* editing = ds->rowEditing();
  if (!editing) return;
  if (style == UITableViewCellEditingStyleInsert) {
    editing->commitEditingStyle(*this, UITableViewCellEditingStyleInsert, *p);
    return;
  }
  if (cell.showingDeleteConfirmation()) {
    cell.hideDeleteConfirmation(true);
    return;
  }
  auto title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, *p) : std::nullopt;
  cell.showDeleteConfirmation(title.value_or("Delete"), true);
}

void UITableView::cellDeleteConfirmed(UITableViewCell& cell) {
  auto p = indexPathForCell(cell);
  auto ds = dataSource();
  auto* editing = ds ? ds->rowEditing() : nullptr;
  if (!p || !editing) return;
  bool swiped = swipedRow_ == p;
  // Cleared before the commit, which may well delete the row: applyUpdate would report the end of
  // editing for an open row that goes, and the delegate would hear it twice.
  swipedRow_.reset();
  // The commit runs the data source's code, which may let go of the table.
  auto keep = sharedView();
  editing->commitEditingStyle(*this, UITableViewCellEditingStyleDelete, *p);
  if (swiped) {
    if (auto d = delegate()) d->didEndEditingRowAtIndexPath(*this, *p);
  }
}

void UITableView::handleSwipe() {
  if (editing_ || swipe_->state() != UIGestureRecognizerStateEnded) return;
  if (auto closing = closingTouch_.lock()) {
    const auto& touches = swipe_->trackedTouches();
    if (std::find(touches.begin(), touches.end(), closing) != touches.end()) return;
  }
  if (auto p = indexPathForRowAtPoint(swipe_->locationInView(this))) openSwipedRow(*p);
}

// A swipe offers the delete button on a row the data source lets be edited and whose style is
// delete; a row with the insert style does not open this way.
bool UITableView::offersSwipeDelete(const NSIndexPath& p) {
  auto ds = dataSource();
  if (!ds || !ds->commitsEdits() || !ds->canEditRowAtIndexPath(*this, p)) return false;
  auto d = delegate();
  auto style = d ? d->editingStyleForRowAtIndexPath(*this, p) : UITableViewCellEditingStyleDelete;
  return style == UITableViewCellEditingStyleDelete;
}

// Returns true when row p is open at the end, which includes a row that was open already.
bool UITableView::openSwipedRow(const NSIndexPath& p) {
  if (editing_ || !validRow(p)) return false;
  auto it = visible_.find(p);
  if (it == visible_.end()) return false;
  if (swipedRow_ == p) return true;
  if (swipedRow_) {
    // One open row at a time: a swipe on another row only closes the open one.
    auto open = visible_.find(*swipedRow_);
    // A row that closed its buttons by itself does not count as open, so the swipe goes on and
    // opens the new row.
    const bool stillOpen = open != visible_.end() && showsOpen(*open->second);
    endSwipeToDelete(true);
    if (stillOpen) return false;
  }
  auto cell = it->second;
  auto d = delegate();
  // A row with buttons of its own opens them; any other row gets the delete button
  // only when the data source carries the delete out.
  if (cell->openSwipeActions()) {
    swipedRow_ = p;
    if (d) d->willBeginEditingRowAtIndexPath(*this, p);
    return true;
  }
  if (!offersSwipeDelete(p)) return false;
  swipedRow_ = p;
  if (d) d->willBeginEditingRowAtIndexPath(*this, p);
  auto title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, p) : std::nullopt;
  cell->showDeleteConfirmation(title.value_or("Delete"), true);
  return true;
}

void UITableView::endSwipeToDelete(bool animated) {
  if (!swipedRow_) return;
  NSIndexPath p = *swipedRow_;
  // Cleared first, so a nested call finds no open row and returns. Both kinds of buttons are then
  // told to close, as the table does not record which kind the row had opened.
  swipedRow_.reset();
  if (auto it = visible_.find(p); it != visible_.end()) {
    it->second->hideDeleteConfirmation(animated);
    it->second->closeSwipeActions(animated);
  }
  if (auto d = delegate()) d->didEndEditingRowAtIndexPath(*this, p);
}


// ---- Reordering ----

UIView* UITableView::reorderControlAt(CGPoint point) {
  if (!editing_) return nullptr;
  for (auto& [p, cell] : visible_) {
    UIView* handle = cell->reorderControl();
    if (handle && CGRectContainsPoint(handle->bounds(), handle->convertPointFromView(point, this))) return handle;
  }
  return nullptr;
}

bool UITableView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
  // A pan begins after the finger has moved some way, so the place it came down is the location
  // less the translation: at (300, 220) after moving (0, 12) it started at (300, 208).
  auto startOf = [this](UIPanGestureRecognizer& pan) {
    CGPoint at = pan.locationInView(this), t = pan.translationInView(this);
    return CGPoint{at.x - t.x, at.y - t.y};
  };
  if (&recognizer == reorderPan_.get()) return reorderControlAt(startOf(static_cast<UIPanGestureRecognizer&>(*reorderPan_))) != nullptr;
  if (&recognizer == swipe_.get()) return !editing_;
  if (&recognizer == swipeBack_.get()) return swipedRow_.has_value();
  if (&recognizer == &panGestureRecognizer()) {
    CGPoint start = startOf(panGestureRecognizer());
    // The counterpart of the reorder pan's test above: on a reorder control that pan may start and
    // the scrolling one may not.
    if (reorderControlAt(start)) return false;
    // A finger sliding along the index bar picks sections; it does not scroll.
    for (auto& touch : panGestureRecognizer().trackedTouches()) {
      if (indexBar_ && touch->view() && touch->view()->isDescendantOfView(indexBar_.get())) return false;
    }
    // Starting to scroll closes an open row.
    if (swipedRow_) endSwipeToDelete(true);
  }
  return UIScrollView::gestureRecognizerShouldBegin(recognizer);
}

std::optional<NSIndexPath> UITableView::reorderTargetFor(CGFloat centerY) const {
  if (!reorderFrom_) return std::nullopt;
  // A drag above the first row or past the end is pulled back into the content, so it still finds
  // a target.
  CGFloat y = std::clamp(centerY, 0.0, std::max(0.0, contentSize().height - 1));
  if (auto p = indexPathForRowAtPoint({1, y})) return p;
  // Between sections (over a header or footer): the nearest row above, else below.
  std::optional<NSIndexPath> best;
  for (int64_t s = 0; s < numberOfSections(); ++s) {
    int64_t rows = numberOfRowsInSection(s);
    // A section without rows is passed over and so is not a target for a drag.
    if (rows == 0) continue;
    CGRect first = rectForRowAtIndexPath({s, 0});
    if (first.origin.y > y) return best ? best : std::optional<NSIndexPath>(NSIndexPath{s, 0});
    best = NSIndexPath{s, rows - 1};
  }
  return best;
}

void UITableView::handleReorder() {
  auto& pan = static_cast<UIPanGestureRecognizer&>(*reorderPan_);
  auto keep = sharedView();
  switch (pan.state()) {
    case UIGestureRecognizerStateBegan: {
      CGPoint at = pan.locationInView(this), t = pan.translationInView(this);
      auto p = indexPathForRowAtPoint({at.x - t.x, at.y - t.y});
      auto it = p ? visible_.find(*p) : visible_.end();
      // No cell under the start leaves reorderCell_ empty, and the later states then do nothing.
      if (it == visible_.end()) return;
      reorderFrom_ = p;
      reorderCell_ = it->second;
      // The pan has moved already when it begins, and that first part is taken off so the cell
      // does not jump. Begun at a translation of 10 with the cell at 440, a translation of 30 puts
      // it at 460.
      reorderStartY_ = t.y;
      reorderCellStartY_ = reorderCell_->frame().origin.y;
      bringSubviewToFront(reorderCell_.get());
      break;
    }
    case UIGestureRecognizerStateChanged: {
      if (!reorderCell_) return;
      CGRect f = reorderCell_->frame();
      f.origin.y = reorderCellStartY_ + pan.translationInView(this).y - reorderStartY_;
      reorderCell_->setFrame(f);
      // The rows between the start and the target make room.
      auto target = reorderTargetFor(CGRectGetMidY(f));
      CGFloat h = f.size.height;
      for (const auto& [p, cell] : visible_) {
        if (cell == reorderCell_) continue;
        CGRect r = rectForRowAtIndexPath(p);
        // Within one section, dragging row 1 to row 3 moves rows 2 and 3 up by the dragged height,
        // and dragging 3 to 1 moves rows 1 and 2 down. With the target in another section, the
        // rows keep their places until the drop.
        if (target && p.section == reorderFrom_->section && p.section == target->section) {
          if (p > *reorderFrom_ && p <= *target) r.origin.y -= h;
          else if (p < *reorderFrom_ && p >= *target) r.origin.y += h;
        }
        // Compared first, so a row already set to this place does not start a new animation with
        // each move of the finger.
        if (cell->frame() != r) UIView::animateWithDuration(0.2, [view = cell.get(), r] { view->setFrame(r); });
      }
      break;
    }
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled: {
      if (!reorderCell_ || !reorderFrom_) return;
      NSIndexPath from = *reorderFrom_;
      // A cancelled drag takes the starting row as its target, which brings the cell back unless
      // the delegate names another place.
      auto target = pan.state() == UIGestureRecognizerStateEnded ? reorderTargetFor(CGRectGetMidY(reorderCell_->frame()))
                                                                   : std::optional<NSIndexPath>(from);
      // The drag is over before the delegate is asked, so a layout from here on treats the row
      // like any other.
      reorderFrom_.reset();
      reorderCell_.reset();
      NSIndexPath to = target.value_or(from);
      if (auto d = delegate()) to = d->targetIndexPathForMoveFromRowAtIndexPath(*this, from, to);
      if (!validRow(to)) to = from;
      if (to != from) {
        // The data source moves its row first, because applyUpdate reads the new counts from it.
        if (auto ds = dataSource()) ds->moveRowAtIndexPath(*this, from, to);
        Update u;
        u.moves.emplace_back(from, to);
        applyUpdate(u);
      } else {
        // Nothing moved, so the dragged cell and the rows that made room for it slide back.
        for (const auto& [p, cell] : visible_) {
          CGRect r = rectForRowAtIndexPath(p);
          UIView::animateWithDuration(0.2, [view = cell.get(), r] { view->setFrame(r); });
        }
      }
      break;
    }
    default:
      break;
  }
}

void UITableView::sectionIndexTouched(int64_t index, const std::string& title) {
  auto ds = dataSource();
  if (!ds) return;
  int64_t s = ds->sectionForSectionIndexTitle(*this, title, index);
  // An answer outside the sections leaves the table where it is.
  if (s < 0 || s >= numberOfSections()) return;
  // The section's top goes just below the content inset. One of the last sections may be too short
  // to get there, so the offset stops at its limit.
  CGFloat y = std::clamp(rectForSection(s).origin.y - contentInset().top, minimumContentOffset().y,
                         maximumContentOffset().y);
  setContentOffset({contentOffset().x, y}, false);
}
