#pragma once

#include <vector>

#include "app/chat/screens/rows/ChatCourseView.h"
#include "app/chat/screens/rows/EMChatBaseBubbleView.h"
#include "platform/core/NSDataDetector.h"
#include "platform/core/NSTextCheckingResult.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIFont.h"

class TransmitInfoView;
class TransmitInfoViewDelegate;
class UILabel;

// Card actions of a text bubble, passed on by the message cell to the screen.
class EMChatTextBubbleViewDelegate {
 public:
  virtual ~EMChatTextBubbleViewDelegate() = default;
  virtual void didTransmitInfoTapSourceWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) = 0;
  virtual void didTransmitInfoTapContentWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) = 0;
  virtual void containControlActionWithAttachment(const Json& attachment) = 0;
};

// The bubble of a text message: the text (emoji already restored) with its
// links blue and underlined, where a tap on a link sends
// "kRouterEventTextURLTapEventName" with its address; or a card of the
// `attachment`: the course card for `att_chat_course`, else the forwarded-content
// card for the other forwarded items. Card taps go to the delegate; a bubble tap
// the card did not take sends "kRouteEventTransmitTap". A card whose height comes
// out as 0 shows and measures as the body text.
class EMChatTextBubbleView : public EMChatBaseBubbleView, public ChatCourseViewDelegate {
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

  void containControlActionWithAttachment(const Json& attachment) override;
  // From the forwarded-content card: passed on to the delegate.
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType);
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType);

  UILabel& textLabel() const { return *textLabel_; }
  TransmitInfoView& transmitView() const { return *transmitView_; }
  ChatCourseView& chatCourseView() const { return *chatCourseView_; }
  EMChatTextBubbleViewDelegate* delegate = nullptr;

  static CGFloat heightForBubbleWithObject(const MessageModel& model);
  static UIFontPtr textLabelFont();
  static CGFloat lineSpacing() { return 0; }
  static NSLineBreakMode textLabelLineBreakModel() { return NSLineBreakByCharWrapping; }
  // W − 150.5 (or − 140.5 on the smallest phones), W the screen width.
  static CGFloat maxTextWidth();
  // The text's size as the label lays it out within the maximum width.
  static CGSize textSizeFor(const std::string& text);
  // W − 126.5 (or − 116.5): the width of a card in the bubble, beside the tail.
  static CGFloat cardWidth();
  // The course card's height for the model; 0 when it shows no course card.
  static CGFloat courseCardHeight(const MessageModel& model);
  // The forwarded-content card's height for the model; 0 when it shows none
  // (no forwarded item, a course item, or a code that does not fit its payload).
  static CGFloat forwardedCardHeight(const MessageModel& model);
  // The height of whichever card the model shows; 0 for a text.
  static CGFloat cardHeight(const MessageModel& model);

 protected:
  bool bubbleTapReceivesTouchOn(const UIView* view) const override;

 private:
  std::shared_ptr<UILabel> textLabel_;
  std::shared_ptr<TransmitInfoView> transmitView_;
  // Hears the forwarded card (which holds its owner weakly) for this bubble.
  std::shared_ptr<TransmitInfoViewDelegate> transmitRelay_;
  std::shared_ptr<ChatCourseView> chatCourseView_;
  NSDataDetector detector_;
  std::vector<NSTextCheckingResult> links_;
};
