/*
 * Lays out one lesson's page: the cover, name, school, lecturer, lesson count, summary and a play
 * button. The constructor creates the views with tags, setContent finds the labels by those tags
 * to fill them, and layoutSubviews then fits the summary to its new text and the page's height.
 * The cover and the play button both lead to playVideo, which passes the press to the delegate.
 */
#include "app/openclass/screens/RecommendedVideoViewItem.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "platform/core/Format.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace {

// The name label starts at y 164, directly below the cover, so a change here has to be matched in
// the label frames.
constexpr CGFloat kRecommendedCoverHeight = 164;

// The tag is what labelWithTag later searches for, so it must be unique among the views inside
// inner_.
std::shared_ptr<UILabel> recommendedLabel(UIView& parent, long tag, CGRect frame, const UIColor& colour,
                                          const std::string& text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setTag(tag);
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  label->setText(text);
  parent.addSubview(label);
  return label;
}

}  // namespace

RecommendedVideoViewItem::RecommendedVideoViewItem(CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width, h = frame.size.height;
  inner_ = std::make_shared<UIScrollView>(CGRectMake(0, 0, w, h));
  inner_->setScrollEnabled(false);
  inner_->setShowsHorizontalScrollIndicator(false);
  inner_->setShowsVerticalScrollIndicator(false);
  inner_->setBackgroundColor(UIColor::clearColor());
  inner_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(inner_);
  coverButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  coverButton_->setFrame(CGRectMake(0, 0, w, kRecommendedCoverHeight));
  coverButton_->setBackgroundColor(UIColor::colorWithRGB255(223, 228, 230));
  coverButton_->setImage(UIImage::imageNamed(kPlaceholderImage), UIControlStateNormal);
  coverButton_->layer().setShadowOpacity(0.5);
  coverButton_->layer().setShadowColor(UIColor::darkGrayColor());
  coverButton_->layer().setShadowRadius(1);
  coverButton_->layer().setShadowOffset(CGSizeMake(0, 1));
  coverButton_->addTarget([this](UIControl& c, UIEvent*) { playVideo(c); }, UIControlEventTouchUpInside);
  inner_->addSubview(coverButton_);
  const UIColor dark = UIColor::colorWithRGB255(51, 51, 51), grey = UIColor::colorWithRGB255(102, 102, 102);
  recommendedLabel(*inner_, kNameTag, CGRectMake(20, 164, w - 40, 35), dark, "");
  recommendedLabel(*inner_, kSchoolTag, CGRectMake(20, 199, w - 40, 18), grey, "学校：");
  recommendedLabel(*inner_, kLecturerTag, CGRectMake(20, 222, w - 40, 18), grey, "讲师：");
  recommendedLabel(*inner_, kLecturesTag, CGRectMake(20, 245, w - 40, 18), grey, "课时：");
  // The 333 is the summary's top at 268 plus 65 kept free at the bottom. The play button starts 60
  // above the bottom edge, which leaves 5 points between them.
  auto summary = recommendedLabel(*inner_, kSummaryTag, CGRectMake(20, 268, w - 40, std::max<CGFloat>(0, h - 333)),
                                  grey, "简介：");
  summary->setNumberOfLines(0);
  summary->setLineBreakMode(NSLineBreakByTruncatingTail);
  playButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  playButton_->setFrame(CGRectMake((w - 120) / 2, h - 60, 120, 25));
  playButton_->setTitle("播放课程", UIControlStateNormal);
  playButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  const UIColor blue = UIColor::colorWithRGB255(14, 111, 231);
  playButton_->setTitleColor(blue, UIControlStateNormal);
  playButton_->layer().setBorderWidth(1);
  playButton_->layer().setBorderColor(blue);
  playButton_->layer().setCornerRadius(1.5);
  playButton_->addTarget([this](UIControl& c, UIEvent*) { playVideo(c); }, UIControlEventTouchUpInside);
  inner_->addSubview(playButton_);
}

UILabel* RecommendedVideoViewItem::labelWithTag(long tag) const {
  // Gives null when no view has the tag or when the view found is not a label.
  return dynamic_cast<UILabel*>(inner_->viewWithTag(tag));
}

void RecommendedVideoViewItem::setContent(const std::shared_ptr<VideoLessonModel>& lesson) {
  // A null lesson leaves the page with its bare captions and the placeholder cover.
  if (!lesson) return;
  labelWithTag(kNameTag)->setText(lesson->lessonName);
  labelWithTag(kSchoolTag)->setText(stringWithFormat("学校：%@", lesson->lessonSchool));
  labelWithTag(kLecturerTag)->setText(stringWithFormat("讲师：%@", lesson->lessonTeacherName));
  labelWithTag(kLecturesTag)->setText(stringWithFormat("课时：%ld", lesson->lessonCount));
  labelWithTag(kSummaryTag)->setText(stringWithFormat("简介：%@", lesson->lessonDescription));
  // Without an address no image load is started and the button keeps the picture it has.
  if (!lesson->coverImageURL.empty())
    setImageWithURL(*coverButton_, lesson->coverImageURL, UIControlStateNormal, UIImage::imageNamed(kPlaceholderImage));
  // The summary's height depends on the text just set, so the layout has to run again.
  setNeedsLayout();
}

void RecommendedVideoViewItem::playVideo(UIView&) {
  // No lesson is passed along; the controller works out which one is meant from its current page.
  if (auto delegate = delegate_.lock()) delegate->playVideo();
}

// The summary shows only whole lines: the smaller of the text's height and the
// whole lines that fit the room it has.
void RecommendedVideoViewItem::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  // The cover and the play button have no autoresizing mask, so their frames are set again for the
  // present size.
  coverButton_->setFrame(CGRectMake(0, 0, w, kRecommendedCoverHeight));
  playButton_->setFrame(CGRectMake((w - 120) / 2, h - 60, 120, 25));
  UILabel* summary = labelWithTag(kSummaryTag);
  if (!summary) return;
  const CGFloat room = std::max<CGFloat>(0, h - 333);
  // The very large height lets the label report the full height of its text at this width.
  const CGFloat textHeight = summary->sizeThatFits(CGSizeMake(w - 40, 100000)).height;
  const CGFloat line = summary->font() ? summary->font()->lineHeight() : 17;
  // On a page 460 high the room is 127; with lines of 17, floor(127 / 17) = 7 lines fit and the
  // limit is 119, so no line is cut through. A line height of 0 would divide by zero, and the
  // plain room is used instead.
  const CGFloat whole = line > 0 ? std::floor(room / line) * line : room;
  // Text of two such lines needs 34 and gets a frame of 34. A taller frame would make the label
  // centre the text vertically, away from the line above.
  summary->setFrame(CGRectMake(20, 268, w - 40, std::min(textHeight, whole)));
}
