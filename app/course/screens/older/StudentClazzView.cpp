/*
 * Draws one class as a tile with a cover, a title and a line naming creator and school, and
 * reports taps on it. The constructor builds the fixed view tree once; updateWithData can then be
 * called again and again to refill it. The class last given is kept, because a tap hands exactly
 * that one to the delegate.
 */
#include "app/course/screens/older/StudentClazzView.h"

#include <cmath>

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "app/foundation/GlobalEncoder.h"

StudentClazzView::StudentClazzView(CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width;
  const CGFloat h = frame.size.height;
  container_ = std::make_shared<UIView>(CGRectMake(0, 0, w, h));
  container_->setBackgroundColor(UIColor::whiteColor());
  container_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(container_);
  cover_ = std::make_shared<UIImageView>(CGRectMake(0, 0, w, kCoverHeight));
  cover_->setBackgroundColor(UIColor::clearColor());
  cover_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  cover_->setContentMode(UIViewContentModeScaleAspectFill);
  // Aspect fill can make the picture larger than its frame; without clipping it would spill over
  // the title below.
  cover_->setClipsToBounds(true);
  container_->addSubview(cover_);
  titleLabel_ = DiscussScreenParts::label(CGRectMake(6, 96, w - 12, 14), 14, UIColor::colorWithRGB255(49, 49, 49));
  container_->addSubview(titleLabel_);
  nameLabel_ = DiscussScreenParts::label(CGRectMake(6, 140, w - 12, 14), 10, UIColor::colorWithRGB255(180, 180, 180));
  container_->addSubview(nameLabel_);
  // The task-progress row is built hidden; nothing fills or shows it.
  progressRow_ = std::make_shared<UIView>(CGRectMake(6, 118, w - 12, 14));
  progressRow_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  progressRow_->setHidden(true);
  auto progressTitle = DiscussScreenParts::label(CGRectMake(0, 0, 45, 14), 10, UIColor::colorWithRGB255(100, 100, 100));
  // The caption keeps its 45 points when the row widens, since the label beside it starts at 45.
  progressTitle->setAutoresizingMask(UIViewAutoresizingNone);
  progressTitle->setText("任务进度:");
  progressRow_->addSubview(progressTitle);
  auto progressLabel = DiscussScreenParts::label(CGRectMake(45, 3, w - 57, 10), 9, UIColor::colorWithRGB255(254, 254, 254));
  progressLabel->setTextAlignment(NSTextAlignmentCenter);
  progressRow_->addSubview(progressLabel);
  container_->addSubview(progressRow_);

  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { tapped(); });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  addGestureRecognizer(tap);
}

std::string StudentClazzView::coverAddress(const std::string& imageUrl) const {
  // The width is rounded down before doubling, so 151.5 gives 302 and "/origin/" becomes
  // "/302_176c/". An address without "/origin/" comes back unchanged.
  const int width = static_cast<int>(std::floor(bounds().size.width)) * 2;
  return Strings::replaceAll(imageUrl, "/origin/", "/" + std::to_string(width) + "_176c/");
}

// "Ann" and "Hill" give "Ann(Hill)". If one is empty the other stands alone without brackets, and
// two empty names give an empty line.
std::string StudentClazzView::nameLine(const std::string& creator, const std::string& school) {
  if (!creator.empty() && !school.empty()) return creator + "(" + school + ")";
  if (!school.empty()) return school;
  return creator;
}

void StudentClazzView::updateWithData(std::shared_ptr<Clazz> clazz) {
  clazzData_ = std::move(clazz);
  // A null class and a class without a course are treated alike: placeholder cover and empty
  // texts. The plain pointer stays valid because clazzData_ holds the class, which holds the
  // course.
  const Course* course = clazzData_ && clazzData_->course ? clazzData_->course.get() : nullptr;
  const UIImagePtr placeholder = UIImage::imageNamed(kPlaceholderImage);
  if (course && !course->imageUrl.empty()) {
    // The size is put in first and the finished address escaped afterwards. The width is the
    // tile's at this moment; a later resize does not request another cover.
    coverRequested_ = GlobalEncoder::URLEscapedAddress(coverAddress(course->imageUrl));
    setImageWithURL(*cover_, coverRequested_, placeholder);
  } else {
    coverRequested_.clear();
    cover_->setImage(placeholder);
  }
  titleLabel_->setText(course ? course->title : "");
  nameLabel_->setText(course ? nameLine(course->creator, course->provideSchool) : "");
  progressRow_->setHidden(true);
  // Moves the name line up from 140 to 118, the place of the hidden progress row.
  nameLabel_->setFrame(CGRectMake(6, 118, bounds().size.width - 12, 14));
}

void StudentClazzView::tapped() {
  // Passes on whatever updateWithData stored last, which is null if no class was given.
  if (auto delegate = delegate_.lock()) delegate->didTapStudentClazzItem(clazzData_);
}
