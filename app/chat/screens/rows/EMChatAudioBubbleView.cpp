/*
 * Draws a voice message as a bubble with a speaker icon, a length label and an unplayed dot, and
 * turns a tap into an audio event. setModel picks the pictures and derives change_ from the
 * length, sizeThatFits turns change_ into a width, and layoutSubviews places the parts for the
 * message's side within the bounds. A new model therefore has to be set before the bubble is
 * measured and laid out.
 */
#include "app/chat/screens/rows/EMChatAudioBubbleView.h"

#include <algorithm>

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/data/MessageModel.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kAudioIconSide = 20;
constexpr CGFloat kAudioLabelWidth = 30;
constexpr CGFloat kAudioLabelHeight = 15;
constexpr CGFloat kAudioDotSide = 10;

// Looks up the prefix followed by 0 to 3, in playing order. A picture that is not found is
// skipped, so the list can hold fewer than four frames, or none.
std::vector<std::shared_ptr<UIImage>> audioFrames(const std::string& prefix) {
  std::vector<std::shared_ptr<UIImage>> frames;
  for (int i = 0; i < 4; ++i)
    if (auto frame = UIImage::imageNamed(prefix + std::to_string(i))) frames.push_back(std::move(frame));
  return frames;
}

}  // namespace

EMChatAudioBubbleView::EMChatAudioBubbleView() {
  animationImageView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, kAudioIconSide, kAudioIconSide));
  animationImageView_->setContentMode(UIViewContentModeCenter);
  animationImageView_->setAnimationDuration(1);
  addSubview(animationImageView_);

  timeLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, kAudioLabelWidth, kAudioLabelHeight));
  timeLabel_->setBackgroundColor(UIColor::clearColor());
  timeLabel_->setFont(getDefaultFontWithSize(Device::isIphone5OrLater() ? 15 : 14));
  addSubview(timeLabel_);

  isReadView_ = std::make_shared<UIView>(CGRectMake(0, 0, kAudioDotSide, kAudioDotSide));
  isReadView_->setBackgroundColor(UIColor::colorWithRed(1, 0, 0));
  isReadView_->layer().setCornerRadius(kAudioDotSide / 2);
  addSubview(isReadView_);

  // Both sets are loaded once per bubble, so setModel only has to switch between them when the
  // bubble is given a message of the other side.
  senderFrames_ = audioFrames("chat_sender_audio_playing_00");
  receiverFrames_ = audioFrames("chat_receiver_audio_playing00");
}

void EMChatAudioBubbleView::setModel(const std::shared_ptr<MessageModel>& model) {
  EMChatBaseBubbleView::setModel(model);
  if (!model) return;
  timeLabel_->setText(std::to_string(model->time) + "'");
  // The width added to that of a one-second message: 1 s gives 0, 10 s gives 18, and 0 s gives -2.
  change_ = static_cast<float>(2 * model->time - 2);
  if (model->isSender) {
    animationImageView_->setImage(UIImage::imageNamed("chat_sender_audio_playing_full"));
    animationImageView_->setAnimationImages(senderFrames_);
    isReadView_->setHidden(true);
  } else {
    animationImageView_->setImage(UIImage::imageNamed("chat_receiver_audio_playing_full"));
    animationImageView_->setAnimationImages(receiverFrames_);
    isReadView_->setHidden(model->isPlayed);
  }
  // Decided again for each model, so a bubble that was animating stops when it is given a message
  // that is not playing.
  if (model->isPlaying)
    startAudioAnimation();
  else
    stopAudioAnimation();
}

CGSize EMChatAudioBubbleView::sizeThatFits(CGSize) const {
  // 10 s gives 18 + 80.5 = 98.5; 57 s gives 192.5, and from 58 s on (194.5) the cap of 194 holds.
  return {std::min<CGFloat>(change_ + 60.5 + 20, kMaxWidth), kHeight};
}

void EMChatAudioBubbleView::layoutSubviews() {
  EMChatBaseBubbleView::layoutSubviews();
  if (!model()) return;
  const CGSize size = bounds().size;
  CGRect icon = animationImageView_->frame();
  CGRect label = timeLabel_->frame();
  icon.origin.y = (size.height - icon.size.height) / 2;
  if (model()->isSender) {
    // Measured from the right edge, inside the tail. At one second the bubble is 80.5 wide, so the
    // icon starts at 42, just where the 30-point label that starts at 12 ends.
    icon.origin.x = size.width - kTailWidth - icon.size.width - 12;
    label.origin.x = 12;
    timeLabel_->setTextColor(UIColor::whiteColor());
    timeLabel_->setTextAlignment(NSTextAlignmentLeft);
  } else {
    animationImageView_->setImage(UIImage::imageNamed("chat_receiver_audio_playing_full"));
    icon.origin.x = 18.5;
    label.origin.x = size.width - 42;
    timeLabel_->setTextColor(UIColor::colorWithRed(0.502, 0.502, 0.502));
    timeLabel_->setTextAlignment(NSTextAlignmentRight);
    // Centres the 10-point dot on the top right corner, so half of it lies outside the bounds and
    // clipping the bubble would cut it.
    isReadView_->setFrame(CGRectMake(size.width - 5, -5, kAudioDotSide, kAudioDotSide));
  }
  label.origin.y = icon.origin.y + icon.size.height / 2 - label.size.height / 2;
  animationImageView_->setFrame(icon);
  timeLabel_->setFrame(label);
}

void EMChatAudioBubbleView::startAudioAnimation() { animationImageView_->startAnimating(); }
void EMChatAudioBubbleView::stopAudioAnimation() { animationImageView_->stopAnimating(); }

void EMChatAudioBubbleView::bubbleViewPressed(CGPoint) { sendEvent(chat_events::kAudioBubbleTap); }
