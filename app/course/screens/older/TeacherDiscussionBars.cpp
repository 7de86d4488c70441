/*
 * Builds the fixed views around a discussion list and turns taps on them into calls to the host's
 * functions. build has to run before the view accessors and the two enable setters, which
 * dereference views that only it creates. One routine makes both copies of the bar, differing in
 * their button tags, and the setters use those tags to switch both copies together. The screens
 * opened by the bar buttons come from ScreenMakers and are shown through the host's push.
 */
#include "app/course/screens/older/TeacherDiscussionBars.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kOlderDiscussBarHeight = 30;

// One device pixel in points: 0.5 at scale 2, a third of a point at scale 3.
CGFloat olderDiscussPixel() { return 1 / UIScreen::mainScreen().scale(); }

}  // namespace

TeacherDiscussionBars::TeacherDiscussionBars(Host host) : host_(std::move(host)) {}

void TeacherDiscussionBars::build(CGFloat width, UIMyTableView& table) {
  // Taller than the 30-point bar inside it: the clear remainder leaves a gap of 13 or 10 points
  // between the bar and the first topic.
  sectionHeaderView_ = std::make_shared<UIView>(
      CGRectMake(0, 0, width, Device::isIphone6OrLater() ? 43 : 40));
  sectionHeaderView_->setBackgroundColor(UIColor::clearColor());
  sectionHeaderView_->addSubview(makeDiscussionBar(width, kSectionGroupTag, kSectionPublishTag));
  topHeaderView_ = makeDiscussionBar(width, kFloatingGroupTag, kFloatingPublishTag);
  // The floating copy starts hidden. Nothing in this class shows it; the owner does that through
  // topHeaderView().
  topHeaderView_->setHidden(true);
  table.addSubview(topHeaderView_);
  createPromptView(width);
  createTopButton(table);
  createFooterView(width);
}

// The bar over the topics: "讨论", the publish and the group button, a hairline.
std::shared_ptr<UIView> TeacherDiscussionBars::makeDiscussionBar(CGFloat width, long groupTag, long publishTag) {
  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, width, kOlderDiscussBarHeight));
  bar->setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
  auto title = std::make_shared<UILabel>(CGRectMake(10, 0, 60, kOlderDiscussBarHeight));
  title->setText("讨论");
  title->setFont(getDefaultFontWithSize(17));
  title->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  title->setBackgroundColor(UIColor::clearColor());
  title->setTextAlignment(NSTextAlignmentLeft);
  bar->addSubview(title);
  auto group = UIButton::buttonWithType(UIButtonTypeCustom);
  // The two buttons share the right end, 40 points each: at width 320 publish covers x 240 to 280
  // and group 280 to 320.
  group->setFrame(CGRectMake(width - 40, 0, 40, kOlderDiscussBarHeight));
  group->setImage(UIImage::imageNamed("main_page_menu.png"), UIControlStateNormal);
  group->setBackgroundColor(UIColor::clearColor());
  group->setTag(groupTag);
  // Both buttons start disabled and change only through their own setter, so the group and publish
  // buttons can be enabled at different times.
  group->setEnabled(false);
  // The bars live as long as this part: the buttons call it directly.
  group->addTarget([this](UIControl&, UIEvent*) { toggleGroupInfoView(); }, UIControlEventTouchUpInside);
  bar->addSubview(group);
  auto publish = UIButton::buttonWithType(UIButtonTypeCustom);
  publish->setFrame(CGRectMake(width - 80, 0, 40, kOlderDiscussBarHeight));
  publish->setImage(UIImage::imageNamed("group_publish_btn.png"), UIControlStateNormal);
  publish->setBackgroundColor(UIColor::clearColor());
  publish->setTag(publishTag);
  publish->setEnabled(false);
  publish->addTarget([this](UIControl&, UIEvent*) { toggleCreateTopicView(); }, UIControlEventTouchUpInside);
  bar->addSubview(publish);
  // Lies inside the bar, on its last pixel row: at scale 2 it is 0.5 high at y 29.5.
  auto line = std::make_shared<UIView>(
      CGRectMake(0, kOlderDiscussBarHeight - olderDiscussPixel(), width, olderDiscussPixel()));
  line->setBackgroundColor(UIColor::colorWithRGB255(207, 207, 207));
  bar->addSubview(line);
  return bar;
}

