/*
 * Builds the bar at the top of a topic page: its title, the back button, the forward button and
 * the tappable name of a group or an author. The title text is worked out first and set on the
 * bar, because the author's styling searches the text the bar shows. A page opened from a shared
 * feed gets an empty title and the group's name with an icon in its place. Taps leave through the
 * host's callbacks, copied into the buttons while building, so the host has to be filled in
 * beforehand.
 */
#include "app/group/screens/topic/TopicPageTitle.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The title bar's name buttons: as wide as the name in the title's font, at most
// the title's width, 25 high in the bar's lower 44 points.
UIFontPtr topicTitleNameFont() { return getDefaultFontWithSize(ToolbarWithTitle::largeTitleFontSize()); }

// Measured in the same font that the buttons and the title calculation use; a different font here
// would cut the name off or leave a gap.
CGFloat topicTitleNameWidth(const std::string& name) {
  return std::min(sizeWithFont(name, topicTitleNameFont()).width, ToolbarWithTitle::titleWidth());
}

CGFloat topicTitleNameTop() { return ScreenParts::barHeight() - ToolbarWithTitle::kTitleHeight + 9; }

UIColor topicTitleNameColor() { return UIColor::colorWithRGB255(0, 153, 255); }

}  // namespace

// Later lines win over earlier ones. With group "Tea" and user "Ann" the title is the user format
// filled with "Ann"; a toolbar title replaces that, and a shared feed empties it whatever else is
// given.
std::string TopicPageTitle::computedTitle(const Texts& texts) {
  std::string title = TopicReplyListViewController::kDefaultTitle;
  if (!texts.groupName.empty()) title = texts.groupName;
  if (!texts.userName.empty()) title = stringWithFormat(TopicReplyListViewController::kUserTitleFormat, texts.userName);
  if (!texts.toolbarTitle.empty()) title = texts.toolbarTitle;
  if (texts.fromSharedFeed) title.clear();
  return title;
}

void TopicPageTitle::build(UIView& root, const Texts& texts) {
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, ScreenParts::barHeight()));
  bar_->setTitle(computedTitle(texts));
  // Has to follow the creation of bar_, whose width it uses and to which it adds its views.
  if (texts.fromSharedFeed) addGroupNameTitle(texts.sharedGroup);
  if (!texts.userName.empty()) styleUserNameInTitle(texts.userName);
  bar_->addSubview(GroupScreenChrome::backButton([back = host_.back] {
    if (back) back();
  }));
  auto forward = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button ends 6 points from the right edge: on a bar 320 wide it starts at 269 and ends at
  // 314.
  forward->setFrame(CGRectMake(root.bounds().size.width - 45 - 6, ScreenParts::barHeight() - 35, 45, 25));
  forward->setImage(UIImage::imageNamed("group_transmit.png"), UIControlStateNormal);
  forward->addTarget([forwarding = host_.forward](UIControl&, UIEvent*) {
    if (forwarding) forwarding();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(forward);
  root.addSubview(bar_);
}

// In place of a title: the share icon and the group's name in blue beside it,
// centred together; the name opens the group.
void TopicPageTitle::addGroupNameTitle(const std::string& name) {
  const CGFloat width = bar_->bounds().size.width;
  const CGFloat lower = ScreenParts::barHeight() - ToolbarWithTitle::kTitleHeight;
  auto icon = std::make_shared<UIImageView>(UIImage::imageNamed(TopicReplyListViewController::kNoteShareIcon));
  // Without the image the size is zero, and the name is then centred alone.
  const CGSize iconSize = icon->image() ? icon->image()->size() : CGSizeZero;
  const CGFloat nameWidth = topicTitleNameWidth(name);
  // Icon and name are centred as one block: in a bar 320 wide, an icon of 20 and a name of 100
  // start at 100, with the name from 120 to 220.
  const CGFloat left = (width - iconSize.width - nameWidth) / 2;
  icon->setFrame(CGRectMake(left, lower + (ToolbarWithTitle::kTitleHeight - iconSize.height) / 2, iconSize.width,
                            iconSize.height));
  bar_->addSubview(icon);
  groupNameButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  groupNameButton_->setFrame(CGRectMake(left + iconSize.width, topicTitleNameTop(), nameWidth, 25));
  groupNameButton_->setTitle(name, UIControlStateNormal);
  groupNameButton_->setTitleColor(topicTitleNameColor(), UIControlStateNormal);
  groupNameButton_->titleLabel()->setFont(topicTitleNameFont());
  groupNameButton_->addTarget([open = host_.openGroup](UIControl&, UIEvent*) {
    if (open) open();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(groupNameButton_);
}

// The author's name in the title showing, in blue, under a button that opens the
// author's page. A title without the name stays as it is.
void TopicPageTitle::styleUserNameInTitle(const std::string& name) {
  const std::string& title = bar_->title();
  const size_t at = title.find(name);
  // This happens when a toolbar title has replaced the one with the name, or a shared feed has
  // emptied it.
  if (at == std::string::npos) return;
  NSMutableAttributedString styled{NSAttributedString(title)};
  // find counts UTF-8 bytes, while attributed ranges count UTF-16 units. After two Chinese
  // characters the name starts at byte 6 but at unit 2, so the raw offset would colour the wrong
  // part.
  styled.addAttribute(NSForegroundColorAttributeName, topicTitleNameColor(),
                      NSMakeRange(Strings::byteOffsetToUtf16Index(title, at), Strings::utf16Length(name)));
  bar_->setTitleAttributedText(styled);
  bar_->setTitleBlock([open = host_.openAuthor] {
    if (open) open();
  });
  const CGFloat titleWidth = ToolbarWithTitle::titleWidth();
  const CGFloat shown = sizeWithFont(title, topicTitleNameFont()).width;
  // Left edge of the centred title text. With a bar of 320, a title box of 200 and a text of 120
  // it is 60 + 40 = 100; a text wider than the box starts at the box's edge, 60.
  const CGFloat x = (bar_->bounds().size.width - titleWidth) / 2 + std::max<CGFloat>(0, titleWidth - shown) / 2;
  if (UIButton* button = bar_->nameButton())
    button->setFrame(CGRectMake(x, topicTitleNameTop(), topicTitleNameWidth(name), 25));
}
