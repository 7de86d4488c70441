/*
 * Draws one conversation bubble and works out the sizes of bubbles and rows. The static size
 * functions build on one another: the text is measured first, the bubble adds its padding, then
 * the row adds its margin. Drawing goes through the same functions by way of bubbleFrame, so a row
 * height asked for in advance fits what drawRect paints later. No measurement is cached: the
 * setters store a value and ask for a redraw, and the frame is worked out again from the current
 * type, media type and content. One flag shared by all bubbles decides how text is coloured.
 */
#include "app/me/screens/BubbleView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIScreen.h"

namespace {

// Read while drawing, so a change shows in a bubble at its next redraw.
bool gBubbleViewFlatInputBar = false;

// A bubble picture of the resources, stretched with its cap insets.
UIImagePtr bubbleViewImage(const char* file, CGFloat top, CGFloat left, CGFloat bottom, CGFloat right) {
  auto picture = UIImage::imageNamed(file);
  if (!picture) return nullptr;
  return picture->resizableImageWithCapInsets(UIEdgeInsetsMake(top, left, bottom, right),
                                              UIImageResizingModeStretch);
}

UIImagePtr bubbleViewStandardImage(const char* file) { return bubbleViewImage(file, 15, 20, 15, 20); }

// Sizes derive from the screen, not from a view's bounds: on a width of 320, text may take 0.75 *
// 320 - 50 = 190 points and a picture 0.6 * 320 = 192.
double bubbleViewAppWidth() { return UIScreen::mainScreen().applicationFrame().size.width; }

}  // namespace

