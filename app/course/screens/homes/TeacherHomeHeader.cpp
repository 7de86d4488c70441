/*
 * Lays out a course cover, a row of five coloured square buttons and a stripe, with sizes worked
 * out from the width given. The create function sets the frame, has build make the views, and then
 * starts the cover download if there is an address. That order matters, because the download's
 * reply writes into the image view that build makes.
 */
#include "app/course/screens/homes/TeacherHomeHeader.h"

#include "app/course/data/service/CoursePageCalls.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/widgets/MyImageStyle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr int kButtonCount = 5;

// The side of a function button in a header `width` wide.
CGFloat buttonSide(CGFloat width) {
  // Five buttons leave six gaps, counting both edges. A width of 320 gives (320 - 6 * 12) / 5 =
  // 49.6.
  return (width - (kButtonCount + 1) * TeacherHomeHeader::kGap) / kButtonCount;
}

}  // namespace

TeacherHomeHeader::TeacherHomeHeader(CGRect frame) : UIView(frame) {}

std::shared_ptr<TeacherHomeHeader> TeacherHomeHeader::create(CGFloat width, const std::string& coverUrl,
                                                             Actions actions) {
  // The 208 is the cover's 172 plus three gaps of 12: above the buttons, below them, and the
  // stripe. A change to either constant must be carried over here.
  auto header = std::make_shared<TeacherHomeHeader>(CGRectMake(0, 0, width, buttonSide(width) + 208));
  header->build(std::move(actions));
  if (!coverUrl.empty()) header->fetchCover(coverUrl);
  return header;
}

void TeacherHomeHeader::build(Actions actions) {
  const CGFloat W = bounds().size.width;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGFloat side = buttonSide(W);
  setBackgroundColor(UIColor::whiteColor());
  cover_ = std::make_shared<UIImageView>(CGRectMake(0, 0, W, kCoverHeight));
  cover_->setImage(UIImage::imageNamed(kCoverPlaceholder));
  cover_->setClipsToBounds(true);
  addSubview(cover_);
  struct Button {
    const char* label;
    int r, g, b;
    std::function<void()> action;
  };
  Button buttons[kButtonCount] = {
      {"课程\n目录", 202, 225, 250, std::move(actions.openDirectory)},
      {"作业", 253, 212, 205, std::move(actions.openHomework)},
      {"考试", 208, 234, 199, std::move(actions.openExams)},
      {"讨论", 240, 225, 250, std::move(actions.openDiscussion)},
      {"通知", 240, 225, 206, std::move(actions.openNotices)},
  };
  const CGFloat y = kCoverHeight + kGap + pixel;
  for (int i = 0; i < kButtonCount; ++i) {
    // At width 320 the buttons start at x 12, 73.6 and so on up to 258.4; the last ends at 308,
    // leaving the right-hand gap of 12.
    auto button = teacherFuncBtnView::create(CGRectMake(i * side + (i + 1) * kGap, y, side, side));
    button->setBackgroundColor(UIColor::colorWithRGB255(buttons[i].r, buttons[i].g, buttons[i].b));
    button->setNameLabel(buttons[i].label, "", [action = std::move(buttons[i].action)](teacherFuncBtnView&) {
      // An action the opener left empty makes the button do nothing.
      if (action) action();
    });
    addSubview(button);
    functionButtons_.push_back(button);
  }
  auto stripe = std::make_shared<UIView>(CGRectMake(0, y + side + kGap, W, kGap));
  stripe->setBackgroundColor(band());
  addSubview(stripe);
}

void TeacherHomeHeader::fetchCover(const std::string& url) {
  const CGFloat W = bounds().size.width;
  const CGFloat scale = UIScreen::mainScreen().scale();
  // The reply holds the image view and not the header, so it can still run after the header is
  // gone. Width and scale are read here for the same reason.
  auto cover = cover_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] { return CoursePageCalls::pictureBody(url); },
      [cover, W, scale](std::vector<uint8_t> data) {
        // Each failure, be it no bytes, data that isn't a picture or a failed fit, leaves the
        // placeholder in place.
        if (data.empty()) return;
        auto image = UIImage::imageWithData(data);
        if (!image) return;
        auto fitted = MyImageStyle().imageThatBestFit(image, CGSizeMake(W, kCoverHeight), scale > 1);
        if (fitted) cover->setImage(fitted);
      });
}
