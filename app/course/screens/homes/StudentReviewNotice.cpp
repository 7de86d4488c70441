/*
 * Measures the notice text first, then sizes a white box and its label from that height. The size
 * is worked out once, in build, so a later change of width does not wrap the text again. Build
 * runs after construction, which is why create is the way to get a filled notice.
 */
#include "app/course/screens/homes/StudentReviewNotice.h"

#include <cmath>

#include "app/course/screens/homes/StudentHomeHeader.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

StudentReviewNotice::StudentReviewNotice(CGRect frame) : UIView(frame) {}

std::shared_ptr<StudentReviewNotice> StudentReviewNotice::create(CGRect frame, const std::string& courseTitle) {
  auto notice = std::make_shared<StudentReviewNotice>(frame);
  notice->build(courseTitle);
  return notice;
}

void StudentReviewNotice::build(const std::string& courseTitle) {
  const CGFloat W = bounds().size.width;
  setBackgroundColor(UIColor::colorWithRGB255(231, 231, 231));
  const std::string text = stringWithFormat("%@%@%@%@", "《", courseTitle, "》", kText);
  // Rounded up so that a fraction of a point cannot cut off the last line. With W 320 the text
  // wraps at 290; a height of 53.2 becomes 54 and the box is 94 high, 20 above and below.
  const CGFloat height =
      std::ceil(boundingRectWithSize(text, CGSizeMake(W - 30, 1e6), NSStringDrawingUsesLineFragmentOrigin,
                                     {{NSFontAttributeName, getDefaultFontWithSize(15)}})
                    .size.height);
  auto box = std::make_shared<UIView>(CGRectMake(0, 0, W, height + 40));
  box->setBackgroundColor(UIColor::whiteColor());
  box->addSubview(StudentHomeHeader::hairline(0, height + 40 - 1 / UIScreen::mainScreen().scale(), W,
                                              UIColor::colorWithRGB255(201, 201, 201)));
  label_ = std::make_shared<UILabel>(CGRectMake(15, 20, W - 30, height));
  label_->setText(text);
  label_->setFont(getDefaultFontWithSize(15));
  label_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  label_->setTextAlignment(NSTextAlignmentLeft);
  // Zero lifts the line limit.
  label_->setNumberOfLines(0);
  box->addSubview(label_);
  addSubview(box);
}
