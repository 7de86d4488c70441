/*
 * Builds a table row's two sets of views once, a scrolling grid and a single destination line, and
 * switches between them by hiding. setCellContent blanks the cell, shows what the row's
 * subTitleType calls for and requests a layout; layoutSubviews then reads container_'s hidden flag
 * to pick the line or the grid arrangement. A grid tap goes from a control's tag to an index into
 * the row's items, and on to the delegate.
 */
#include "app/forwarding/screens/rows/TransmitCenterTableViewCell.h"

#include "app/forwarding/data/TransCenterCellInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

// Picks one of two sizes by device: larger(17, 12) gives 17 on an iPhone 6 or later and 12
// otherwise.
double larger(double large, double old) { return Device::isIphone6OrLater() ? large : old; }

constexpr double kPictureSide = 40;
constexpr double kKindWidth = 65;
constexpr double kArrowSide = 14;
constexpr int64_t kGroupTag = 3;
constexpr int64_t kNotebookTag = 2;

double iconSide() { return larger(62, 57); }
double gridMargin() { return larger(17, 12); }
double labelGap() { return larger(11, 9); }

}  // namespace

// The views are built after make_shared because createGridViews takes a weak reference to the cell
// itself, and no shared_ptr owns the cell while its constructor runs. The grid goes in first, so
// the line's container and the hairlines lie above it.
std::shared_ptr<TransmitCenterTableViewCell> TransmitCenterTableViewCell::create() {
  auto cell = std::make_shared<TransmitCenterTableViewCell>();
  cell->createGridViews();
  cell->createDefaultView();
  return cell;
}

TransmitCenterTableViewCell::TransmitCenterTableViewCell()
    : UITableViewCell(UITableViewCellStyleDefault, kReuseIdentifier) {}

void TransmitCenterTableViewCell::createGridViews() {
  grid_ = std::make_shared<UIScrollView>(contentView().bounds());
  grid_->setShowsHorizontalScrollIndicator(false);
  grid_->setShowsVerticalScrollIndicator(false);
  grid_->setHidden(true);
  contentView().addSubview(grid_);
  // The cell owns the grid, the grid its controls, and the controls their handlers. A strong
  // capture would close that ring and keep the cell alive for good.
  std::weak_ptr<UIView> weak = sharedView();
  for (int i = 0; i < kGridItems; ++i) {
    auto control = std::make_shared<UIControl>(CGRectZero);
    control->setTag(kItemTag + i);
    control->addTarget(
        [weak](UIControl& sender, UIEvent*) {
          if (auto self = std::dynamic_pointer_cast<TransmitCenterTableViewCell>(weak.lock()))
            self->didSelectedControlViewInCell(sender);
        },
        UIControlEventTouchUpInside);
    auto icon = std::make_shared<UIImageView>(CGRectMake(0, 0, iconSide(), iconSide()));
    icon->setTag(kIconTag + i);
    icon->layer().setCornerRadius(5);
    icon->setClipsToBounds(true);
    icon->setBackgroundColor(UIColor::colorWithRGB255(247, 245, 243));
    icon->setContentMode(UIViewContentModeCenter);
    // A placeholder until setListContent puts in the item's own image.
    icon->setImage(UIImage::imageNamed("group_category_default.png"));
    // Icon and label take no touches, so a tap on either lands on the control around them, which
    // holds the handler.
    icon->setUserInteractionEnabled(false);
    control->addSubview(icon);
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setTag(kLabelTag + i);
    label->setFont(getDefaultFontWithSize(larger(13, 12)));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(UIColor::colorWithRGB255(58, 58, 57));
    label->setNumberOfLines(1);
    label->setUserInteractionEnabled(false);
    control->addSubview(label);
    grid_->addSubview(control);
    items_[static_cast<size_t>(i)] = control;
    icons_[static_cast<size_t>(i)] = icon;
    itemLabels_[static_cast<size_t>(i)] = label;
  }
}

