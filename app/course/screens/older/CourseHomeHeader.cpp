/*
 * Builds a course header out of fixed frames and fills it with a cover, texts and a line about
 * unfinished task points. Headers must come from create, because build makes the views that fill
 * and showTaskPointLine use without a null check. The class label and the task-point line stand in
 * the same place at y 69 and neither method hides the other's views, so the caller decides which
 * of the two is seen.
 */
#include "app/course/screens/older/CourseHomeHeader.h"

#include <cmath>
#include <string>

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// The very large width keeps the text on one line, so the result is its full length. The font must
// match the one the task-point line is drawn in.
CGFloat courseHeaderTextWidth(const std::string& text) {
  return boundingRectWithSize(text, CGSizeMake(1e6, 20), NSStringDrawingUsesLineFragmentOrigin,
                              {{NSFontAttributeName, getDefaultFontWithSize(12)}})
      .size.width;
}

}  // namespace

std::shared_ptr<CourseHomeHeader> CourseHomeHeader::create(CGRect frame) {
  auto header = std::make_shared<CourseHomeHeader>(frame);
  header->build();
  return header;
}

CourseHomeHeader::CourseHomeHeader(CGRect frame) : UIView(frame) {}

void CourseHomeHeader::build() {
  const CGFloat W = bounds().size.width;
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
  layer().setBorderWidth(0.5);
  layer().setBorderColor(UIColor::colorWithRGB255(229, 229, 229));
  cover_ = std::make_shared<UIImageView>(CGRectMake(15, 10, 115, 80));
  cover_->setContentMode(UIViewContentModeScaleAspectFill);
  cover_->setClipsToBounds(true);
  addSubview(cover_);
  // The texts start at 140 and leave 15 free on the right, hence W - 155: a header 320 wide gives
  // them 165.
  titleLabel_ = DiscussScreenParts::label(CGRectMake(140, 15, W - 155, 20), 16, UIColor::colorWithRGB255(51, 51, 51));
  addSubview(titleLabel_);
  creatorLabel_ = DiscussScreenParts::label(CGRectMake(140, 40, W - 155, 16), 12, UIColor::colorWithRGB255(135, 135, 136));
  addSubview(creatorLabel_);
  clazzLabel_ = DiscussScreenParts::label(CGRectMake(140, 69, W - 155, 16), 12, UIColor::colorWithRGB255(135, 135, 136));
  addSubview(clazzLabel_);
  const UIColor taskText = UIColor::colorWithRGB255(10, 39, 39);
  taskCountLabel_ = DiscussScreenParts::label(CGRectMake(140, 69, 0, 16), 12, taskText);
  // Without autoresizing, a change of the header's width does not stretch the width that
  // showTaskPointLine measures.
  taskCountLabel_->setAutoresizingMask(UIViewAutoresizingNone);
  taskCountLabel_->setHidden(true);
  addSubview(taskCountLabel_);
  taskPointImage_ = std::make_shared<UIImageView>(CGRectMake(140, 73, 11, 11));
  taskPointImage_->setImage(UIImage::imageNamed("Course.bundle/taskPoint.png"));
  taskPointImage_->setHidden(true);
  addSubview(taskPointImage_);
  taskTailLabel_ = DiscussScreenParts::label(CGRectMake(140, 69, 0, 16), 12, taskText);
  taskTailLabel_->setAutoresizingMask(UIViewAutoresizingNone);
  // Set once here, since showTaskPointLine measures this label's text to size it.
  taskTailLabel_->setText(kTaskTail);
  taskTailLabel_->setHidden(true);
  addSubview(taskTailLabel_);
}

void CourseHomeHeader::fill(const Clazz* clazz, const Course* course, bool taught) {
  // Both the class's course and `course` may be missing; `shown` is then null, and the placeholder
  // and empty texts are used.
  const Course* shown = clazz && clazz->course && !clazz->course->title.empty() ? clazz->course.get() : course;
  const UIImagePtr placeholder = UIImage::imageNamed(kCoverImage);
  if (shown && !shown->imageUrl.empty()) {
    // Asks for the picture in a size twice the 115 by 80 cover view. An address without "/origin/"
    // goes through with no replacement.
    setImageWithURL(*cover_, GlobalEncoder::URLEscapedAddress(Strings::replaceAll(shown->imageUrl, "/origin/", "/230_160c/")),
                    placeholder);
  } else {
    cover_->setImage(placeholder);
  }
  titleLabel_->setText(shown ? shown->title : "");
  creatorLabel_->setText(shown ? shown->creator : "");
  clazzLabel_->setHidden(!taught);
  clazzLabel_->setText(clazz && !clazz->name.empty() ? "班级: " + clazz->name : "");
}

void CourseHomeHeader::showTaskPointLine(int64_t count) {
  // Zero and negative counts hide all three views and leave their frames alone.
  const bool shown = count > 0;
  taskCountLabel_->setHidden(!shown);
  taskPointImage_->setHidden(!shown);
  taskTailLabel_->setHidden(!shown);
  if (!shown) return;
  const std::string number = std::to_string(count);
  const std::string head = "您有" + number + "个";
  NSMutableAttributedString styled(head);
  // Ranges count UTF-16 units, not bytes: for 12 the head is 5 units long but 11 bytes in UTF-8.
  styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(12), NSMakeRange(0, Strings::utf16Length(head)));
  styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(10, 39, 39),
                      NSMakeRange(0, Strings::utf16Length(head)));
  // Added after the colour of the whole head, so it replaces that colour on the digits. They start
  // at 2, behind the two leading characters; for 12 the range is 2 to 3.
  styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(245, 116, 13),
                      NSMakeRange(2, Strings::utf16Length(number)));
  taskCountLabel_->setAttributedText(styled);
  // Rounded up so that the label is not a fraction narrower than its text. A head 50 wide ends at
  // 190, the mark takes 192 to 203 and the tail starts at 205.
  const CGFloat headWidth = std::ceil(courseHeaderTextWidth(head));
  taskCountLabel_->setFrame(CGRectMake(140, 69, headWidth, 16));
  taskPointImage_->setFrame(CGRectMake(140 + headWidth + 2, 73, 11, 11));
  const CGFloat tailWidth = std::ceil(courseHeaderTextWidth(taskTailLabel_->text()));
  taskTailLabel_->setFrame(CGRectMake(140 + headWidth + 2 + 11 + 2, 69, tailWidth, 16));
}
