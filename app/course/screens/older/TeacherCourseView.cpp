/*
 * Builds a fixed tile of cover, title and author line, and later fills it from a course record.
 * The constructor places the three subviews from the frame and tags each one; setCourseInfo finds
 * them again by those tags, since the class keeps no pointers to them. Two static helpers turn the
 * record into the author text and the thumbnail address.
 */
#include "app/course/screens/older/TeacherCourseView.h"

#include "app/course/data/records/Course.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "app/foundation/GlobalEncoder.h"

TeacherCourseView::TeacherCourseView(CGRect frame) : UIView(frame) {
  const CGFloat W = frame.size.width;
  const CGFloat H = frame.size.height;
  setBackgroundColor(UIColor::colorWithRGB255(243, 246, 246));
  // Centred vertically: in a tile 75 high the 60 × 35 cover spans y 20 to 55. The title starts at
  // its top edge and the author line ends at its bottom edge.
  auto cover = std::make_shared<UIImageView>(CGRectMake(15, (H - 35) / 2, 60, 35));
  cover->setTag(kCoverTag);
  cover->setImage(UIImage::imageNamed(kPlaceholderImage));
  addSubview(cover);
  const CGFloat titleLine = getDefaultFontWithSize(15)->lineHeight();
  auto title = std::make_shared<UILabel>(CGRectMake(85, (H - 35) / 2, W - 95, titleLine));
  title->setTag(kTitleTag);
  title->setFont(getDefaultFontWithSize(15));
  title->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(title);
  const CGFloat authorLine = getDefaultFontWithSize(9)->lineHeight();
  // Placed from the bottom up, so a font with another line height still ends level with the cover:
  // 11 high in a 75-point tile gives y 44.
  auto author = std::make_shared<UILabel>(CGRectMake(85, (H - 35) / 2 + 35 - authorLine, W - 95, authorLine));
  author->setTag(kAuthorTag);
  author->setFont(getDefaultFontWithSize(9));
  author->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  author->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(author);
}

std::string TeacherCourseView::authorLine(const Course& course) {
  if (!course.creator.empty() && !course.provideSchool.empty()) return course.creator + "（" + course.provideSchool + "）";
  if (!course.provideSchool.empty()) return course.provideSchool;
  return course.creator;
}

std::string TeacherCourseView::coverAddress(const std::string& imageUrl, int width, int height) {
  // Replaced first, escaped after: "/a/origin/b.jpg" at 120 and 70 becomes "/a/120_70c/b.jpg". An
  // address without "/origin/" is only escaped.
  return GlobalEncoder::URLEscapedAddress(Strings::replaceAll(
      imageUrl, "/origin/", "/" + std::to_string(width) + "_" + std::to_string(height) + "c/"));
}

void TeacherCourseView::setCourseInfo(const Course& course) {
  // An empty address starts no load and leaves the cover's present image. 120 × 70 is twice the
  // cover's size in points.
  if (auto* cover = dynamic_cast<UIImageView*>(viewWithTag(kCoverTag)); cover && !course.imageUrl.empty())
    setImageWithURL(*cover, coverAddress(course.imageUrl, 120, 70), UIImage::imageNamed(kPlaceholderImage));
  if (auto* title = dynamic_cast<UILabel*>(viewWithTag(kTitleTag))) title->setText(course.title);
  if (auto* author = dynamic_cast<UILabel*>(viewWithTag(kAuthorTag))) author->setText(authorLine(course));
}
