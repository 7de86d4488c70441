/*
 * Builds the fixed views of the course home's table header, then swaps the cover picture in later
 * if an address was given. create is the entry: it sizes the view, has build lay out the cover,
 * button and band, and only then starts fetchCover. The download and the fitting run on a global
 * queue and the result is set on the main queue, so the header is usable from the start and keeps
 * its placeholder when the picture fails. footer and hairline are static and need no header.
 */
#include "app/course/screens/homes/StudentHomeHeader.h"

#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CoursePageCalls.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/widgets/MyImageStyle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

UIColor studentHeaderRgb(int r, int g, int b) { return UIColor::colorWithRGB255(r, g, b); }

}  // namespace

StudentHomeHeader::StudentHomeHeader(CGRect frame) : UIView(frame) {}

// The height is one point divided by the screen scale, so 0.5 points at scale 2. The flexible
// width lets the line follow its parent when that is resized.
std::shared_ptr<UIView> StudentHomeHeader::hairline(CGFloat x, CGFloat y, CGFloat width, const UIColor& colour) {
  auto line = std::make_shared<UIView>(CGRectMake(x, y, width, 1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(colour);
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return line;
}

std::shared_ptr<StudentHomeHeader> StudentHomeHeader::create(CGFloat width, const std::string& infoTitle,
                                                             const std::string& coverUrl, std::function<void()> info) {
  auto header = std::make_shared<StudentHomeHeader>(CGRectMake(0, 0, width, kHeight));
  header->build(infoTitle, std::move(info));
  // build must have run before this, because fetchCover takes its weak reference from coverView_,
  // which build creates.
  if (!coverUrl.empty()) header->fetchCover(coverUrl);
  return header;
}

void StudentHomeHeader::build(const std::string& infoTitle, std::function<void()> info) {
  const CGFloat W = bounds().size.width;
  setBackgroundColor(studentHeaderRgb(244, 245, 247));
  coverView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, W, kCoverHeight));
  coverView_->setImage(UIImage::imageNamed(kCoverImage));
  coverView_->setClipsToBounds(true);
  // Image views ignore touches by default, and that would also cut off the button placed inside
  // this one.
  coverView_->setUserInteractionEnabled(true);
  addSubview(coverView_);

  courseInfoButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Leaves 10 points to the right edge (115 - 105) and 13 below the button (170 - 127 - 30). The
  // corner radius of 15 is half the height, which makes the ends round.
  courseInfoButton_->setFrame(CGRectMake(W - 115, 127, 105, 30));
  courseInfoButton_->setBackgroundColor(studentHeaderRgb(2, 153, 255));
  courseInfoButton_->layer().setCornerRadius(15);
  courseInfoButton_->layer().setBorderWidth(1);
  courseInfoButton_->layer().setBorderColor(UIColor::whiteColor());
  courseInfoButton_->setTitle(infoTitle, UIControlStateNormal);
  courseInfoButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  courseInfoButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  // Equal and opposite insets move content without resizing it: the title goes 15 points left and
  // the arrow 72 points right, so the arrow comes after the text.
  courseInfoButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, -15, 0, 15));
  courseInfoButton_->setImage(UIImage::imageNamed(kInfoArrowImage), UIControlStateNormal);
  courseInfoButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 72, 0, -72));
  courseInfoButton_->addTarget([info = std::move(info)](UIControl&, UIEvent*) {
    if (info) info();
  }, UIControlEventTouchUpInside);
  coverView_->addSubview(courseInfoButton_);

  const UIColor line = studentHeaderRgb(207, 207, 207);
  addSubview(hairline(0, kCoverHeight, W, line));
  // The band's 55 points and the cover's 170 add up to kHeight, 225. A change to one of the three
  // needs the others adjusted.
  auto catalogue = std::make_shared<UIView>(CGRectMake(0, kCoverHeight, W, 55));
  catalogue->setBackgroundColor(UIColor::whiteColor());
  catalogue->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto label = std::make_shared<UILabel>(CGRectMake(15, 20, 50, 15));
  label->setText(kCatalogueText);
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(studentHeaderRgb(51, 51, 51));
  catalogue->addSubview(label);
  catalogue->addSubview(hairline(0, 0, W, line));
  // Placed one line thickness above the band's lower edge, so the line stays inside the band: at
  // scale 2 it starts at 54.5.
  catalogue->addSubview(hairline(0, 55 - 1 / UIScreen::mainScreen().scale(), W, line));
  addSubview(catalogue);
}

std::shared_ptr<UIView> StudentHomeHeader::footer(CGFloat width) {
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  footer->setBackgroundColor(UIColor::clearColor());
  auto label = std::make_shared<UILabel>(CGRectMake(0, 10, width, 20));
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  label->setText(kFooterText);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  label->setTextColor(studentHeaderRgb(171, 174, 178));
  footer->addSubview(label);
  footer->addSubview(hairline(0, 0, width, studentHeaderRgb(217, 217, 217)));
  return footer;
}

// Width and scale are read here, before the work leaves for the other queue, so the background
// step touches no view. The cover is held weakly, and a header that is gone by the time the
// picture arrives is simply skipped.
void StudentHomeHeader::fetchCover(const std::string& url) {
  const CGFloat W = bounds().size.width;
  const bool retina = UIScreen::mainScreen().scale() > 1;
  std::weak_ptr<UIImageView> cover = coverView_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url, W, retina]() -> UIImagePtr {
        const std::vector<uint8_t> data = CoursePageCalls::coverData(url);
        // Empty data and undecodable data both end as a null image, which the reply ignores.
        if (data.empty()) return nullptr;
        auto image = UIImage::imageWithData(data);
        return image ? MyImageStyle().imageThatBestFit(image, CGSizeMake(W, kCoverHeight), retina) : nullptr;
      },
      [cover](UIImagePtr image) {
        auto view = cover.lock();
        if (view && image) view->setImage(image);
      });
}
