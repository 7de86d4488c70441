/*
 * Builds a class bar with a collapsible list under it, plus the owner's side of a choice. `make`
 * creates the hidden bar, the transparent dim layer and a table of zero height; `setClasses` and
 * `setCurrent` supply the data, and `resetBar` then draws the bar and reveals it. The table's
 * height is the record of open or closed, which `toggle` reads and flips. A tapped row leaves
 * through the `chosen_` callback, and `chooseClazz` on the owner renames the bar and toggles the
 * list.
 */
#include "app/course/screens/homes/ClazzDropDown.h"

#include "app/course/screens/homes/clazzInfoCell.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIView.h"

namespace clazz_drop_down_detail {

const UIColor& dropDownCurrentColour() {
  static const UIColor colour = UIColor::colorWithRGB255(2, 153, 255);
  return colour;
}

const UIColor& dropDownLineColour() {
  static const UIColor colour = UIColor::colorWithRGB255(200, 199, 204);
  return colour;
}

// One device pixel in points: a screen scale of 2 gives 0.5, so a line of this height is as thin
// as the screen can draw.
CGFloat dropDownPixel() { return 1 / UIScreen::mainScreen().scale(); }

}  // namespace clazz_drop_down_detail

std::shared_ptr<ClazzDropDown> ClazzDropDown::make(UIView& root, CGFloat top, Chosen chosen) {
  // The constructor is private, so `make_shared` cannot reach it. `self_` is filled from this
  // pointer so that `toggle` can give its animation blocks weak references.
  std::shared_ptr<ClazzDropDown> list(new ClazzDropDown());
  list->self_ = list;
  list->chosen_ = std::move(chosen);
  // The list owns the bar and the dim layer, and they hold these tap closures. A strong pointer in
  // the closures would close that circle and keep the list from ever being freed.
  std::weak_ptr<ClazzDropDown> weak = list;
  const CGSize size = root.bounds().size;
  list->bar_ = std::make_shared<UIControl>(CGRectMake(0, top, size.width, kBarHeight));
  list->bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  list->bar_->setBackgroundColor(UIColor::whiteColor());
  list->bar_->setHidden(true);
  list->bar_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->toggle();
  }, UIControlEventTouchUpInside);
  root.addSubview(list->bar_);
  // The dim layer takes no taps while wholly transparent, so the page stays usable.
  const CGFloat below = top + kBarHeight;
  // Covers what is left of `root` under the bar: with `top` 64 and a root 568 high, it starts at
  // 114 and is 454 high.
  list->dimLayer_ = std::make_shared<UIControl>(CGRectMake(0, below, size.width, size.height - below));
  list->dimLayer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list->dimLayer_->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
  list->dimLayer_->setAlpha(0);
  list->dimLayer_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->toggle();
  }, UIControlEventTouchUpInside);
  root.addSubview(list->dimLayer_);
  // Height 0 is the closed state that `toggle` tests for.
  list->table_ = std::make_shared<UITableView>(CGRectMake(0, 0, size.width, 0), UITableViewStylePlain);
  list->table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  list->table_->setBackgroundColor(UIColor::clearColor());
  list->table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  list->table_->setDataSource(list);
  list->table_->setDelegate(list);
  list->dimLayer_->addSubview(list->table_);
  return list;
}

// A null list is ignored, which keeps `classes_` non-null for the code that dereferences it
// unchecked. Nothing is redrawn here: the bar needs `resetBar` and the rows need `reload`.
void ClazzDropDown::setClasses(std::shared_ptr<const ClazzList> classes) {
  if (classes) classes_ = std::move(classes);
}

// Null is allowed: the bar then shows an empty name and no row is marked as current.
void ClazzDropDown::setCurrent(std::shared_ptr<Clazz> clazz) { current_ = std::move(clazz); }

void ClazzDropDown::resetBar() {
  using namespace clazz_drop_down_detail;
  // Iterates over a copy, since removing a view changes the bar's own list of subviews.
  const auto old = bar_->subviews();
  for (const auto& sub : old) sub->removeFromSuperview();
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(15));
  label->setTextColor(dropDownCurrentColour());
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  label->setTag(kNameLabelTag);
  bar_->addSubview(label);
  const CGFloat pixel = dropDownPixel();
  auto line = std::make_shared<UIView>(CGRectMake(0, kBarHeight - pixel, bar_->bounds().size.width, pixel));
  line->setBackgroundColor(dropDownLineColour());
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar_->addSubview(line);
  // With one class or none there is nothing to switch to, so the arrow is left out and the
  // disabled bar ignores taps.
  if (classes_->size() > 1) {
    auto arrow = std::make_shared<UIImageView>(CGRectZero);
    arrow->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    arrow->setBackgroundColor(UIColor::clearColor());
    arrow->setImage(UIImage::imageNamed(kArrowDown));
    arrow->setTag(kArrowTag);
    bar_->addSubview(arrow);
    bar_->setEnabled(true);
  } else {
    bar_->setEnabled(false);
  }
  // Runs after the label and arrow have been added, because it finds both by tag.
  placeNameLabel();
  bar_->setHidden(false);
}

