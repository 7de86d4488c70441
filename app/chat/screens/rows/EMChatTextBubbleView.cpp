/*
 * Shows a message either as text with tappable links or as one of two attachment cards, and
 * measures it for the row. cardHeight makes the choice everywhere: setModel, sizeThatFits,
 * heightForBubbleWithObject and bubbleViewPressed treat a nonzero height as a card and 0 as text.
 * For text, measuring and hit testing share the same string style and layout options, so a tapped
 * point maps to the character drawn there. Links found in setModel are kept in links_ for styling
 * and for taps.
 */
#include "app/chat/screens/rows/EMChatTextBubbleView.h"

#include <algorithm>
#include <cmath>

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/data/MessageModel.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Margin, avatar and gap on the avatar side, and the bubble's tail.
constexpr CGFloat kTextRowReserve = 10 + 40 + 5 + 6.5;

CGFloat textBubbleRightReserve() { return Device::isIphone5OrLater() ? 65 : 55; }

// Used for both the displayed and the measured text; a style set in only one place would make the
// measured size differ from what the label draws.
NSAttributedString textBubbleString(const std::string& text) {
  NSParagraphStyle style;
  style.lineSpacing = EMChatTextBubbleView::lineSpacing();
  return NSAttributedString(text, {{NSParagraphStyleAttributeName, style}});
}

// Font and line break mode match the label's own settings; change them together, or lines would
// break differently in measuring and in tap lookup.
TextLayout::Options textBubbleLayoutOptions(CGFloat width) {
  TextLayout::Options options;
  options.width = width;
  options.font = EMChatTextBubbleView::textLabelFont();
  options.lineBreakMode = EMChatTextBubbleView::textLabelLineBreakModel();
  return options;
}

// The forwarded card's owner on behalf of a bubble, which outlives it.
class TextBubbleTransmitRelay : public TransmitInfoViewDelegate {
 public:
  // Holds a plain reference, so the card must not call the relay once the bubble is gone.
  explicit TextBubbleTransmitRelay(EMChatTextBubbleView& bubble) : bubble_(bubble) {}
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override {
    bubble_.didTransmitInfoTapContentWithQuoteInfo(quote, type);
  }
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override {
    bubble_.didTransmitInfoTapSourceWithQuoteInfo(quote, type);
  }

 private:
  EMChatTextBubbleView& bubble_;
};

}  // namespace

EMChatTextBubbleView::EMChatTextBubbleView() : detector_(NSTextCheckingResult::kLink) {
  textLabel_ = std::make_shared<UILabel>();
  textLabel_->setNumberOfLines(0);
  textLabel_->setLineBreakMode(textLabelLineBreakModel());
  textLabel_->setFont(textLabelFont());
  textLabel_->setBackgroundColor(UIColor::clearColor());
  // The label takes no touches itself; link taps are worked out from the point by the bubble's own
  // recognizer.
  textLabel_->setUserInteractionEnabled(false);
  addSubview(textLabel_);
  transmitView_ = TransmitInfoView::create(CGRectZero);
  transmitRelay_ = std::make_shared<TextBubbleTransmitRelay>(*this);
  transmitView_->setDelegate(transmitRelay_);
  transmitView_->setCancelBorder(true);
  transmitView_->setHidden(true);
  addSubview(transmitView_);
  chatCourseView_ = std::make_shared<ChatCourseView>();
  chatCourseView_->delegate = this;
  chatCourseView_->setHidden(true);
  addSubview(chatCourseView_);
}

CGFloat EMChatTextBubbleView::cardWidth() {
  // Depends on the screen, not on the bounds, so cards can be measured and framed before the
  // bubble has a size. A 320-point screen with the 65 reserve gives 193.5.
  return UIScreen::mainScreen().bounds().size.width - kTextRowReserve - textBubbleRightReserve();
}

CGFloat EMChatTextBubbleView::courseCardHeight(const MessageModel& model) {
  // This check also guarantees that the attachment exists and is an object, which the lookup with
  // at below relies on.
  if (!hasChatCourseAttachment(model)) return 0;
  return ChatCourseView::heightWithAttachment(model.ext.at("attachment"), cardWidth());
}

