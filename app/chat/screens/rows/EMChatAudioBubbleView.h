#pragma once

#include <vector>

#include "app/chat/screens/rows/EMChatBaseBubbleView.h"

class UILabel;
class UIImage;

// A voice message: the speaker icon (animated while playing), the length in
// seconds and, on received messages not yet played, a red dot on the corner.
// Two points wider per second, from 78.5 up to 194.
class EMChatAudioBubbleView : public EMChatBaseBubbleView {
 public:
  static constexpr CGFloat kMaxWidth = 194;
  static constexpr CGFloat kHeight = 44;

  EMChatAudioBubbleView();
  void setModel(const std::shared_ptr<MessageModel>& model) override;
  void layoutSubviews() override;
  CGSize sizeThatFits(CGSize size) const override;
  void bubbleViewPressed(CGPoint location) override;

  void startAudioAnimation();
  void stopAudioAnimation();

  UIImageView& animationImageView() const { return *animationImageView_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UIView& isReadView() const { return *isReadView_; }
  float change() const { return change_; }

  static CGFloat heightForBubbleWithObject(const MessageModel&) { return kHeight; }

 private:
  std::shared_ptr<UIImageView> animationImageView_;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UIView> isReadView_;
  std::vector<std::shared_ptr<UIImage>> senderFrames_;
  std::vector<std::shared_ptr<UIImage>> receiverFrames_;
  float change_ = 0;
};
