/*
 * Builds a two-row table in a panel that starts below the sheet's bottom edge, and turns touches
 * into one index for the delegate. Row taps arrive through the table delegate; taps beside the
 * panel arrive through a gesture recognizer that shouldReceiveTouch keeps off the panel. Both
 * paths end in send(). Moving the panel is left to the caller, through showPanelView and
 * disimssPanelView.
 */
#include "app/shelf/screens/gridsview/ShelfMoreActionSheet.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace shelf_more_action_sheet {

struct Row {
  const char* identifier;
  const char* icon;
  const char* title;
};
// The order here is the contract: a row's position is the index the delegate receives, so swapping
// the entries would swap the two actions.
constexpr Row kRows[] = {{"vevavov", "Folivant.bundle/book_vevavov.png", ShelfMoreActionSheet::kStoreTitle},
                         {"wify", "Folivant.bundle/book_wifi_transfer.png", ShelfMoreActionSheet::kWifiTitle}};

}  // namespace shelf_more_action_sheet

ShelfMoreActionSheet::ShelfMoreActionSheet(CGRect frame) : UIView(frame) {}

// build() calls shared_from_this(), which needs an owning shared_ptr, so it runs after
// make_shared. A sheet made with the constructor alone has no panel or table.
std::shared_ptr<ShelfMoreActionSheet> ShelfMoreActionSheet::initWithFrame(CGRect frame) {
  auto sheet = std::make_shared<ShelfMoreActionSheet>(frame);
  sheet->build();
  return sheet;
}

void ShelfMoreActionSheet::build() {
  const CGSize size = bounds().size;
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  // Its top lies on the sheet's bottom edge, so the panel starts out of view: in a 480 point high
  // sheet y is 480, and showPanelView brings it to 370.
  panelView_ = std::make_shared<UIView>(CGRectMake(0, size.height, size.width, kPanelHeight));
  panelView_->setBackgroundColor(UIColor::colorWithRGB255(240, 243, 247, 1));
  panelView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(panelView_);
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, 0, size.width, kPanelHeight));
  tableView_->setBackgroundColor(UIColor::clearColor());
  tableView_->setBackgroundView(nullptr);
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  tableView_->setSeparatorColor(UIColor::colorWithRGB255(178, 178, 178, 1));
  tableView_->setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  const auto self = std::static_pointer_cast<ShelfMoreActionSheet>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  createFunctionCell();
  panelView_->addSubview(tableView_);

  // The sheet owns the recognizer and the recognizer owns this closure; a strong pointer here
  // would keep the sheet alive for ever.
  const std::weak_ptr<ShelfMoreActionSheet> weak = self;
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
    if (recognizer.state() != UIGestureRecognizerStateEnded) return;
    if (const auto sheet = weak.lock()) sheet->quiteListViews();
  });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  // Makes shouldReceiveTouch decide which touches the recognizer sees; without it a tap on a row
  // would count as a tap beside the panel too.
  tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self));
  addGestureRecognizer(tap);
}

void ShelfMoreActionSheet::createFunctionCell() {
  namespace d = shelf_more_action_sheet;
  const CGFloat width = bounds().size.width;
  for (const d::Row& row : d::kRows) {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, row.identifier);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->contentView().setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    const auto icon = UIImage::imageNamed(row.icon);
    // A missing image counts as zero size, so the title is still placed.
    const CGSize iconSize = icon ? icon->size() : CGSizeZero;
    // Centres icon, 10 point gap and 60 point title as one group. With width 320 and a 30 point
    // icon, iconX is (320 - 60 - 30 - 10) / 2 = 110 and the title runs from 150 to 210, leaving
    // 110 on both sides.
    const CGFloat iconX = (width - 60 - iconSize.width - 10) / 2;
    auto iconView = std::make_shared<UIImageView>(
        CGRectMake(iconX, (kRowHeight - iconSize.height) / 2, iconSize.width, iconSize.height));
    iconView->setImage(icon);
    cell->contentView().addSubview(iconView);
    auto label = std::make_shared<UILabel>(CGRectMake(iconX + iconSize.width + 10, (kRowHeight - 25) / 2, 60, 25));
    label->setText(row.title);
    label->setFont(getDefaultFontWithSize(14));
    label->setTextColor(UIColor::colorWithWhite(0.2, 1));
    label->setBackgroundColor(UIColor::clearColor());
    cell->contentView().addSubview(label);
    arrFunctionCells_.push_back(std::move(cell));
  }
}

int64_t ShelfMoreActionSheet::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(arrFunctionCells_.size());
}

std::shared_ptr<UITableViewCell> ShelfMoreActionSheet::cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const int64_t row = indexPath.row;
  // An unknown row gets an empty cell, so the table always receives one.
  return row >= 0 && row < static_cast<int64_t>(arrFunctionCells_.size()) ? arrFunctionCells_[static_cast<size_t>(row)]
                                                                          : std::make_shared<UITableViewCell>();
}

void ShelfMoreActionSheet::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (indexPath.row == 0 || indexPath.row == 1) send(indexPath.row);
}

bool ShelfMoreActionSheet::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Both the panel's frame and the touch point are in the sheet's coordinates, which is what makes
  // them comparable.
  return !CGRectContainsPoint(panelView_->frame(), touch.locationInView(this));
}

void ShelfMoreActionSheet::quiteListViews() { send(-1); }

// Only reports: the panel stays where it is until disimssPanelView is called, and with the
// delegate gone nothing happens.
void ShelfMoreActionSheet::send(int64_t index) {
  if (const auto delegate = delegate_.lock()) delegate->dissmissMoreActionSheetViewWithSelectedButtonIndex(index);
}

// Sets the end position at once, with no animation of its own. It measures from the current
// bounds, so it also fits a sheet resized since build().
void ShelfMoreActionSheet::showPanelView() {
  const CGSize size = bounds().size;
  panelView_->setFrame(CGRectMake(0, size.height - kPanelHeight, size.width, kPanelHeight));
}

// Returns the panel to its starting place below the edge; the dimmed sheet itself stays in its
// superview.
void ShelfMoreActionSheet::disimssPanelView() {
  const CGSize size = bounds().size;
  panelView_->setFrame(CGRectMake(0, size.height, size.width, kPanelHeight));
}