void TransmitCenterTableViewCell::createDefaultView() {
  container_ = std::make_shared<UIView>(contentView().bounds());
  // The container lies above the grid; with interaction off it doesn't catch touches meant for
  // what is beneath.
  container_->setUserInteractionEnabled(false);
  contentView().addSubview(container_);

  picture_ = std::make_shared<GroupHeadPicView>(CGRectMake(larger(17, 12), 0, kPictureSide, kPictureSide));
  picture_->layer().setCornerRadius(4);
  picture_->setClipsToBounds(true);
  picture_->setHasMargin(false);
  container_->addSubview(picture_);

  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(getDefaultFontWithSize(larger(16, 15)));
  titleLabel_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  titleLabel_->setTextAlignment(NSTextAlignmentLeft);
  titleLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  container_->addSubview(titleLabel_);

  kindLabel_ = std::make_shared<UILabel>(CGRectZero);
  kindLabel_->setFont(getDefaultFontWithSize(larger(13, 12)));
  kindLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  kindLabel_->setTextAlignment(NSTextAlignmentRight);
  container_->addSubview(kindLabel_);

  arrow_ = std::make_shared<UIImageView>(CGRectMake(0, 0, kArrowSide, kArrowSide));
  arrow_->setImage(UIImage::imageNamed("global_table_accessory.png"));
  container_->addSubview(arrow_);

  // The hairlines hang on the content view rather than on container_, because a grid row hides the
  // container and would hide them with it.
  for (auto* line : {&topLine_, &bottomLine_}) {
    *line = std::make_shared<UIView>(CGRectZero);
    (*line)->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    (*line)->setHidden(true);
    contentView().addSubview(*line);
  }
}

// Gives setCellContent a blank start, so that nothing from a reused cell's previous row shows
// through. The hairlines aren't touched here; setCellContent sets both from a non-null row.
void TransmitCenterTableViewCell::hiddenAllViews() {
  container_->setHidden(true);
  picture_->setHidden(true);
  titleLabel_->setHidden(true);
  kindLabel_->setHidden(true);
  arrow_->setHidden(true);
  grid_->setHidden(true);
  for (int i = 0; i < kGridItems; ++i) items_[static_cast<size_t>(i)]->setHidden(true);
}

void TransmitCenterTableViewCell::setCellContent(std::shared_ptr<TransCenterCellInfo> info) {
  hiddenAllViews();
  cellInfo_ = std::move(info);
  // A null row ends here, with the cell blank and cellInfo_ empty; the layout and tap code check
  // for that.
  if (!cellInfo_) return;
  const auto& row = *cellInfo_;
  switch (row.subTitleType) {
    case TransCenterCellInfo::kTitleOnly:
      container_->setHidden(false);
      titleLabel_->setHidden(false);
      titleLabel_->setText(row.title);
      break;
    case TransCenterCellInfo::kPictureList:
    case TransCenterCellInfo::kLocalIcon: {
      container_->setHidden(false);
      picture_->setHidden(false);
      // 20 is half of kPictureSide, so a group's picture becomes a circle; other rows bring their
      // own radius.
      picture_->layer().setCornerRadius(row.tag == kGroupTag ? 20 : row.imageCornerRadius);
      const bool list = row.subTitleType == TransCenterCellInfo::kPictureList;
      // The second argument is the stock head picture for a picture list, and the row's own
      // imageName for a local icon.
      picture_->setImageWithUrlArray(row.images, list ? GroupHeadPicView::kUserDefaultHeadPic : row.imageName);
      picture_->setBackgroundColor(row.tag == kNotebookTag ? UIColor::clearColor()
                                                            : UIColor::colorWithRGB255(221, 222, 224));
      titleLabel_->setHidden(false);
      titleLabel_->setText(row.title);
      kindLabel_->setHidden(false);
      kindLabel_->setText(row.subTitle);
      break;
    }
    // container_ stays hidden in this case, and that is what later sends layoutSubviews to
    // layoutGrid.
    case TransCenterCellInfo::kGrid:
      setListContent(row.items);
      break;
    default:
      break;
  }
  topLine_->setHidden(row.topLineHidden);
  bottomLine_->setHidden(row.bottomLineHidden);
  setNeedsLayout();
}

// Fills the slots from the left and ignores items past the fifth. It doesn't hide slots left from
// an earlier call, so hiddenAllViews has to run first, as it does in setCellContent. Entries must
// be non-null, since they are dereferenced unchecked.
void TransmitCenterTableViewCell::setListContent(const std::vector<std::shared_ptr<TransCenterCellInfo>>& items) {
  grid_->setHidden(false);
  for (size_t i = 0; i < items.size() && i < items_.size(); ++i) {
    const auto& item = *items[i];
    items_[i]->setHidden(false);
    items_[i]->setEnabled(item.enabled);
    icons_[i]->setHidden(false);
    // For a grid item subTitle carries the image name, not text to show.
    icons_[i]->setImage(UIImage::imageNamed(item.subTitle));
    itemLabels_[i]->setHidden(false);
    itemLabels_[i]->setText(item.title);
    itemLabels_[i]->setEnabled(item.enabled);
  }
  setNeedsLayout();
}

void TransmitCenterTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  if (container_->isHidden()) layoutGrid();
  else layoutLine();
  // Without any picture the title moves left into the picture's place and takes the kind label's y
  // and size. On a large phone its x goes from 72 to 17 and its width becomes 65. This must follow
  // layoutLine, which sets the frames read here, and the picture's x must be read before its frame
  // is zeroed.
  if (cellInfo_ && cellInfo_->imageName.empty() && cellInfo_->images.empty()) {
    const CGRect kind = kindLabel_->frame();
    titleLabel_->setFrame(CGRectMake(picture_->frame().origin.x, kind.origin.y, kind.size.width, kind.size.height));
    picture_->setFrame(CGRectZero);
  }
}

void TransmitCenterTableViewCell::layoutLine() {
  const CGRect bounds = contentView().bounds();
  const double W = bounds.size.width;
  const double H = bounds.size.height;
  container_->setFrame(bounds);
  picture_->setFrame(CGRectMake(larger(17, 12), (H - kPictureSide) / 2, kPictureSide, kPictureSide));
  const double titleX = larger(72, 64);
  const double titleLine = titleLabel_->font()->lineHeight();
  // The title gets what the fixed columns leave, less a gap of 5. On a large phone with W = 375
  // that is 375 - 14 - 65 - 72 - 5 = 219, so it ends at 291 and the kind label starts at 296.
  titleLabel_->setFrame(
      CGRectMake(titleX, (H - titleLine) / 2, W - kArrowSide - kKindWidth - titleX - 5, titleLine));
  const double kindLine = kindLabel_->font()->lineHeight();
  kindLabel_->setFrame(CGRectMake(W - kArrowSide - kKindWidth, (H - kindLine) / 2, kKindWidth, kindLine));
  arrow_->setFrame(CGRectMake(W - kArrowSide, (H - kArrowSide) / 2, kArrowSide, kArrowSide));
  // One device pixel in points: 0.5 at scale 2.
  const double pixel = 1 / UIScreen::mainScreen().scale();
  topLine_->setFrame(CGRectMake(0, 0, W, pixel));
  bottomLine_->setFrame(CGRectMake(0, H - pixel, W, pixel));
}

void TransmitCenterTableViewCell::layoutGrid() {
  const CGRect bounds = contentView().bounds();
  const double W = bounds.size.width;
  const double H = bounds.size.height;
  const double side = iconSide();
  const double margin = gridMargin();
  grid_->setFrame(bounds);
  for (size_t i = 0; i < items_.size(); ++i) {
    const double lineHeight = itemLabels_[i]->font()->lineHeight();
    // Slots repeat every side + margin: with 62 and 17 they start at 17, 96, 175, 254 and 333. All
    // five are placed, including hidden ones.
    items_[i]->setFrame(CGRectMake(margin + (side + margin) * static_cast<double>(i), larger(20, 15), side,
                                   side + labelGap() + lineHeight));
    icons_[i]->setFrame(CGRectMake(0, 0, side, side));
    itemLabels_[i]->setFrame(CGRectMake(0, side + labelGap(), side, lineHeight));
  }
  // Capped at the slot count, so that items which were dropped don't add empty scrolling space.
  const double n = cellInfo_ ? static_cast<double>(std::min(cellInfo_->items.size(), items_.size())) : 0;
  // Five large items need 17 * 6 + 62 * 5 + 1 = 413, wider than a 375 row, so the grid scrolls
  // sideways. A height below the frame's leaves nothing to scroll vertically.
  grid_->setContentSize(CGSizeMake(margin * (n + 1) + side * n + 1, H - 1));
  const double pixel = 1 / UIScreen::mainScreen().scale();
  // The margins inset a hairline at both ends: a margin of 10 in a 375 wide row leaves a line of
  // 355.
  const double top = cellInfo_ ? cellInfo_->topLineMarginX : 0;
  const double bottom = cellInfo_ ? cellInfo_->bottomLineMarginX : 10;
  topLine_->setFrame(CGRectMake(top, 0, W - 2 * top, pixel));
  bottomLine_->setFrame(CGRectMake(bottom, H - pixel, W - 2 * bottom, pixel));
}

// Clears the texts alone; visibility and the other content are reset by the next setCellContent.
void TransmitCenterTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  titleLabel_->setText("");
  kindLabel_->setText("");
}

void TransmitCenterTableViewCell::didSelectedControlViewInCell(const UIControl& control) {
  // Undoes the numbering from createGridViews: tag kItemTag + 2 gives index 2.
  const int64_t index = control.tag() - kItemTag;
  auto delegate = delegate_.lock();
  // A tap is dropped when the owner is gone, the row was cleared, or the slot has no item in the
  // current row.
  if (!delegate || !cellInfo_ || index < 0 || static_cast<size_t>(index) >= cellInfo_->items.size()) return;
  delegate->didSelectSubItemInTransmitCenterTableCell(index, indexPath_, cellInfo_->items[static_cast<size_t>(index)]->tag);
}