BubbleView::BubbleView(CGRect frame, int bubbleType, int bubbleStyle, int mediaType)
    : UIView(frame), type_(bubbleType), style_(bubbleStyle), mediaType_(mediaType) {
  // Clear and not opaque, so that what lies behind the view shows around the bubble.
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

void BubbleView::setType(int type) {
  type_ = type;
  setNeedsDisplay();
}
void BubbleView::setStyle(int style) {
  style_ = style;
  setNeedsDisplay();
}
void BubbleView::setMediaType(int mediaType) {
  mediaType_ = mediaType;
  setNeedsDisplay();
}
void BubbleView::setText(const std::string& text) {
  text_ = text;
  setNeedsDisplay();
}
void BubbleView::setData(UIImagePtr picture) {
  data_ = std::move(picture);
  setNeedsDisplay();
}
void BubbleView::setSelectedToShowCopyMenu(bool selected) {
  selectedToShowCopyMenu_ = selected;
  setNeedsDisplay();
}

void BubbleView::setInputBarFlatStyle(bool flat) { gBubbleViewFlatInputBar = flat; }

UIFontPtr BubbleView::font() { return getDefaultFontWithSize(16); }

int BubbleView::maxCharactersPerLine() { return DeviceProfile::current().isPad() ? 109 : 34; }

int BubbleView::numberOfLinesForMessage(const std::string& text) {
  // Counts UTF-16 units, and a full line already adds another: at 34 per line, 33 units give 1, 34
  // give 2 and 68 give 3.
  return static_cast<int>(Strings::utf16Length(text)) / maxCharactersPerLine() + 1;
}

int BubbleView::numberOfLines(const std::string& text) {
  if (text.empty()) return 1;
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 2;
}

CGSize BubbleView::textSizeForText(const std::string& text) {
  // The larger estimate only caps the height offered to the measuring call; the size returned
  // comes from the font. Two short pieces with a line feed between them estimate 1 and 3, so the
  // cap is 3 * 36 + 50 = 158.
  const double lines = std::max(numberOfLinesForMessage(text), numberOfLines(text));
  const CGSize bounds = CGSizeMake(0.75 * bubbleViewAppWidth() - 50, lines * kTextViewLineHeight + 50);
  return sizeWithFont(text, font(), bounds, NSLineBreakByWordWrapping);
}

CGSize BubbleView::bubbleSizeForText(const std::string& text) {
  const CGSize size = textSizeForText(text);
  return CGSizeMake(size.width + 35, size.height + 24);
}

CGSize BubbleView::imageSizeForImage(const UIImagePtr& picture) {
  if (!picture) return CGSizeMake(0, 0);
  const CGSize size = picture->size();
  // The width is the divisor below, so a picture without one measures as nothing. On a 320 point
  // screen a 100 by 50 picture becomes 192 by 96; small pictures are enlarged too.
  if (size.width <= 0) return CGSizeMake(0, 0);
  const double width = 0.6 * bubbleViewAppWidth();
  return CGSizeMake(width, width * size.height / size.width);
}

// The 12 covers the 8 points bubbleFrame leaves above the bubble and about 4 below it.
double BubbleView::cellHeightForText(const std::string& text) { return bubbleSizeForText(text).height + 12; }

// Without a picture the row keeps just its 12 points of margin.
double BubbleView::cellHeightForImage(const UIImagePtr& picture) { return bubbleSizeForImage(picture).height + 12; }

CGRect BubbleView::bubbleFrame() const {
  CGSize size;
  double x = 0;
  if (mediaType_ == kBubbleMediaText) {
    size = bubbleSizeForText(text_);
    // An outgoing bubble ends at the view's right edge, so its place depends on the current
    // bounds.
    x = type_ == kBubbleOutgoing ? bounds().size.width - size.width : 0;
  } else if (mediaType_ == kBubbleMediaPicture) {
    size = imageSizeForImage(data_);
    x = type_ == kBubbleOutgoing ? bounds().size.width - size.width : 10;
  } else {
    return CGRectZero;
  }
  return CGRectMake(std::floor(x), 8, std::floor(size.width), std::floor(size.height));
}

UIImagePtr BubbleView::bubbleImageForType(int type, int style) {
  const bool outgoing = type == kBubbleOutgoing;
  // Without an image, drawRect still paints the text, just with no bubble behind it.
  if (type != kBubbleIncoming && !outgoing) return nullptr;
  switch (style) {
    case kBubbleStyleDefault:
      return bubbleViewStandardImage(outgoing ? "bubble-default-outgoing.png" : "bubble-default-incoming.png");
    case kBubbleStyleSquare:
      return outgoing ? bubbleViewImage("bubble-square-outgoing.png", 15, 18, 16, 23)
                      : bubbleViewImage("bubble-square-incoming.png", 15, 25, 16, 23);
    case kBubbleStyleDefaultGreen:
      return bubbleViewStandardImage(outgoing ? "bubble-default-outgoing-green.png"
                                              : "bubble-default-incoming-green.png");
    case kBubbleStyleFlat:
      return outgoing ? bubbleViewImage("bubble-flat-outgoing.png", 14, 15, 14, 20)
                      : bubbleViewStandardImage("bubble-flat-incoming.png");
    default:
      return nullptr;
  }
}

UIImagePtr BubbleView::bubbleImage() const { return bubbleImageForType(type_, style_); }

UIImagePtr BubbleView::bubbleImageHighlighted() const {
  const bool outgoing = type_ != kBubbleIncoming;
  switch (style_) {
    case kBubbleStyleSquare:
      return outgoing ? bubbleViewImage("bubble-square-outgoing-selected.png", 15, 18, 16, 23)
                      : bubbleViewImage("bubble-square-incoming-selected.png", 15, 25, 16, 23);
    case kBubbleStyleFlat:
      return outgoing ? bubbleViewImage("bubble-flat-outgoing-selected.png", 14, 15, 14, 20)
                      : bubbleViewStandardImage("bubble-flat-incoming-selected.png");
    case kBubbleStyleDefault:
    // The green style shares the selected images of the default one.
    case kBubbleStyleDefaultGreen:
      return bubbleViewStandardImage(outgoing ? "bubble-default-outgoing-selected.png"
                                              : "bubble-default-incoming-selected.png");
    default:
      return nullptr;
  }
}

void BubbleView::drawRect(CGRect) {
  const CGRect frame = bubbleFrame();
  if (mediaType_ == kBubbleMediaPicture) {
    if (data_) data_->drawInRect(frame);
    return;
  }
  if (mediaType_ != kBubbleMediaText) return;
  const UIImagePtr image = selectedToShowCopyMenu_ ? bubbleImageHighlighted() : bubbleImage();
  double leftCap = 20;
  if (image) {
    image->drawInRect(frame);
    // Text starts 3 points inside the left cap: at 17 for the default style, at 12 plus the
    // frame's x for an outgoing flat bubble.
    leftCap = image->capInsets().left;
  }
  const CGSize textSize = textSizeForText(text_);
  const double x = leftCap - 3 + (type_ == kBubbleOutgoing ? frame.origin.x : 0);
  // The bubble's own text colours hold only with the flat input bar.
  UIColor colour = UIColor::blackColor();
  if (gBubbleViewFlatInputBar) {
    // Selection wins over style here. Otherwise outgoing flat and square bubbles get black text
    // and the rest white.
    const bool dark = type_ == kBubbleOutgoing && (style_ == kBubbleStyleFlat || style_ == kBubbleStyleSquare);
    colour = selectedToShowCopyMenu_ ? UIColor::colorWithWhite(1, 0.6)
                                     : (dark ? UIColor::blackColor() : UIColor::whiteColor());
  }
  // The 20 is the bubble's top of 8 plus 12, half of the 24 points of height that
  // bubbleSizeForText adds.
  drawTextInRect(text_, CGRectMake(x, 20, textSize.width, textSize.height), font(), colour);
}
