#include "app/widgets/QMPromptView.h"

#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kImageRightGap = 29;
constexpr CGFloat kImageTop = 5;
constexpr CGFloat kLabelGap = 5;
constexpr CGFloat kPromptLabelHeight = 25;

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

CGFloat oneLineWidth(const std::string& text, const UIFontPtr& font) {
  return text.empty() ? 0 : sizeWithFont(text, font).width;
}
}  // namespace

UIColor QMPromptView::messageColor() { return UIColor::colorWithRGB255(204, 204, 204); }
UIColor QMPromptView::clickTextColor() { return UIColor::colorWithRGB255(0, 153, 255); }

QMPromptView::QMPromptView(CGRect frame) : UIView(frame) { createSubViews(); }

QMPromptView::~QMPromptView() = default;

void QMPromptView::createSubViews() {
  createPromptImageView();
  createPromptLab();
  createPromptBtn();
}

void QMPromptView::createPromptImageView() {
  if (promptImageView_) return;
  auto image = UIImage::imageNamed(kDefaultImageName);
  const CGSize size = image ? image->size() : CGSizeZero;
  promptImageView_ = std::make_shared<UIImageView>(
      CGRectMake(bounds().size.width - kImageRightGap - size.width, kImageTop, size.width, size.height));
  promptImageView_->setImage(image);
  promptImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  promptImageView_->setBackgroundColor(UIColor::clearColor());
  addSubview(promptImageView_);
}

void QMPromptView::createPromptLab() {
  if (promptLab_) return;
  promptLab_ = std::make_shared<UILabel>();
  promptLab_->setTextColor(messageColor());
  promptLab_->setFont(getDefaultFontWithSize(kFontSize));
  promptLab_->setTextAlignment(NSTextAlignmentCenter);
  promptLab_->setNumberOfLines(0);
  promptLab_->setLineBreakMode(NSLineBreakByWordWrapping);
  promptLab_->setBackgroundColor(UIColor::clearColor());
  addSubview(promptLab_);
  placeLabelUnderPicture();
}

void QMPromptView::createPromptBtn() {
  if (promptBtn_) return;
  promptBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  promptBtn_->setBackgroundColor(UIColor::clearColor());
  promptBtn_->addTarget([this](UIControl&, UIEvent*) { promptBtnAction(); }, UIControlEventTouchUpInside, this);
  promptBtn_->setHidden(true);
  addSubview(promptBtn_);
}

void QMPromptView::placeLabelUnderPicture() {
  promptLab_->setFrame(
      CGRectMake(0, CGRectGetMaxY(promptImageView_->frame()) + kLabelGap, bounds().size.width, kPromptLabelHeight));
}

void QMPromptView::promptBtnAction() {
  if (clickBlock_) clickBlock_();
}

void QMPromptView::setPromptImage(const std::string& name) { setPromptImage(name, 0); }

void QMPromptView::setPromptImage(const std::string& name, double offsetRight) {
  if (name.empty()) return;
  auto image = UIImage::imageNamed(name);
  if (!image) return;
  const CGSize size = image->size();
  promptImageView_->setImage(image);
  promptImageView_->setFrame(
      CGRectMake(bounds().size.width - kImageRightGap - size.width - offsetRight, kImageTop, size.width, size.height));
  placeLabelUnderPicture();
}

void QMPromptView::setPromptMessage(const std::string& text) {
  if (text.empty()) return;
  promptLab_->setText(text);
  // A message of several lines gets the height it needs below the picture.
  CGRect frame = promptLab_->frame();
  const CGFloat h = sizeWithFont(text, getDefaultFontWithSize(kFontSize), CGSizeMake(frame.size.width, MAXFLOAT),
                                 NSLineBreakByWordWrapping)
                        .height;
  if (h > frame.size.height) {
    frame.size.height = h;
    promptLab_->setFrame(frame);
  }
}

void QMPromptView::setPromptMessageWithIgnorePromptImage(const std::string& text) {
  if (text.empty()) return;
  promptImageView_->setImage(nullptr);
  promptImageView_->setFrame(CGRectZero);
  const CGSize size = bounds().size;
  const CGFloat h =
      sizeWithFont(text, getDefaultFontWithSize(kFontSize), CGSizeMake(size.width, MAXFLOAT), NSLineBreakByWordWrapping)
          .height;
  promptLab_->setFrame(CGRectMake(0, (size.height - h) / 2, size.width, h));
  promptLab_->setAttributedText(std::nullopt);
  promptLab_->setText(text);
}

void QMPromptView::setPromptMessageWithIgnorePromptImage(const std::string& text, const std::string& clickText) {
  if (text.empty()) return;
  setPromptMessageWithIgnorePromptImage(text);

  const auto found = Strings::rangeOfString(text, clickText);
  NSMutableAttributedString attributed(promptLab_->attributedText());
  if (found.location != Strings::kNotFound)
    attributed.addAttribute(NSForegroundColorAttributeName, clickTextColor(), NSMakeRange(found.location, found.length));
  promptLab_->setAttributedText(attributed);

  if (clickText.empty()) return;
  const auto lines = splitLines(text);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const size_t at = line.find(clickText);
    if (at == std::string::npos) continue;
    if (line.empty()) return;
    auto font = getDefaultFontWithSize(kFontSize);
    const CGFloat lineWidth = oneLineWidth(line, font);
    const CGFloat before = oneLineWidth(line.substr(0, at), font);
    const CGFloat clickWidth = oneLineWidth(clickText, font);
    const CGFloat width = bounds().size.width;
    promptBtn_->setFrame(CGRectMake(before + (width - lineWidth) / 2,
                                    k * kLineStep + promptLab_->frame().origin.y + 1, clickWidth, 19));
    promptBtn_->setHidden(false);
    return;
  }
}
