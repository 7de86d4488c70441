#pragma once

#include <memory>
#include <string>

#include "app/notes/data/NoteContent.h"
#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class NSAttributedString;
class UIFont;
class UIImage;

// The note operations as the screens use them: NoteContent's, and the display's
// share: the search highlight, the picture sizes in the screen's pixels, the text
// measures and the upright picture.
class NoteTool : public NoteContent {
 public:
  static std::shared_ptr<NSAttributedString> getAttributedString(const std::string& text, const std::string& key);
  // The display size of a picture fitted to the box's width and the address of
  // that size in the screen's pixels ("/W_Hf/" in place of "/origin/").
  static Json sdImageDictionaryWithFitSize(CGSize fitSize, CGSize imageSize, const std::string& imageUrl);
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  // The size a text view as wide as the limit needs to show the text whole in the
  // font, its insets included (at least one line); the limit's height plays no part.
  static CGSize textViewContentSize(const std::string& text, CGSize limitSize, const std::shared_ptr<UIFont>& font);
  // The picture with upright pixels: an upright one as it is, any other drawn anew
  // at its point size and scale; nothing when it cannot be drawn.
  static std::shared_ptr<UIImage> normalizedImage(const std::shared_ptr<UIImage>& image);
};
