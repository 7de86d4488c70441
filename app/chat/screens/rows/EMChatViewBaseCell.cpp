/*
 * Builds, refills and places the parts of a chat row that own and received messages share: the
 * avatar and the name beside it. The constructor creates both views, setMessageModel fills them on
 * reuse, and layoutSubviews places them from the stored model and the current width. Picture
 * addresses and the name are public fields read inside setMessageModel, so a caller fills them
 * first. An avatar tap leaves as a router event carrying the stored model.
 */
#include "app/chat/screens/rows/EMChatViewBaseCell.h"

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/screens/rows/EMChatBaseBubbleView.h"
#include "app/chat/data/MessageModel.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

EMChatViewBaseCell::EMChatViewBaseCell(const std::shared_ptr<MessageModel>& model, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  headImageView_ = std::make_shared<UIImageView>();
  headImageView_->setBackgroundColor(UIColor::clearColor());
  // UIKit image views ignore touches by default, so the tap recogniser needs this.
  headImageView_->setUserInteractionEnabled(true);
  headImageView_->addGestureRecognizer(
      std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { headImagePressed(); }));
  contentView().addSubview(headImageView_);

  nameLabel_ = std::make_shared<UILabel>();
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  nameLabel_->setTextColor(UIColor::grayColor());
  nameLabel_->setTextAlignment(NSTextAlignmentLeft);
  nameLabel_->setFont(getDefaultFontWithSize(12));
  contentView().addSubview(nameLabel_);
  // A virtual call in a constructor stops at this class, so a subclass's override of the setup
  // doesn't run from here.
  if (model) setupSubviewsForMessageModel(*model);
}

void EMChatViewBaseCell::setupSubviewsForMessageModel(const MessageModel& model) {
  const CGFloat x = model.isSender ? bounds().size.width - kHeadSide - kHeadMargin : kHeadMargin;
  headImageView_->setFrame(CGRectMake(x, 0, kHeadSide, kHeadSide));
}

void EMChatViewBaseCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  CGRect head = headImageView_->frame();
  const bool own = messageModel_ && messageModel_->isSender;
  head.origin.x = own ? bounds().size.width - head.size.width - kHeadMargin : kHeadMargin;
  headImageView_->setFrame(head);
  nameLabel_->setFrame(CGRectMake(head.origin.x + head.size.width + 12, head.origin.y, 180, 12));
}

// A 40 point side at scale 2 asks for 80 by 80 pixels. The address is used unchanged when no sized
// one comes back.
std::string EMChatViewBaseCell::avatarAddressForDisplay(const std::string& address, CGFloat screenScale) {
  const int pixels = static_cast<int>(kHeadSide * screenScale);
  return BaseAppConfigInfo::constructQMHeadPicUrl(address, pixels, pixels).value_or(address);
}

void EMChatViewBaseCell::setMessageModel(const std::shared_ptr<MessageModel>& model) {
  messageModel_ = model;
  if (!model) return;
  nameLabel_->setText(receive_name);
  nameLabel_->setHidden(model->isSender);
  const std::string& address = model->isSender ? sender_picUrl : receive_picUrl;
  const auto placeholder = UIImage::imageNamed("user_center_user_photo.png");
  // A reused row may still be loading the previous avatar; without the cancel that picture could
  // arrive late and replace the placeholder.
  if (address.empty()) {
    cancelImageLoad(*headImageView_);
    headImageView_->setImage(placeholder);
  } else {
    setImageWithURL(*headImageView_, avatarAddressForDisplay(address, UIScreen::mainScreen().scale()), placeholder);
  }
}

void EMChatViewBaseCell::headImagePressed() {
  ChatRowEvent event;
  event.name = chat_events::kChatHeadImageTap;
  event.message = messageModel_;
  routerEventWithName(*headImageView_, event);
}

// Type 2 from the user gives "MessageCellSenderImage". Side and kind both belong in the
// identifier, because a reused row keeps the strip and bubble chosen at construction.
std::string EMChatViewBaseCell::cellIdentifierForMessageModel(const MessageModel& model) {
  std::string identifier = std::string("MessageCell") + (model.isSender ? "Sender" : "Receiver");
  switch (model.type) {
    case 1: return identifier + "Text";
    case 2: return identifier + "Image";
    case 3: return identifier + "Video";
    case 4: return identifier + "Location";
    case 5: return identifier + "Audio";
    default: return identifier;
  }
}
