/*
 * Switches a chat's input bar between muted and usable, depending on whether the user owns the
 * group. `setSilent` leads to `keepSilent` or `cancelSilent`, and `applySilenceSwitch` does so
 * twice, first with the switch's value and then with the fetched group's. For a member the
 * banner's presence in the bar also records that bar and list were shifted, so the shift is made
 * and undone once.
 */
#include "app/chat/screens/ChatSilence.h"

#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

void ChatSilence::setSilent(bool silent) {
  if (silent) keepSilent();
  else cancelSilent();
}

void ChatSilence::applySilenceSwitch(bool on) {
  setSilent(on);
  // Then the server's word: the fetched group's description.
  EaseMob::sharedInstance().chatManager().asyncFetchGroupInfo(
      host_.chatter,
      [weak = weak_from_this()](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
        // If the fetch fails or the part is gone, the state set by the switch stays as it is.
        auto later = weak.lock();
        if (!later || error || !group) return;
        later->host_.groupFetched(group);
        ChatTool::parseGroupDescription(group->groupDescription(),
                                        [&later](bool silent, bool, bool) { later->setSilent(silent); });
      },
      &DispatchQueue::main());
}

UIView* ChatSilence::silentBanner() const { return host_.bar ? host_.bar->viewWithTag(kSilentBannerTag) : nullptr; }

void ChatSilence::growList(double change) {
  UITableView* table = host_.table ? host_.table() : nullptr;
  if (!table) return;
  // The list keeps its origin, so only its lower edge moves.
  CGRect list = table->frame();
  list.size.height += change;
  table->setFrame(list);
}

void ChatSilence::keepSilent() {
  silent_ = true;
  DXMessageToolBar* bar = host_.bar.get();
  if (!bar) return;
  if (host_.isOwner()) {
    const std::string normal = NSBundle::mainBundle().localizedStringForKey("message.toolBar.inputPlaceHolder");
    bar->setPlaceHolder(stringWithFormat(kOwnerSilentPlaceholder, normal));
    return;
  }
  // A repeated mute stops here; going on would push the bar down and stretch the list a second
  // time.
  if (silentBanner()) return;
  bar->endEditing(true);
  const CGFloat defaultHeight = DXMessageToolBar::defaultHeight();
  // Measured after editing ends, so a height change from that is counted. With a default of 50 and
  // a bar grown to 80, bar and list edge move down by 30, leaving 50 points where the bar stood.
  const CGFloat extra = bar->frame().size.height - defaultHeight;
  CGRect frame = bar->frame();
  frame.origin.y += extra;
  bar->setFrame(frame);
  growList(extra);
  silentBanner_ = std::make_shared<UILabel>(CGRectMake(0, 0, bar->bounds().size.width, defaultHeight));
  silentBanner_->setTag(kSilentBannerTag);
  silentBanner_->setText(kSilentBannerText);
  silentBanner_->setTextAlignment(NSTextAlignmentCenter);
  silentBanner_->setFont(getDefaultFontWithSize(17));
  silentBanner_->setTextColor(UIColor::whiteColor());
  silentBanner_->setBackgroundColor(UIColor::colorWithRGB255(234, 119, 128));
  silentBanner_->setOpaque(true);
  silentBanner_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->addSubview(silentBanner_);
  bar->setUserInteractionEnabled(false);
}

void ChatSilence::cancelSilent() {
  silent_ = false;
  DXMessageToolBar* bar = host_.bar.get();
  if (!bar) return;
  bar->setUserInteractionEnabled(true);
  // Only a member's mute left a shift to take back; an owner's leaves just the placeholder,
  // cleared below. The distance is measured anew, so it matches the earlier one as long as the
  // bar's height has not changed meanwhile.
  if (UIView* banner = silentBanner()) {
    banner->removeFromSuperview();
    silentBanner_.reset();
    const CGFloat extra = bar->frame().size.height - DXMessageToolBar::defaultHeight();
    CGRect frame = bar->frame();
    frame.origin.y -= extra;
    bar->setFrame(frame);
    growList(-extra);
  }
  bar->setPlaceHolder(std::nullopt);
}
