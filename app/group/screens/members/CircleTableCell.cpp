/*
 * Builds and lays out a table row that shows either a group or a category, with an optional titled
 * strip above it. The constructor creates the views once; the content setters then fill them and
 * request layout, and layoutSubviews computes the frames from viewStyle_, showsHeader_ and the
 * join button's hidden state. Those three must therefore be settled before layout runs. A tap on
 * the join button only passes the row's index to the delegate.
 */
#include "app/group/screens/members/CircleTableCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/GroupAuthority.h"
#include "app/group/data/records/GroupCategoryInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Either authority record may be absent, and a row without one gets no join button.
bool circleRowMayJoin(const GroupInfo& group) {
  return group.userAuth && group.userAuth->groupAuth && group.userAuth->groupAuth->join == 1;
}

}  // namespace

CircleTableCell::CircleTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setBackgroundColor(UIColor::clearColor());
  const bool wide = Device::isIphone6OrLater();
  header_ = std::make_shared<UIView>(CGRectMake(0, 0, 320, kHeaderHeight));
  header_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  header_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto title = std::make_shared<UILabel>(CGRectMake(wide ? 15 : 10, 0, 200, kHeaderHeight));
  title->setText(kHeaderTitle);
  title->setFont(getDefaultFontWithSize(16));
  title->setTextColor(UIColor::colorWithWhite(0.4));
  header_->addSubview(title);
  // One physical pixel at the strip's bottom edge: at scale 2 it is 0.5 high and starts at 29.5.
  // layoutSubviews never sets this frame, so the autoresizing mask alone keeps the line full
  // width.
  auto line = std::make_shared<UIView>(CGRectMake(0, kHeaderHeight - 1 / UIScreen::mainScreen().scale(), 320,
                                                  1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(UIColor::colorWithWhite(0.85));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  header_->addSubview(line);
  header_->setHidden(true);
  contentView().addSubview(header_);

  content_ = std::make_shared<UIView>(contentView().bounds());
  content_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  contentView().addSubview(content_);
  avatar_ = std::make_shared<GroupHeadPicView>(CGRectMake(0, 0, wide ? 52 : 45, wide ? 52 : 45));
  avatar_->setHasMargin(false);
  avatar_->layer().setCornerRadius(wide ? 26 : 22);
  avatar_->setClipsToBounds(true);
  content_->addSubview(avatar_);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(17));
  name_->setTextColor(UIColor::colorWithWhite(0.2));
  content_->addSubview(name_);
  info_ = std::make_shared<UILabel>(CGRectZero);
  info_->setFont(getDefaultFontWithSize(wide ? 15 : 14));
  info_->setTextColor(UIColor::colorWithWhite(0.6));
  content_->addSubview(info_);
  join_ = UIButton::buttonWithType(UIButtonTypeCustom);
  join_->setImage(UIImage::imageNamed(kJoinImage), UIControlStateNormal);
  join_->setHidden(true);
  join_->addTarget([this](UIControl&, UIEvent*) { joinTapped(); }, UIControlEventTouchUpInside, this);
  content_->addSubview(join_);
}

std::string CircleTableCell::infoText(const GroupInfo& group) {
  // With creator "A", 12 members and 3 topics this gives "A，12人 3话题"; with an empty name, "12人
  // 3话题".
  if (!group.createrName.empty())
    return stringWithFormat(kInfoWithCreatorFormat, group.createrName, group.groupMemberCount, group.groupTopicCount);
  return stringWithFormat(kInfoFormat, group.groupMemberCount, group.groupTopicCount);
}

void CircleTableCell::setContent(const GroupInfo& group, bool needShowCellHeader) {
  // The flag drives the layout and the hidden state drives the drawing, so both change together.
  // The one-argument overload leaves the strip as it was.
  showsHeader_ = needShowCellHeader;
  header_->setHidden(!needShowCellHeader);
  setNeedsLayout();
  setContent(group);
}

