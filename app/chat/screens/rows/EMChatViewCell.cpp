/*
 * Completes a message row with a bubble chosen by message type and, for own messages, a strip
 * showing the delivery state. Both are created once at construction; setMessageModel then refills
 * and sizes the bubble, and layoutSubviews places bubble and strip outwards from the avatar.
 * Delivery state is read from the model during layout, so a changed status shows at the next
 * layout pass. The static height functions let a table size a row without building it. Resend taps
 * leave as router events, while card taps in a text bubble are relayed to the delegate.
 */
#include "app/chat/screens/rows/EMChatViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/screens/rows/EMChatAudioBubbleView.h"
#include "app/chat/screens/rows/EMChatImageBubbleView.h"
#include "app/chat/screens/rows/EMChatTextBubbleView.h"
#include "app/chat/data/MessageModel.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kStripWidth = 60;
constexpr CGFloat kStripHeight = 20;
}  // namespace

// The base gets a null model because its constructor could reach only its own version of the
// setup. The call below runs this class's version, which calls the base's itself, so avatar
// placement happens once.
EMChatViewCell::EMChatViewCell(const std::shared_ptr<MessageModel>& model, const std::string& reuseIdentifier)
    : EMChatViewBaseCell(nullptr, reuseIdentifier) {
  // The base builds avatar and name; the strip and bubble follow for this model.
  if (model) setupSubviewsForMessageModel(*model);
  CALayer& head = headImageView().layer();
  head.setMasksToBounds(true);
  head.setCornerRadius(5);
  head.setBorderWidth(0.5);
  head.setBorderColor(UIColor::colorWithRed(0, 0, 0, 0.1));
}

void EMChatViewCell::setupSubviewsForMessageModel(const MessageModel& model) {
  EMChatViewBaseCell::setupSubviewsForMessageModel(model);
  // The strip's four views are created together or not at all, so a non-null activityView_ means
  // the button, spinner and label exist too. Rows built for received messages have none of them.
  if (model.isSender) {
    activityView_ = std::make_shared<UIView>(CGRectMake(0, 0, kStripWidth, kStripHeight));
    retryButton_ = std::make_shared<UIButton>(CGRectMake(8, 0, 52, 20));
    retryButton_->setImage(UIImage::imageNamed("messageSendFail.png"), UIControlStateNormal);
    retryButton_->setTitle(std::string("重发"), UIControlStateNormal);
    retryButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
    retryButton_->setTitleColor(UIColor::colorWithRed(0.4, 0.4, 0.4), UIControlStateNormal);
    retryButton_->addTarget([this](UIControl&, UIEvent*) { retryButtonPressed(); }, UIControlEventTouchUpInside);
    activityView_->addSubview(retryButton_);
    activtiy_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    activtiy_->setBackgroundColor(UIColor::clearColor());
    const CGRect button = retryButton_->frame();
    // The spinner sits on the button's centre, x = 8 + 52 / 2 = 34 and y = 10, so the two share
    // one spot and applyDeliveryState shows them in turn.
    activtiy_->setCenter({button.origin.x + button.size.width / 2, button.origin.y + button.size.height / 2});
    activityView_->addSubview(activtiy_);
    hasRead_ = std::make_shared<UILabel>(CGRectMake(0, 0, kStripWidth, kStripHeight));
    hasRead_->setTextAlignment(NSTextAlignmentRight);
    hasRead_->setFont(getDefaultFontWithSize(12));
    hasRead_->setText(kHasRead);
    activityView_->addSubview(hasRead_);
    contentView().addSubview(activityView_);
  }
  // Types without a bubble class leave this null, which is why later code checks bubbleView_
  // before using it.
  bubbleView_ = bubbleViewForMessageModel(model);
  if (auto* text = dynamic_cast<EMChatTextBubbleView*>(bubbleView_.get())) text->delegate = this;
  if (bubbleView_) contentView().addSubview(bubbleView_);
}

void EMChatViewCell::didTransmitInfoTapSourceWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) {
  if (delegate) delegate->didTransmitInfoTapSourceWithQuoteInfo(quoteInfo, attachmentType);
}

void EMChatViewCell::didTransmitInfoTapContentWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) {
  if (delegate) delegate->didTransmitInfoTapContentWithQuoteInfo(quoteInfo, attachmentType);
}

void EMChatViewCell::containControlActionWithAttachment(const Json& attachment) {
  if (delegate) delegate->containControlActionWithAttachment(attachment);
}

std::shared_ptr<EMChatBaseBubbleView> EMChatViewCell::bubbleViewForMessageModel(const MessageModel& model) {
  switch (model.type) {
    case 1: return std::make_shared<EMChatTextBubbleView>();
    case 2: return std::make_shared<EMChatImageBubbleView>();
    case 5: return std::make_shared<EMChatAudioBubbleView>();
    default: return nullptr;
  }
}

