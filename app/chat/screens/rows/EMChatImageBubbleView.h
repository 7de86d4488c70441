#pragma once

#include "app/chat/screens/rows/EMChatBaseBubbleView.h"

// A picture, its longer side 120 points, under a cover that gives it the
// bubble's outline; the width carries the tail's 6.5 points more.
class EMChatImageBubbleView : public EMChatBaseBubbleView {
 public:
  static constexpr const char* kPlaceholder = "imageDownloadFail.png";

  EMChatImageBubbleView();
  void setModel(const std::shared_ptr<MessageModel>& model) override;
  void layoutSubviews() override;
  CGSize sizeThatFits(CGSize size) const override;
  void bubbleViewPressed(CGPoint location) override;

  UIImageView& imageView() const { return *imageView_; }
  UIImageView& coverImageView() const { return *coverImageView_; }

  static CGFloat heightForBubbleWithObject(const MessageModel& model);
  // The bubble size for a picture size (0 in either side counts as 120 by 120).
  static CGSize bubbleSizeForImageSize(CGSize size);

 private:
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UIImageView> coverImageView_;
};
