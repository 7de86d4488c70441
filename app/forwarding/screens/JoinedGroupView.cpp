#include "app/forwarding/screens/JoinedGroupView.h"

#include "app/foundation/Device.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/Format.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr double kJoinedGroupAvatarSize = 36;
}  // namespace

double JoinedGroupView::countColumnWidth() { return Device::isIphone6OrLater() ? 45 : 37; }

double JoinedGroupView::getContainViewHeight(const TransmitDestination&) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

JoinedGroupView::JoinedGroupView(CGRect frame) : TransmitRowContentView(frame) {
  const double W = frame.size.width, H = frame.size.height, left = contentViewLeftOffset();
  const double cw = countColumnWidth();
  avatar_ = std::make_shared<GroupHeadPicView>(
      CGRectMake(left, (H - kJoinedGroupAvatarSize) / 2, kJoinedGroupAvatarSize, kJoinedGroupAvatarSize));
  avatar_->layer().setCornerRadius(kJoinedGroupAvatarSize / 2);
  avatar_->setHasMargin(false);
  avatar_->setClipsToBounds(true);
  addSubview(avatar_);
  const double titleX = left + kJoinedGroupAvatarSize + 15;
  title_ = std::make_shared<UILabel>(CGRectMake(titleX, 0, W - (left + 51) - 10 - cw - left, H));
  title_->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2));
  title_->setFont(UIFont::systemFontOfSize(17));
  title_->setTextAlignment(NSTextAlignmentLeft);
  title_->setBackgroundColor(UIColor::clearColor());
  addSubview(title_);
  count_ = std::make_shared<UILabel>(CGRectMake(W - cw - left, 0, cw, H));
  count_->setTextAlignment(NSTextAlignmentRight);
  count_->setTextColor(UIColor::colorWithRed(0.6, 0.6, 0.6));
  count_->setFont(UIFont::systemFontOfSize(Device::isIphone6OrLater() ? 12 : 10));
  count_->setBackgroundColor(UIColor::clearColor());
  addSubview(count_);
}

void JoinedGroupView::reSetContents(const TransmitDestination& destination) {
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&destination); group && *group) {
    const GroupInfo& g = **group;
    isShowFolder_ = false;
    avatar_->layer().setCornerRadius(kJoinedGroupAvatarSize / 2);
    avatar_->setHasMargin(false);
    avatar_->setClipsToBounds(true);
    if (!g.groupPicUrl.empty()) avatar_->setGroupHeadPicViewWithPicUrl(g.groupPicUrl);
    else avatar_->setGroupHeadPicViewWithPicArray(g.groupMemberPicArray, g.groupMemberCount);
    title_->setText(g.groupName);
    count_->setText(stringWithFormat("%ld", static_cast<long>(g.groupMemberCount)));
  } else {
    isShowFolder_ = true;
    avatar_->layer().setCornerRadius(0);
    avatar_->setHasMargin(true);
    avatar_->setClipsToBounds(false);
    avatar_->setBackgroundColor(UIColor::clearColor());
    avatar_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(kFolderPicture));
    const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&destination);
    title_->setText(folder && *folder ? (*folder)->groupFolderName : "");
  }
  reSetSubviewsFrame();
}

void JoinedGroupView::cleanContents() {
  avatar_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(GroupHeadPicView::kGroupDefaultHeadPic));
  title_->setText("");
  count_->setText("");
}

void JoinedGroupView::reSetSubviewsFrame() {
  const double W = bounds().size.width, H = bounds().size.height, left = contentViewLeftOffset();
  avatar_->setFrame(CGRectMake(left, (H - kJoinedGroupAvatarSize) / 2, kJoinedGroupAvatarSize, kJoinedGroupAvatarSize));
  const CGSize measured = sizeWithFont(count_->text(), count_->font(), CGSizeMake(10000, 20));
  const double d = measured.width;
  const CGRect titleFrame = title_->frame();
  if (d > kWideCountWidth) {
    title_->setFrame(CGRectMake(titleFrame.origin.x, 0, W - (left + 51) - 10 - d - left, H));
    count_->setFrame(CGRectMake(W - d - left, 0, d, H));
  } else {
    const double cw = countColumnWidth();
    title_->setFrame(CGRectMake(titleFrame.origin.x, 0, W - (left + 51) - 10 - cw - left, H));
    count_->setFrame(CGRectMake(W - 20, 0, cw, H));
  }
}
