/*
 * Builds three top-bar buttons and the dimmed layer with their tables, and turns a tapped row into
 * an address switch or a speed change. One object is data source and delegate of the three tables
 * and tells them apart by comparing addresses. A button's tap goes through openCdnList, which
 * shows one table, reloads and sizes it; a row's tap goes through didSelectRowAtIndexPath to
 * chooseCdn or the host's speed. The marked rows come from three stored indexes and
 * cdnHasSelected_, one flag shared by the lists. createCdnListView has to run before a row can be
 * chosen.
 */
#include "app/player/screens/movie/PlayerCdnLists.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/player/screens/bar/MediaPlayerControlView.h"
#include "app/player/screens/rows/CdnVideoTableViewCell.h"
#include "app/widgets/Guarded.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kCourseButtonWidth = 70;
constexpr CGFloat kCourseButtonHeight = 26;
constexpr CGFloat kCourseButtonGap = 10;

}  // namespace

PlayerCdnLists::PlayerCdnLists(Host host) : host_(std::move(host)) {}

std::shared_ptr<UIButton> PlayerCdnLists::makeCdnButton(UIView& topBar, const std::string& title, CGFloat x) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(x, 29, kCourseButtonWidth, kCourseButtonHeight));
  // The flexible left margin keeps the distance to the right edge when the bar changes width.
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(UIColor::whiteColor());
  button->layer().setCornerRadius(3);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  topBar.addSubview(button);
  return button;
}

// The object must already be owned by a shared_ptr, or shared_from_this throws. Positions are
// worked out from the right edge of `view`, so the bar is taken to be as wide. For a width of 667
// the buttons start at 587, 507 and 427, and the title gets 427 - 75 = 352, ending at 417, one gap
// before the line button. On a narrow view the title keeps at least 40.
void PlayerCdnLists::createCdnListView(UIView& view, UIView& topBar, UILabel& title) {
  view_ = view.sharedView();
  const MoviePlayerCourseMode& course = host_.course();
  const CGRect bounds = view.bounds();
  const CGFloat speedX = bounds.size.width - kCourseButtonGap - kCourseButtonWidth;
  const CGFloat pxX = speedX - kCourseButtonGap - kCourseButtonWidth;
  const CGFloat lineX = pxX - kCourseButtonGap - kCourseButtonWidth;
  title.setFrame(CGRectMake(65, 29, std::max<CGFloat>(40, lineX - 75), 26));
  // Buttons and tables belong to this object, so they get a weak reference; a strong one would
  // form a cycle and keep it alive.
  const std::weak_ptr<PlayerCdnLists> weak = shared_from_this();
  const bool hasCdn = !course.playCdnArray.empty();
  cdnBtn_ = makeCdnButton(topBar, hasCdn ? course.playCdnArray.front().cdnLine : "", lineX);
  // A button shows only if there are labels to list and an address to take its title from.
  cdnBtn_->setHidden(course.lineArray.empty() || !hasCdn);
  cdnBtn_->addTarget(guardedBy(weak, &PlayerCdnLists::showLineTable), UIControlEventTouchUpInside);
  pxBtn_ = makeCdnButton(topBar, hasCdn ? course.playCdnArray.front().cdnPx : "", pxX);
  pxBtn_->setHidden(course.pxArray.empty() || !hasCdn);
  pxBtn_->addTarget(guardedBy(weak, &PlayerCdnLists::showPxTable), UIControlEventTouchUpInside);
  speedBtn_ = makeCdnButton(topBar, kSpeeds[0].label, speedX);
  // Stays disabled until holdNormalSpeed is called with hold false.
  speedBtn_->setEnabled(false);
  speedBtn_->addTarget(guardedBy(weak, &PlayerCdnLists::showSpeedTable), UIControlEventTouchUpInside);

  cdnListBackgroundView_ = std::make_shared<UIControl>(bounds);
  cdnListBackgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  cdnListBackgroundView_->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.6));
  cdnListBackgroundView_->setHidden(true);
  // A tap on the dimmed layer closes the open list without choosing anything.
  cdnListBackgroundView_->addTarget(guardedBy(weak, &PlayerCdnLists::hideCdnListView), UIControlEventTouchUpInside);
  const auto table = [&] {
    auto list = std::make_shared<UITableView>(CGRectMake(0, 0, kCdnTableWidth, kCdnRowHeight), UITableViewStylePlain);
    list->setBackgroundColor(UIColor::whiteColor());
    list->setSeparatorColor(UIColor::lightGrayColor());
    list->setSeparatorInset(UIEdgeInsets{0, 0, 0, 0});
    list->setRowHeight(kCdnRowHeight);
    list->setDataSource(weak);
    list->setDelegate(weak);
    list->setHidden(true);
    cdnListBackgroundView_->addSubview(list);
    return list;
  };
  lineTable_ = table();
  pxTable_ = table();
  speedTable_ = table();
  view.addSubview(cdnListBackgroundView_);
}