// Centres the name and sets the arrow 10 points after it. In a bar 320 wide, a name 60 wide starts
// at 130 and the arrow at 200. Before `resetBar` has run there is no label, and the call does
// nothing.
void ClazzDropDown::placeNameLabel() {
  auto* label = dynamic_cast<UILabel*>(bar_->viewWithTag(kNameLabelTag));
  if (!label) return;
  const std::string name = current_ ? current_->name : "";
  const CGFloat height = getDefaultFontWithSize(15)->lineHeight();
  const CGFloat width = TextMetrics::width(name, getDefaultFontWithSize(15), height);
  label->setText(name);
  label->setFrame(CGRectMake((bar_->bounds().size.width - width) / 2, (kBarHeight - height) / 2, width, height));
  if (UIView* arrow = bar_->viewWithTag(kArrowTag))
    arrow->setFrame(CGRectMake(label->frame().origin.x + width + 10, 21, 13, 7));
}

void ClazzDropDown::toggle() {
  auto* arrow = dynamic_cast<UIImageView*>(bar_->viewWithTag(kArrowTag));
  // Exact comparison works because closing sets the height to a plain 0, not to a computed value.
  const bool closed = table_->frame().size.height == 0;
  if (arrow) arrow->setImage(UIImage::imageNamed(closed ? kArrowUp : kArrowDown));
  // The open height fits every row without scrolling: three classes give 132.
  const CGFloat height = closed ? kRowHeight * static_cast<CGFloat>(classes_->size()) : 0;
  std::weak_ptr<ClazzDropDown> weak = self_;
  // The blocks hold the list weakly, so an animation still running when the page goes away neither
  // keeps it alive nor touches a dead object.
  UIView::animateWithDuration(
      kListSeconds,
      [weak, closed, height] {
        if (auto self = weak.lock()) {
          self->dimLayer_->setAlpha(closed ? 1 : 0);
          self->setListHeight(height);
        }
      },
      [weak, closed](bool) {
        // `closed` is the state before the tap, so the rows are reloaded once the list has
        // finished opening and not after it closes.
        if (auto self = weak.lock(); self && closed) self->reload();
      });
}

void ClazzDropDown::setListHeight(CGFloat height) {
  const CGRect frame = table_->frame();
  table_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, height));
}

void ClazzDropDown::reload() { table_->reloadData(); }

int64_t ClazzDropDown::numberOfRowsInSection(UITableView&, int64_t) { return static_cast<int64_t>(classes_->size()); }

std::shared_ptr<UITableViewCell> ClazzDropDown::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  // A row beyond the current classes gets an empty name instead of an out-of-range read.
  return clazzInfoCell::dropDownRow(table, kCellIdentifier, at < classes_->size() ? (*classes_)[at]->name : "");
}

// A lone class is left unmarked. Classes are matched by ID, so a separate object for the same
// class still counts as current.
void ClazzDropDown::willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  if (classes_->size() <= 1 || at >= classes_->size()) return;
  clazzInfoCell::markDropDownRow(table, cell, indexPath, current_ && (*classes_)[at]->ID == current_->ID);
}

// The list does not change `current_` itself; the receiver of the callback has to call
// `setCurrent` for the mark to move.
void ClazzDropDown::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  if (at < classes_->size() && chosen_) chosen_((*classes_)[at]);
}

void ClazzDropDownOwner::showMoreClazz() {
  if (dropDown_) dropDown_->toggle();
}

void ClazzDropDownOwner::moreContentAnimate(CGFloat height) {
  if (dropDown_) dropDown_->setListHeight(height);
}

void ClazzDropDownOwner::loadTable() {
  if (dropDown_) dropDown_->reload();
}

void ClazzDropDownOwner::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  if (dropDown_) dropDown_->didSelectRowAtIndexPath(table, indexPath);
}

// Needs a non-null class, which `chooseClazz` checks first. The ID is read from `clazz_` because
// the parameter has been moved from by then.
void ClazzDropDownOwner::setCurrentClazz(std::shared_ptr<Clazz> clazz) {
  clazz_ = std::move(clazz);
  curSelectedClazzID_ = clazz_->ID;
}

bool ClazzDropDownOwner::chooseClazz(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz) return false;
  setCurrentClazz(clazz);
  if (dropDown_) {
    dropDown_->setCurrent(clazz);
    // The name's width decides where the label and arrow sit, so a new class needs a new placement
    // as well as new text.
    dropDown_->placeNameLabel();
  }
  // This toggles and does not merely close: a choice made from the open list closes it, while a
  // call with the list closed opens it.
  showMoreClazz();
  return true;
}