void CircleTableCell::setContent(const GroupInfo& group) {
  // A reused row still holds its previous content, so everything optional is hidden first and
  // shown again only where it applies.
  name_->setHidden(true);
  info_->setHidden(true);
  join_->setHidden(true);
  if (!group.groupPicUrl.empty()) {
    avatar_->setGroupHeadPicViewWithPicUrl(group.groupPicUrl);
  } else {
    avatar_->setGroupHeadPicViewWithPicArray(group.groupMemberPicArray, group.groupMemberCount);
  }
  name_->setText(group.groupName);
  name_->setHidden(false);
  // This reads the style without setting it: a row that has shown a category stays at 1 until
  // setViewStyle(0), and until then a group gets only its name and the arrow.
  if (viewStyle_ != 0) {
    setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    setNeedsLayout();
    return;
  }
  setAccessoryType(UITableViewCellAccessoryNone);
  info_->setText(infoText(group));
  info_->setHidden(false);
  // A joined group keeps the button, disabled and with the other image. Both are set each time
  // because the row may last have shown a group in the opposite state.
  if (circleRowMayJoin(group)) {
    join_->setHidden(false);
    join_->setImage(UIImage::imageNamed(group.hasJoin ? kJoinedImage : kJoinImage), UIControlStateNormal);
    join_->setEnabled(!group.hasJoin);
  }
  setNeedsLayout();
}

void CircleTableCell::setContentWithGroupCategoryInfo(const GroupCategoryInfo& category) {
  viewStyle_ = 1;
  name_->setHidden(true);
  info_->setHidden(true);
  join_->setHidden(true);
  if (!category.categoryPicUrl.empty()) {
    avatar_->setGroupHeadPicViewWithPicUrl(category.categoryPicUrl);
  } else {
    avatar_->setImageWithUrlArray(category.categoryPicArray, kCategoryPlaceholder);
  }
  name_->setText(category.categoryName);
  name_->setHidden(false);
  setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  setNeedsLayout();
}

void CircleTableCell::joinTapped() {
  // The index is read at tap time, so the owner must update it whenever the row moves to another
  // position. If the delegate is gone, the tap does nothing.
  if (auto delegate = delegate_.lock()) delegate->didJoinCircleSelected(index_);
}

// Only the strip is reset; index, style, texts and pictures stay until they are set again.
void CircleTableCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  showsHeader_ = false;
  header_->setHidden(true);
}

void CircleTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const bool wide = Device::isIphone6OrLater();
  const CGRect whole = contentView().bounds();
  // The strip takes its height from the content: a 90-point row leaves 60 points starting at 30,
  // and everything below is positioned within those.
  const CGFloat top = showsHeader_ ? kHeaderHeight : 0;
  header_->setFrame(CGRectMake(0, 0, whole.size.width, kHeaderHeight));
  content_->setFrame(CGRectMake(0, top, whole.size.width, whole.size.height - top));
  const CGSize size = content_->bounds().size;
  const CGFloat side = wide ? 52 : 45;
  avatar_->setFrame(CGRectMake(wide ? 15 : 10, (size.height - side) / 2, side, side));
  const CGFloat left = wide ? 82 : 65, margin = wide ? 15 : 10;
  if (viewStyle_ != 0) {
    const CGFloat height = name_->font()->lineHeight();
    name_->setFrame(CGRectMake(left, (size.height - height) / 2, size.width - left - (wide ? 30 : 20), height));
    return;
  }
  join_->setFrame(CGRectMake(size.width - 60, 2.5, 60, size.height - 5));
  // A visible button narrows both labels. In the narrow layout at width 320 they get 320 - 65 - 10
  // = 245 without it and 205 with it.
  const CGFloat right = join_->isHidden() ? margin : 40 + margin;
  const CGFloat nameHeight = name_->font()->lineHeight(), infoHeight = info_->font()->lineHeight();
  name_->setFrame(CGRectMake(left, wide ? 17 : 11, size.width - left - right, nameHeight));
  // Measured from the bottom while the name is measured from the top, so extra row height widens
  // the gap between them.
  info_->setFrame(
      CGRectMake(left, size.height - (wide ? 19 : 13) - infoHeight, size.width - left - right, infoHeight));
}