// Centres the table in the room between the top 64 points and the control bar, and caps its height
// there, so longer lists scroll. With a room of 250, three rows take 105 and start at 64 + 72.5 =
// 136.5. No rows still gives the height of one, and the room is never counted as less than one
// row.
void PlayerCdnLists::layoutCdnTable(UITableView& table, int64_t rows) {
  const std::shared_ptr<UIView> view = view_.lock();
  if (!view) return;
  const CGRect bounds = view->bounds();
  const CGFloat top = 64, bottom = MediaPlayerControlView::kHeight;
  const CGFloat room = std::max<CGFloat>(kCdnRowHeight, bounds.size.height - top - bottom);
  const CGFloat height = std::min(room, kCdnRowHeight * static_cast<CGFloat>(std::max<int64_t>(rows, 1)));
  table.setFrame(CGRectMake((bounds.size.width - kCdnTableWidth) / 2, top + (room - height) / 2, kCdnTableWidth, height));
}

// Does nothing before createCdnListView or once the view is gone. The layer takes the view's
// bounds again because they may have changed since the last opening, and comes to the front
// because siblings may have been added above it.
void PlayerCdnLists::openCdnList(const std::shared_ptr<UITableView>& shown) {
  const std::shared_ptr<UIView> view = view_.lock();
  if (!cdnListBackgroundView_ || !view) return;
  cdnListBackgroundView_->setFrame(view->bounds());
  cdnListBackgroundView_->setHidden(false);
  view->bringSubviewToFront(cdnListBackgroundView_.get());
  for (const auto& table : {lineTable_, pxTable_, speedTable_}) table->setHidden(table != shown);
  shown->reloadData();
  layoutCdnTable(*shown, numberOfRowsInSection(*shown, 0));
}

void PlayerCdnLists::showLineTable() {
  hiddenTheSpeedView_ = false;
  openCdnList(lineTable_);
}

void PlayerCdnLists::showPxTable() {
  hiddenTheSpeedView_ = false;
  openCdnList(pxTable_);
}

// Despite its name, hiddenTheSpeedView_ is true while the speed list is open; holdNormalSpeed
// reads it to close that list and leave the other two alone.
void PlayerCdnLists::showSpeedTable() {
  hiddenTheSpeedView_ = true;
  openCdnList(speedTable_);
}

void PlayerCdnLists::hideCdnListView() {
  if (cdnListBackgroundView_) cdnListBackgroundView_->setHidden(true);
  hiddenTheSpeedView_ = false;
}

// May be called before the tables exist; null ones are skipped.
void PlayerCdnLists::reloadLists() {
  for (const auto& table : {lineTable_, pxTable_, speedTable_})
    if (table) table->reloadData();
}

// Can be called repeatedly: once row 0 is current and the player runs at normal speed, a further
// hold only disables the button. If 2x (row 2) was chosen, the index returns to 0, the title to
// "1x", and the host gets speed(0). Row 0 with atNormal false still reaches the host, so the
// player is brought back to normal.
void PlayerCdnLists::holdNormalSpeed(bool hold, bool atNormal) {
  if (!hold) {
    if (speedBtn_) speedBtn_->setEnabled(true);
    return;
  }
  if (speedBtn_) speedBtn_->setEnabled(false);
  if (curSpeedIndex_ == 0 && atNormal) return;
  // Reset before the reload below, since the cells read this index to place the mark.
  curSpeedIndex_ = 0;
  if (hiddenTheSpeedView_) {
    speedTable_->reloadData();
    hideCdnListView();
  }
  if (speedBtn_) speedBtn_->setTitle(std::string(kSpeeds[0].label), UIControlStateNormal);
  host_.speed(0);
}

int64_t PlayerCdnLists::numberOfRowsInSection(UITableView& table, int64_t) {
  const MoviePlayerCourseMode& course = host_.course();
  if (&table == lineTable_.get()) return static_cast<int64_t>(course.lineArray.size());
  if (&table == pxTable_.get()) return static_cast<int64_t>(course.pxArray.size());
  return static_cast<int64_t>(std::size(kSpeeds));
}