CGFloat EMChatTextBubbleView::forwardedCardHeight(const MessageModel& model) {
  // A course key wins over the forwarded keys, so at most one of the two card heights is nonzero
  // for a model.
  if (hasChatCourseAttachment(model) || !hasTransmitAttachment(model)) return 0;
  return TransmitInfoView::contentViewMiniHeightWithAttachment(model.ext.at("attachment"), cardWidth());
}

CGFloat EMChatTextBubbleView::cardHeight(const MessageModel& model) {
  // A course card that measures 0 is not replaced by a forwarded card; the message then falls back
  // to its text.
  return hasChatCourseAttachment(model) ? courseCardHeight(model) : forwardedCardHeight(model);
}

void EMChatTextBubbleView::containControlActionWithAttachment(const Json& attachment) {
  if (delegate) delegate->containControlActionWithAttachment(attachment);
}

void EMChatTextBubbleView::didTransmitInfoTapContentWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) {
  if (delegate) delegate->didTransmitInfoTapContentWithQuoteInfo(quoteInfo, attachmentType);
}

void EMChatTextBubbleView::didTransmitInfoTapSourceWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) {
  if (delegate) delegate->didTransmitInfoTapSourceWithQuoteInfo(quoteInfo, attachmentType);
}

UIFontPtr EMChatTextBubbleView::textLabelFont() { return getDefaultFontWithSize(Device::isIphone5OrLater() ? 17 : 16); }

CGFloat EMChatTextBubbleView::maxTextWidth() {
  // The card width less the 12-point inset on both sides: 169.5 on a 320-point screen with the 65
  // reserve.
  return UIScreen::mainScreen().bounds().size.width - kTextRowReserve - 2 * kTextInset - textBubbleRightReserve();
}

CGSize EMChatTextBubbleView::textSizeFor(const std::string& text) {
  if (text.empty()) return {0, 0};
  return TextLayout::make(textBubbleString(text), textBubbleLayoutOptions(maxTextWidth()))->size();
}

void EMChatTextBubbleView::setModel(const std::shared_ptr<MessageModel>& model) { setModel(model, false); }

void EMChatTextBubbleView::setModel(const std::shared_ptr<MessageModel>& model, bool redPoint) {
  EMChatBaseBubbleView::setModel(model);
  const bool course = model && hasChatCourseAttachment(*model);
  // Height 0 stands for text, and a null model is handled as an empty text, which also clears what
  // a reused bubble showed before.
  const CGFloat height = model ? cardHeight(*model) : 0;
  // Own messages have the tail on the right, so their card starts at 0; a received card starts
  // after the 6.5-point tail. layoutSubviews does not move the cards, so this frame stays until
  // the next model.
  const CGRect cardFrame = CGRectMake(model && model->isSender ? 0 : kTailWidth, 0, cardWidth(), height);
  chatCourseView_->setHidden(height == 0 || !course);
  transmitView_->setHidden(height == 0 || course);
  textLabel_->setHidden(height != 0);
  if (height != 0) {
    // Drops the links of an earlier text, since the hidden label keeps its old string while a card
    // is shown.
    links_.clear();
    if (course) {
      chatCourseView_->setFrame(cardFrame);
      chatCourseView_->setAttachment(model->ext.at("attachment"), cardWidth(), false, redPoint);
    } else {
      transmitView_->setFrame(cardFrame);
      transmitView_->setTransmitAttachment(model->ext.at("attachment"));
    }
    return;
  }
  const std::string text = model ? model->content : std::string();
  links_ = detector_.matchesInString(text);
  textLabel_->setAttributedText(textBubbleString(text));
  // Matches no link, so all of them start out blue. The label's text must be set before this, as
  // the styling is applied to the label's current string.
  highlightLinksWithIndex(NSNotFound);
}

void EMChatTextBubbleView::highlightLinksWithIndex(size_t index) {
  // Works on a copy of the label's string and sets it back. Each call writes colour and underline
  // over the same ranges, so an earlier grey is replaced.
  NSMutableAttributedString styled(textLabel_->attributedText());
  for (const auto& link : links_) {
    if (link.resultType() != NSTextCheckingResult::kLink) continue;
    const NSRange range = NSMakeRange(link.range().location, link.range().length);
    const UIColor colour = isIndex(index, link.range()) ? UIColor::grayColor() : UIColor::colorWithRed(0, 0, 1);
    styled.addAttribute(NSForegroundColorAttributeName, colour, range);
    styled.addAttribute(NSUnderlineStyleAttributeName, 1.0, range);
  }
  textLabel_->setAttributedText(styled);
}

