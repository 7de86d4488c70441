#pragma once

#include <vector>

#include "app/chat/view/EMChatBaseBubbleView.h"
#include "platform/core/NSDataDetector.h"
#include "platform/core/NSTextCheckingResult.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIFont.h"

class UILabel;

// The bubble of a text message: the text (emoji already restored) with its
// links blue and underlined; a tap on a link sends
// "kRouterEventTextURLTapEventName" with its address. Cards carried under
// `attachment` are measured and shown as their body text until the card views
// of the forwarding and course parts stand in this bubble.
class EMChatTextBubbleView : public EMChatBaseBubbleView {
 public:
  static constexpr CGFloat kTextInset = 12;
  static constexpr CGFloat kVerticalInset = 11;
  static constexpr CGFloat kMinWidth = 49;
  static constexpr CGFloat kMinHeight = 40;

  EMChatTextBubbleView();
  void setModel(const std::shared_ptr<MessageModel>& model) override;
  void setModel(const std::shared_ptr<MessageModel>& model, bool redPoint);
  void layoutSubviews() override;
  CGSize sizeThatFits(CGSize size) const override;
  void bubbleViewPressed(CGPoint location) override;

  // The character under a point of the bubble, NSNotFound outside the text.
  size_t characterIndexAtPoint(CGPoint point) const;
  // Restyles the links: grey where the index falls inside (strictly), else blue.
  void highlightLinksWithIndex(size_t index);
  // range start < index < range end, both strict.
  static bool isIndex(size_t index, Strings::Range range);

  UILabel& textLabel() const { return *textLabel_; }

  static CGFloat heightForBubbleWithObject(const MessageModel& model);
  static UIFontPtr textLabelFont();
  static CGFloat lineSpacing() { return 0; }
  static NSLineBreakMode textLabelLineBreakModel() { return NSLineBreakByCharWrapping; }
  // W − 150.5 (or − 140.5 on the smallest phones), W the screen width.
  static CGFloat maxTextWidth();
  // The text's size as the label lays it out within the maximum width.
  static CGSize textSizeFor(const std::string& text);

 private:
  std::shared_ptr<UILabel> textLabel_;
  NSDataDetector detector_;
  std::vector<NSTextCheckingResult> links_;
};