// The cases must match bubbleViewForMessageModel. The default of 40 is also the height
// layoutSubviews assumes for a row without a bubble.
CGFloat EMChatViewCell::bubbleViewHeightForMessageModel(const MessageModel& model) {
  switch (model.type) {
    case 1: return EMChatTextBubbleView::heightForBubbleWithObject(model);
    case 2: return EMChatImageBubbleView::heightForBubbleWithObject(model);
    case 5: return EMChatAudioBubbleView::heightForBubbleWithObject(model);
    default: return 40;
  }
}

// A received group bubble of 50.6 gives 50 + 17 + 21 = 88; an own bubble of 30 is raised to 40 and
// gives 61.
CGFloat EMChatViewCell::heightForMessageModel(const MessageModel& model) {
  CGFloat height = std::floor(bubbleViewHeightForMessageModel(model));
  if (model.isChatGroup && !model.isSender) height += kGroupNameHeight;
  return std::max<CGFloat>(height, 40) + 21;
}

// Calls through the base class land here and go on without a red point.
void EMChatViewCell::setMessageModel(const std::shared_ptr<MessageModel>& model) { setMessageModel(model, false); }

// The base stores the model first. The bubble must have its content before sizeToFit, and
// layoutSubviews later relies on the resulting size for the bubble's position.
void EMChatViewCell::setMessageModel(const std::shared_ptr<MessageModel>& model, bool redPoint) {
  EMChatViewBaseCell::setMessageModel(model);
  if (!model) return;
  // The delivery states change the label's text and colour but not its hidden flag, so the mark
  // stays out of sight in a group whatever the status.
  if (hasRead_ && model->isChatGroup) hasRead_->setHidden(true);
  if (!bubbleView_) return;
  if (auto* text = dynamic_cast<EMChatTextBubbleView*>(bubbleView_.get()))
    text->setModel(model, redPoint);
  else
    bubbleView_->setModel(model);
  bubbleView_->sizeToFit();
}

// Needs a non-null model and a row built with the strip; layoutSubviews checks both before
// calling.
void EMChatViewCell::applyDeliveryState() {
  const auto& model = messageModel();
  switch (model->status()) {
    case EMMessageDeliveryStateDelivering:
      activtiy_->setHidden(false);
      activtiy_->startAnimating();
      retryButton_->setHidden(true);
      setmessageReadIsNil();
      break;
    case EMMessageDeliveryStateDelivered:
      activtiy_->stopAnimating();
      retryButton_->setHidden(true);
      if (model->message && model->message->isReadAcked())
        setMessageHasRead();
      else
        setMessageUnRead();
      break;
    case EMMessageDeliveryStatePending:
    case EMMessageDeliveryStateFailure:
      activtiy_->stopAnimating();
      activtiy_->setHidden(true);
      retryButton_->setHidden(false);
      setmessageReadIsNil();
      break;
    // An unlisted status leaves the strip as the last one set it.
    default:
      break;
  }
}

// The base runs first because everything here hangs off the avatar's frame. In a 320 wide row an
// own avatar starts at 270, a 100 wide bubble at 270 - 100 - 5 = 165, and the 60 wide strip at 165
// - 60 - 5 = 100. A received bubble starts at 10 + 40 + 5 = 55, moved down 17 in a group to clear
// the name.
void EMChatViewCell::layoutSubviews() {
  EMChatViewBaseCell::layoutSubviews();
  const auto& model = messageModel();
  if (!model) return;
  const CGRect head = headImageView().frame();
  if (!model->isSender) {
    if (bubbleView_) {
      CGRect frame = bubbleView_->frame();
      frame.origin = {head.origin.x + kHeadSide + kBubbleGap,
                      head.origin.y + (model->isChatGroup ? kGroupNameHeight : 0)};
      bubbleView_->setFrame(frame);
    }
    return;
  }
  if (activityView_) applyDeliveryState();
  CGRect bubble = bubbleView_ ? bubbleView_->frame() : CGRectMake(0, 0, 0, 40);
  bubble.origin = {head.origin.x - bubble.size.width - kBubbleGap, head.origin.y};
  if (bubbleView_) bubbleView_->setFrame(bubble);
  if (activityView_) {
    const CGFloat width = hasRead_->frame().size.width;
    activityView_->setFrame(CGRectMake(bubble.origin.x - width - kBubbleGap,
                                       bubble.origin.y + (bubble.size.height - kStripHeight) / 2, width, kStripHeight));
  }
}

void EMChatViewCell::retryButtonPressed() {
  ChatRowEvent event;
  event.name = chat_events::kResendButtonTap;
  // The event's message is not set here; a handler reaches it through this cell's messageModel().
  event.resendCell = this;
  routerEventWithName(*this, event);
}

// Emptying the text leaves the label's frame alone, and layoutSubviews takes the strip's width
// from that frame.
void EMChatViewCell::setmessageReadIsNil() { hasRead_->setText(""); }

void EMChatViewCell::setMessageHasRead() {
  hasRead_->setText(kHasRead);
  hasRead_->setTextColor(UIColor::colorWithRed(0.6, 0.6, 0.6));
}

void EMChatViewCell::setMessageUnRead() {
  hasRead_->setText(kUnread);
  hasRead_->setTextColor(UIColor::colorWithRed(0, 0.6, 1));
}
