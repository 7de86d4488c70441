/*
 * Places one button in a group page's bar and acts on its tap: a member gets the topic composer,
 * anybody else joins the group. Each tap reads the group from the host afresh. A join runs on a
 * background queue and replies on the main queue, where success marks the shared group record as
 * joined, switches the button to its compose image and posts a notice. buildButton must run before
 * the methods that change the button, since they use it unchecked.
 */
#include "app/group/screens/topic/SectionJoining.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

void SectionJoining::buildButton(UIView& bar, bool board) {
  const CGFloat width = bar.bounds().size.width;
  const CGFloat barHeight = ScreenParts::barHeight();
  publishButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // At width 320 a board's page gets x = 273, which leaves 10 points at the edge. Another page
  // gets x = 239, so the button ends at 276, where the 44-point menu button starts.
  const CGFloat publishX = board ? width - 37 - 10 : width - 44 - 37;
  publishButton_->setFrame(CGRectMake(publishX, barHeight - 32, 37, 25));
  publishButton_->setImage(UIImage::imageNamed(kComposeImage), UIControlStateNormal);
  publishButton_->setHidden(true);
  publishButton_->addTarget([weak = weak_from_this()](UIControl&, UIEvent*) {
    if (auto joining = weak.lock()) joining->publicationBtnAction();
  }, UIControlEventTouchUpInside);
  bar.addSubview(publishButton_);
}

void SectionJoining::showForGroup(const GroupInfo& group) {
  publishButton_->setImage(UIImage::imageNamed(group.hasJoin ? kComposeImage : kJoinImage), UIControlStateNormal);
  publishButton_->setHidden(false);
}

void SectionJoining::showCompose() {
  publishButton_->setImage(UIImage::imageNamed(kComposeImage), UIControlStateNormal);
}

void SectionJoining::resetSomeBtnState() {
  const auto group = host_.group();
  if (!group) return;
  const auto rights = host_.rights();
  // Somebody who has not joined sees the button whatever the rights say. For a member, absent
  // rights or an addTopic other than 1 hide it.
  const bool show = !group->hasJoin || (rights && rights->operationAuth && rights->operationAuth->addTopic == 1);
  publishButton_->setHidden(!show);
}

void SectionJoining::publicationBtnAction() {
  const auto group = host_.group();
  if (!group) return;
  host_.closeSheet();
  if (group->hasJoin) {
    if (auto page = host_.screen.lock()) {
      CreateTopicRequest composer;
      composer.groupId = group->groupId;
      GroupScreenChrome::push(*page, ScreenMakers::make(composer));
    }
    return;
  }
  goJoinCircle();
}

// Expects a group to be present, which publicationBtnAction has checked. joining_ drops further
// taps until the reply arrives, so one request runs at a time.
void SectionJoining::goJoinCircle() {
  if (joining_) return;
  joining_ = true;
  if (auto table = host_.table.lock()) table->cancelPullDownRefresh();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  host_.hint(kJoiningText, 0);
  // Both ids are copied here so that the background work holds plain strings and touches neither
  // the host nor the button.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = host_.group()->groupId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak = weak_from_this()](GroupAPI::Reply reply) {
        auto joining = weak.lock();
        if (!joining) return;
        // The flag, the network indicator and pull-down are restored before the outcome is looked
        // at, so a refused or unanswered join can be tried again.
        joining->joining_ = false;
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (auto table = joining->host_.table.lock()) table->enablePullDownRefresh();
        if (!reply) {
          joining->host_.hint(joining->host_.noAnswerText, std::nullopt);
        } else if (DictionaryValues::integer(*reply, "result") == 1) {
          joining->host_.hint(DictionaryValues::text(*reply, "msg"), std::nullopt);
          joining->succJoinSubmit();
        } else {
          joining->host_.hint(DictionaryValues::text(*reply, "errorMsg"), std::nullopt);
        }
      });
}

void SectionJoining::succJoinSubmit() {
  const auto group = host_.group();
  // The record changes before joined() and the notice, so whoever reads this group in response
  // finds hasJoin true.
  group->hasJoin = true;
  publishButton_->setImage(UIImage::imageNamed(kComposeImage), UIControlStateNormal);
  publishButton_->setHidden(false);
  host_.joined();
  // The page hears its own notice too, which runs its refresh entry.
  NSNotificationCenter::defaultCenter().postNotificationName(kAddGroupFinished, group.get());
}