bool EMChatTextBubbleView::isIndex(size_t index, Strings::Range range) {
  // For a range at 10 with length 5, the indexes 11 to 14 match, while 10 and 15 do not.
  return index != NSNotFound && range.location < index && index < range.location + range.length;
}

CGSize EMChatTextBubbleView::sizeThatFits(CGSize) const {
  // The tail's width is added to the card's, matching the card frame set in setModel.
  if (const CGFloat card = model() ? cardHeight(*model()) : 0) return {cardWidth() + kTailWidth, card};
  const CGSize text = textSizeFor(model() ? model()->content : std::string());
  // Insets and tail add 30.5 to the text width, so a text up to 18.5 wide gets the minimum of 49.
  // A text up to 18 high gets the minimum of 40.
  return {std::max<CGFloat>(text.width + 2 * kTextInset + kTailWidth, kMinWidth),
          std::max<CGFloat>(std::ceil(text.height) + 2 * kVerticalInset, kMinHeight)};
}

CGFloat EMChatTextBubbleView::heightForBubbleWithObject(const MessageModel& model) {
  // Needs no view: the card or text is measured from the model alone, with the screen setting the
  // widths.
  if (const CGFloat card = cardHeight(model)) return card;
  return std::max<CGFloat>(textSizeFor(model.content).height + 2 * kVerticalInset, kMinHeight);
}

void EMChatTextBubbleView::layoutSubviews() {
  EMChatBaseBubbleView::layoutSubviews();
  const bool own = model() && model()->isSender;
  const CGSize size = bounds().size;
  // Takes off the same 30.5 and 22 points that sizeThatFits added, which leaves the label the
  // measured text width. A received text starts at 18.5, past the tail on the left.
  textLabel_->setFrame(CGRectMake(own ? kTextInset : kTextInset + kTailWidth, kVerticalInset,
                                  size.width - kTailWidth - 2 * kTextInset, size.height - 2 * kVerticalInset));
  textLabel_->setTextColor(own ? UIColor::whiteColor() : UIColor::blackColor());
}

size_t EMChatTextBubbleView::characterIndexAtPoint(CGPoint point) const {
  const CGRect label = textLabel_->frame();
  const CGRect whole = CGRectMake(0, 0, bounds().size.width, bounds().size.height);
  // Both rectangles are in the bubble's coordinates, and the label's frame is current only after
  // layoutSubviews has run.
  if (!CGRectContainsPoint(whole, point) || !CGRectContainsPoint(label, point)) return NSNotFound;
  // Lays the text out again at the label's present width, then looks the point up relative to the
  // label's origin.
  const auto layout = TextLayout::make(textLabel_->attributedText(), textBubbleLayoutOptions(label.size.width));
  return layout->characterIndexAtPoint({point.x - label.origin.x, point.y - label.origin.y});
}

bool EMChatTextBubbleView::bubbleTapReceivesTouchOn(const UIView* view) const {
  // Only a visible forwarded card holds touches back; for text and for the course card the
  // bubble's tap takes them all.
  if (!view || transmitView_->isHidden()) return true;
  // Checks descendants too, so a touch on something nested inside one of the card's buttons is
  // also left to that button.
  for (const auto& taker : transmitView_->getButtonArray())
    if (view->isDescendantOfView(taker.get())) return false;
  return true;
}

void EMChatTextBubbleView::bubbleViewPressed(CGPoint location) {
  // For a card the tapped point does not matter: every tap that passed the gate sends the same
  // event.
  if (model() && cardHeight(*model()) != 0) {
    sendEvent(chat_events::kTransmitTap);
    return;
  }
  const size_t index = characterIndexAtPoint(location);
  highlightLinksWithIndex(NSNotFound);
  // The first link around the index is sent and ends the search. A tap on plain text, or outside
  // the label, sends nothing.
  for (const auto& link : links_) {
    if (link.resultType() != NSTextCheckingResult::kLink || !isIndex(index, link.range())) continue;
    ChatRowEvent event;
    event.name = chat_events::kTextURLTap;
    event.message = model();
    event.url = link.URL();
    routerEventWithName(*this, event);
    return;
  }
}
