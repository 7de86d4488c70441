#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

// One bubble of the bubble conversation: a text on a stretched bubble image, or a
// picture. The class functions measure bubbles and rows so that rows size
// themselves before a view exists.
class BubbleView : public UIView {
 public:
  // Message type.
  static constexpr int kBubbleIncoming = 0;
  static constexpr int kBubbleOutgoing = 1;
  // Bubble style.
  static constexpr int kBubbleStyleDefault = 0;
  static constexpr int kBubbleStyleSquare = 1;
  static constexpr int kBubbleStyleDefaultGreen = 2;
  static constexpr int kBubbleStyleFlat = 3;
  // Media type.
  static constexpr int kBubbleMediaText = 0;
  static constexpr int kBubbleMediaPicture = 1;
  // The input bar's line height the text height allows for.
  static constexpr double kTextViewLineHeight = 36;

  BubbleView(CGRect frame, int bubbleType, int bubbleStyle, int mediaType);

  int type() const { return type_; }
  void setType(int type);
  int style() const { return style_; }
  void setStyle(int style);
  int mediaType() const { return mediaType_; }
  void setMediaType(int mediaType);
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const UIImagePtr& data() const { return data_; }
  void setData(UIImagePtr picture);
  bool selectedToShowCopyMenu() const { return selectedToShowCopyMenu_; }
  void setSelectedToShowCopyMenu(bool selected);

  // The bubble's rectangle in the view; empty for other media types.
  CGRect bubbleFrame() const;
  UIImagePtr bubbleImage() const;
  UIImagePtr bubbleImageHighlighted() const;

  void drawRect(CGRect rect) override;

  // The input bar's style answer: true for the flat bar (the bubbles' own text colours).
  static void setInputBarFlatStyle(bool flat);
  static UIFontPtr font();
  static int maxCharactersPerLine();
  static int numberOfLinesForMessage(const std::string& text);
  // 1 for the empty text, else the pieces between line feeds plus one.
  static int numberOfLines(const std::string& text);
  static CGSize textSizeForText(const std::string& text);
  static CGSize bubbleSizeForText(const std::string& text);
  static CGSize imageSizeForImage(const UIImagePtr& picture);
  static CGSize bubbleSizeForImage(const UIImagePtr& picture) { return imageSizeForImage(picture); }
  static double cellHeightForText(const std::string& text);
  static double cellHeightForImage(const UIImagePtr& picture);
  static UIImagePtr bubbleImageForType(int type, int style);

 private:
  int type_;
  int style_;
  int mediaType_;
  std::string text_;
  UIImagePtr data_;
  bool selectedToShowCopyMenu_ = false;
};