std::shared_ptr<UITableViewCell> PlayerCdnLists::cellForRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
  const MoviePlayerCourseMode& course = host_.course();
  const char* identifier = &table == lineTable_.get()  ? CdnVideoTableViewCell::kLineIdentifier
                           : &table == pxTable_.get() ? CdnVideoTableViewCell::kPxIdentifier
                                                      : CdnVideoTableViewCell::kSpeedIdentifier;
  auto cell = std::dynamic_pointer_cast<CdnVideoTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<CdnVideoTableViewCell>(identifier);
  const auto row = indexPath.row;
  const CdnInfo* first = course.playCdnArray.empty() ? nullptr : &course.playCdnArray.front();
  std::string name;
  bool marked = false;
  if (&table == lineTable_.get()) {
    name = course.lineArray[static_cast<size_t>(row)];
    // Until a first choice is made, the mark follows the label of the first address. The row found
    // is also stored, so chooseCdn can pair it with a choice from the other list. With lines A and
    // B and a first address on B, drawing row 1 sets curLineIndex_ to 1.
    if (!cdnHasSelected_) {
      marked = first && name == first->cdnLine;
      if (marked) curLineIndex_ = row;
    } else {
      marked = row == curLineIndex_;
    }
  } else if (&table == pxTable_.get()) {
    name = course.pxArray[static_cast<size_t>(row)];
    if (!cdnHasSelected_) {
      marked = first && name == first->cdnPx;
      if (marked) curPxIndex_ = row;
    } else {
      marked = row == curPxIndex_;
    }
  } else {
    name = kSpeeds[row].label;
    marked = cdnHasSelected_ ? row == curSpeedIndex_ : row == 0;
  }
  cell->setCdnName(name);
  // Set in both cases, since a dequeued cell keeps the image of the row it showed before.
  cell->setImageName(marked ? CdnVideoTableViewCell::kMarkImage : "");
  return cell;
}

void PlayerCdnLists::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const auto row = indexPath.row;
  if (&table == lineTable_.get()) {
    // Line and definition rows are range-checked inside chooseCdn.
    chooseCdn(true, row);
  } else if (&table == pxTable_.get()) {
    chooseCdn(false, row);
  } else if (&table == speedTable_.get() && row >= 0 && row < static_cast<int64_t>(std::size(kSpeeds))) {
    cdnHasSelected_ = true;
    table.deselectRowAtIndexPath(indexPath, true);
    curSpeedIndex_ = row;
    speedTable_->reloadData();
    hideCdnListView();
    speedBtn_->setTitle(std::string(kSpeeds[row].label), UIControlStateNormal);
    host_.speed(row);
  }
}

// Looks for the first address matching both the new label and the current one of the other list; a
// list without a label at its index matches any address. Take lines A, B, definitions SD, HD and
// addresses A+SD, B+HD: from A+SD, choosing B finds no B+SD and returns, but row B stays stored,
// so choosing HD next finds B+HD.
void PlayerCdnLists::chooseCdn(bool line, int64_t row) {
  const MoviePlayerCourseMode& course = host_.course();
  const auto& labels = line ? course.lineArray : course.pxArray;
  if (row < 0 || row >= static_cast<int64_t>(labels.size())) return;
  cdnHasSelected_ = true;
  (line ? lineTable_ : pxTable_)->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), true);
  (line ? curLineIndex_ : curPxIndex_) = row;
  const auto labelAt = [](const std::vector<std::string>& list, int64_t at) -> const std::string* {
    return at >= 0 && at < static_cast<int64_t>(list.size()) ? &list[static_cast<size_t>(at)] : nullptr;
  };
  const std::string* lineLabel = labelAt(course.lineArray, curLineIndex_);
  const std::string* pxLabel = labelAt(course.pxArray, curPxIndex_);
  // Points into the host's course and is read again after switchTo for the title, so neither
  // storePlayTime nor switchTo may replace playCdnArray.
  const CdnInfo* chosen = nullptr;
  for (const CdnInfo& cdn : course.playCdnArray) {
    if ((!lineLabel || cdn.cdnLine == *lineLabel) && (!pxLabel || cdn.cdnPx == *pxLabel)) {
      chosen = &cdn;
      break;
    }
  }
  if (!chosen) return;  // the list stays open
  host_.storePlayTime();
  hideCdnListView();
  // On false the titles stay as they are; the rows are reloaded at the next opening anyway.
  if (!host_.switchTo(*chosen)) return;
  (line ? cdnBtn_ : pxBtn_)->setTitle(line ? chosen->cdnLine : chosen->cdnPx, UIControlStateNormal);
  lineTable_->reloadData();
  pxTable_->reloadData();
}
