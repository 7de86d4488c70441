#include "app/forwarding/screens/JoinedChatView.h"

#include "app/chat/screens/GroupChatHeadPicView.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/foundation/Device.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

double JoinedChatView::avatarSize() { return Device::isIphone6OrLater() ? 52 : 45; }

double JoinedChatView::getContainViewHeight(const TransmitDestination&) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

JoinedChatView::JoinedChatView(CGRect frame) : TransmitRowContentView(frame) {
  avatar_ = std::make_shared<GroupChatHeadPicView>(CGRectMake(0, 0, avatarSize(), avatarSize()));
  addSubview(avatar_);
  title_ = makeLabel();
  subTitle_ = makeLabel();
  reSetSubviewsFrame();
}

std::shared_ptr<UILabel> JoinedChatView::makeLabel() {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(UIFont::systemFontOfSize(17));
  label->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2));
  label->setTextAlignment(NSTextAlignmentLeft);
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(label);
  return label;
}

void JoinedChatView::reSetContents(const TransmitDestination& destination) {
  const auto* chat = std::get_if<std::shared_ptr<TransmitChatInfo>>(&destination);
  if (!chat || !*chat) return;
  const TransmitChatInfo& info = **chat;
  avatar_->setGroupHeadPicViewWithPicArray(info.avatar, info.memberCount);
  title_->setText(info.chatSubject);
  const bool group = info.chatType == TransmitChatInfo::kGroupChat && info.avatar.size() >= 2;
  subTitle_->setText(group ? kGroupChatMark : "");
}

void JoinedChatView::cleanContents() {
  avatar_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(GroupChatHeadPicView::kGroupPlaceholder));
  title_->setText("");
  subTitle_->setText("");
}

void JoinedChatView::reSetSubviewsFrame() {
  const double W = bounds().size.width, H = bounds().size.height, L = contentViewLeftOffset(), S = avatarSize();
  avatar_->setFrame(CGRectMake(L, (H - S) / 2, S, S));
  title_->setFrame(CGRectMake(L + S + 15, 0, W - (L + S + 15) - 50, H));
  subTitle_->setFrame(CGRectMake(W - 50, 0, 50, H));
}
