/*
 * Puts a search band in the table's header and, on a tap, lays one reusable search view over the
 * home. show() refills that view from the lists on each opening, so groups joined or left since
 * the last search are reflected. The search ends through one of the two delegate methods, both of
 * which detach the view but keep it for next time.
 */
#include "app/group/screens/home/MyGroupSearch.h"

#include "app/group/data/MyGroupLists.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITableView.h"

// The bar is 31 high with 9 above it, which leaves 9 below in the 49 of kBandHeight. The clear
// button has the bar's exact frame and is added after it, so it lies on top and receives the taps.
void MyGroupSearch::buildBand(UITableView& table, CGFloat width) {
  band_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kBandHeight));
  band_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  band_->addSubview(std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, 9, width - 20, 31), GroupSearchView::kPlaceholder));
  // A tap on the band opens the search rather than typing here.
  button_ = UIButton::buttonWithType(UIButtonTypeCustom);
  button_->setFrame(CGRectMake(10, 9, width - 20, 31));
  button_->setBackgroundColor(UIColor::clearColor());
  button_->addTarget([this](UIControl&, UIEvent*) { show(); }, UIControlEventTouchUpInside, this);
  band_->addSubview(button_);
  table.setTableHeaderView(band_);
}

void MyGroupSearch::show() {
  auto root = host_.view.lock();
  // A tap that closed an open row menu does not open the search.
  if (!root || (host_.closeOpenRows && host_.closeOpenRows())) return;
  if (!view_) {
    view_ = std::make_shared<GroupSearchView>(root->bounds());
    view_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view_->setDelegate(this);
    view_->setUseNoteFileLayer(host_.useNoteFileLayer);
  }
  // Every joined group, those in folders too.
  view_->setTotalGroupArray(host_.lists->groupArray());
  // Added only when detached, then raised above whatever else the home's view holds.
  if (!view_->superview()) root->addSubview(view_);
  root->bringSubviewToFront(view_.get());
  view_->showSearchBar();
}

void MyGroupSearch::didSelectedGroupInGroupSearchView(const std::shared_ptr<GroupInfo>& group) {
  if (view_) {
    // The keyboard is given up while the field is still in the view tree, before the group's page
    // opens.
    view_->searchField().resignFirstResponder();
    view_->removeFromSuperview();
  }
  if (group && host_.open) host_.open(group);
}

void MyGroupSearch::didDismissGroupSearchView() {
  if (!view_) return;
  view_->dismissSearchBar();
  view_->removeFromSuperview();
}
