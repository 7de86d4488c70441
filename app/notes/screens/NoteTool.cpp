#include "app/notes/screens/NoteTool.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"

std::shared_ptr<NSAttributedString> NoteTool::getAttributedString(const std::string& text, const std::string& key) {
  if (key.empty()) return nullptr;
  const std::string flat = getStirngWithString(text);
  const size_t found = flat.find(key);
  if (found == std::string::npos) return nullptr;
  auto styled = std::make_shared<NSMutableAttributedString>(text);
  styled->addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRed(0, 0.6, 1, 1),
                       NSMakeRange(Strings::byteOffsetToUtf16Index(flat, found), Strings::utf16Length(key)));
  return styled;
}

Json NoteTool::sdImageDictionaryWithFitSize(CGSize fitSize, CGSize imageSize, const std::string& imageUrl) {
  const double scale = UIScreen::mainScreen().scale();
  double width = imageSize.width / scale;
  if (width == 0) width = Strings::doubleValue(getKeyValueFormUrl("rw", imageUrl)) / scale;
  double height = imageSize.height / scale;
  if (height == 0) height = Strings::doubleValue(getKeyValueFormUrl("rh", imageUrl)) / scale;
  if (width > fitSize.width) {
    height = std::ceil(height * fitSize.width / width);
    width = fitSize.width;
  }
  Json sized{{kSDImageWidth, static_cast<float>(width)}, {kSDImageHeight, static_cast<float>(height)}};
  if (!imageUrl.empty()) {
    const std::string segment = stringWithFormat("/%d_%df/", static_cast<int>(std::trunc(scale * width)),
                                                 static_cast<int>(std::trunc(scale * height)));
    sized[kSDImageKey] = Strings::replaceAll(imageUrl, "/origin/", segment);
  }
  return sized;
}

double NoteTool::getStringWidth(const std::string& text, double fontSize, bool /*fontBold*/, double viewHeight) {
  return TextMetrics::width(text, getDefaultFontWithSize(fontSize), viewHeight);
}

double NoteTool::getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth) {
  return BaseApi::getStringHeight(text, fontSize, fontBold, viewWidth);
}

CGSize NoteTool::textViewContentSize(const std::string& text, CGSize limitSize, const std::shared_ptr<UIFont>& font) {
  UITextView measure(CGRectMake(0, 0, limitSize.width, 0));
  measure.setFont(font);
  measure.setText(text);
  CGSize size = measure.sizeThatFits(CGSizeMake(limitSize.width, MAXFLOAT));
  // An empty text still shows the caret's line.
  const UIEdgeInsets inset = measure.textContainerInset();
  const CGFloat line = font ? std::ceil(font->lineHeight()) : 0;
  size.height = std::max(size.height, line + inset.top + inset.bottom);
  return size;
}

std::shared_ptr<UIImage> NoteTool::normalizedImage(const std::shared_ptr<UIImage>& image) {
  if (!image || image->imageOrientation() == UIImageOrientationUp) return image;
  UIGraphicsBeginImageContextWithOptions(image->size(), false, image->scale());
  image->drawInRect(CGRectMake(0, 0, image->size().width, image->size().height));
  auto upright = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return upright;
}