void TeacherDiscussionBars::createPromptView(CGFloat width) {
  promptView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 210));
  promptView_->setBackgroundColor(UIColor::clearColor());
  // Hidden until the owner shows it through promptView(); build does not add it to the table,
  // unlike the floating bar.
  promptView_->setHidden(true);
  auto picture = std::make_shared<UIImageView>(CGRectZero);
  const UIImagePtr image = UIImage::imageNamed("tip_prompt.png");
  picture->setImage(image);
  // Without the image the width falls back to 105, which keeps the frame defined. The height is
  // 105 in either case.
  const CGFloat pictureWidth = image ? image->size().width : 105;
  // Measured from the right, so the picture ends 30 points before the edge whatever its width: 105
  // wide in a 320-point list starts at x 185.
  picture->setFrame(CGRectMake(width - 30 - pictureWidth, 0, pictureWidth, 105));
  promptView_->addSubview(picture);
  auto font = getDefaultFontWithSize(17);
  auto label = std::make_shared<UILabel>(CGRectMake(0, 110, width, font->lineHeight()));
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  label->setBackgroundColor(UIColor::clearColor());
  label->setText(kEmptyText);
  promptView_->addSubview(label);
}

void TeacherDiscussionBars::createTopButton(UIMyTableView& table) {
  const CGRect area = table.bounds();
  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Keeps 15 points to the right edge and 20 to the bottom: a 320 × 480 table gives x 261 and y
  // 416. The flexible left and top margins hold those distances when the table is resized.
  topButton_->setFrame(CGRectMake(area.size.width - 15 - 44, area.size.height - 20 - 44, 44, 44));
  topButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  topButton_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  topButton_->setHidden(true);
  // The handler takes its own copy of the host's function and does not capture this object, so the
  // table may keep the button after this object is gone.
  topButton_->addTarget([scroll = host_.scrollToTop](UIControl&, UIEvent*) { scroll(); }, UIControlEventTouchUpInside);
  table.addSubview(topButton_);
}

void TeacherDiscussionBars::createFooterView(CGFloat width) {
  footerView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  footerView_->setBackgroundColor(UIColor::clearColor());
  auto label = std::make_shared<UILabel>(CGRectMake(0, 10, width, 20));
  label->setText(kEndText);
  label->setTextAlignment(NSTextAlignmentCenter);
  // The size follows the device class, but the label stays 20 high and centred in the 40-point
  // footer.
  label->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  label->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  label->setBackgroundColor(UIColor::clearColor());
  footerView_->addSubview(label);
}

void TeacherDiscussionBars::setGroupButtonsEnabled(bool on) {
  // Each tag is looked up in both bars although it exists in one only. The lookup that finds
  // nothing fails the cast and is skipped, so the loop needs no pairing of tag and bar.
  for (long tag : {kSectionGroupTag, kFloatingGroupTag})
    for (UIView* bar : {sectionHeaderView_.get(), topHeaderView_.get()})
      if (auto* button = dynamic_cast<UIButton*>(bar->viewWithTag(tag))) button->setEnabled(on);
}

void TeacherDiscussionBars::setPublishButtonsEnabled(bool on) {
  // Same search as for the group buttons, over the publish tags.
  for (long tag : {kSectionPublishTag, kFloatingPublishTag})
    for (UIView* bar : {sectionHeaderView_.get(), topHeaderView_.get()})
      if (auto* button = dynamic_cast<UIButton*>(bar->viewWithTag(tag))) button->setEnabled(on);
}

void TeacherDiscussionBars::toggleCreateTopicView() {
  CreateTopicRequest request;
  request.groupBBSID = host_.bbsid();
  // The composer opens even while the group id is unknown; the request then carries the bbsid
  // alone. The group page below cannot do that.
  if (const auto group = host_.groupId()) request.groupId = *group;
  host_.push(ScreenMakers::make(request));
}

void TeacherDiscussionBars::toggleGroupInfoView() {
  const auto group = host_.groupId();
  // The id is read at the moment of the tap. Without one there is no page to ask for, so the call
  // does nothing, also when it comes from outside the buttons.
  if (!group) return;
  host_.push(ScreenMakers::make(GroupInfoRequest{*group, nullptr, {}}));
}
