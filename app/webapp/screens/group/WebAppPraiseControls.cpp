/*
 * Builds the praise and forward buttons inside a bar handed to it and carries out their taps. Both
 * actions start by asking the host's WebAppReplyBar for its current topic, so that bar must exist
 * before a button is used. A praise passes through praiseTopic to TopicActions, and its outcome
 * comes back to a callback that updates the topic's praiser list and then redraws the button and
 * count from the topic. A forward packs the topic into a request and pushes the screen made for
 * it. The controls start hidden, and nothing here reveals them.
 */
#include "app/webapp/screens/group/WebAppPraiseControls.h"

#include <algorithm>

#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/TopicActions.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/screens/group/WebAppReplyBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

// The user at the front of the topic's praisers, or the user's entry taken out.
void webAppNotePraiser(TopicInfo& topic, bool praised) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  auto& praisers = topic.praiseUserArray;
  if (praised) {
    // The entry is filled from the locally stored user details, so the list can change without
    // another request. An empty real name falls back to the nickname.
    auto me = std::make_shared<User_Infor>();
    me->realName = BaseUserConfigInfo::getUserRealName();
    me->nickName = BaseUserConfigInfo::getUserNickName();
    if (me->realName.empty()) me->realName = me->nickName;
    me->phoneNumber = BaseUserConfigInfo::getUserPhoneNum();
    me->mailAddress = BaseUserConfigInfo::getUserMailaddres();
    me->uuid = uid;
    praisers.insert(praisers.begin(), me);
    return;
  }
  // Ids are compared without regard to case, so "AB12" matches "ab12". Null entries are skipped,
  // and when nothing matches the list stays as it was.
  const auto it = std::find_if(praisers.begin(), praisers.end(), [&](const std::shared_ptr<User_Infor>& p) {
    return p && Strings::lowercase(p->uuid) == Strings::lowercase(uid);
  });
  if (it != praisers.end()) praisers.erase(it);
}

}  // namespace

std::shared_ptr<WebAppPraiseControls> WebAppPraiseControls::create(const std::shared_ptr<WebAppViewController>& host) {
  return std::make_shared<WebAppPraiseControls>(Passkey{}, host);
}

// The host is held weakly because it owns the bar, which in turn owns these controls; a strong
// pointer would close a cycle.
WebAppPraiseControls::WebAppPraiseControls(Passkey, std::weak_ptr<WebAppViewController> host)
    : host_(std::move(host)) {}

// Positions count back from the right edge, and the flexible left margin keeps them there when the
// bar widens. In a bar 320 wide the praise button spans 221 to 243, the count 243 to 273 and the
// forward button 281 to 303.
void WebAppPraiseControls::addBarControls(UIView& bar) {
  const double width = bar.bounds().size.width;
  // The button keeps its handler and this object keeps the button, so a strong capture would keep
  // the controls alive for good.
  std::weak_ptr<WebAppPraiseControls> weak = weak_from_this();
  transmitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  transmitButton_->setFrame(CGRectMake(width - 17 - 22, 2, 22, 40));
  transmitButton_->setImage(UIImage::imageNamed(kTransmitImage), UIControlStateNormal);
  transmitButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  transmitButton_->setHidden(true);
  transmitButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto controls = weak.lock()) controls->transmitAction();
  }, UIControlEventTouchUpInside, this);
  bar.addSubview(transmitButton_);

  praiseButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  praiseButton_->setFrame(CGRectMake(width - 17 - 22 - 38 - 22, 2, 22, 40));
  praiseButton_->setImage(UIImage::imageNamed(kPraiseImage), UIControlStateNormal);
  praiseButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  praiseButton_->setHidden(true);
  praiseButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto controls = weak.lock()) controls->triggerPariseEvent();
  }, UIControlEventTouchUpInside, this);
  bar.addSubview(praiseButton_);

  praiseCountLabel_ = std::make_shared<UILabel>(CGRectMake(width - 17 - 22 - 38, 8, 30, 12));
  praiseCountLabel_->setTextColor(UIColor::colorWithRed(0, 0.6, 1, 1));
  praiseCountLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  praiseCountLabel_->setHidden(true);
  bar.addSubview(praiseCountLabel_);
}

void WebAppPraiseControls::triggerPariseEvent() {
  auto host = host_.lock();
  if (!host || !WebAppReplyBar::of(*host).topicInfor()) return;
  praiseTopic(WebAppReplyBar::of(*host).topicInfor()->isPraise ? 0 : 1);
}

// Only 1 praises; any other value withdraws. A call made while an earlier one is pending is
// dropped, not queued.
void WebAppPraiseControls::praiseTopic(int64_t action) {
  auto host = host_.lock();
  if (!host || isPraising_) return;
  auto topic = WebAppReplyBar::of(*host).topicInfor();
  if (!topic) return;
  // Set before the request starts, so an outcome delivered at once can clear it without being
  // overwritten afterwards.
  isPraising_ = true;
  const bool on = action == 1;
  TopicActions::praise(weak_from_this(), topic, on,
                       [weak = weak_from_this(), topic, on](const TopicActions::Outcome& outcome) {
                         auto controls = weak.lock();
                         auto host = controls ? controls->host_.lock() : nullptr;
                         if (!host) return;
                         // Cleared before the outcome is examined, so a refusal also lets the user
                         // try again.
                         controls->isPraising_ = false;
                         if (!outcome.done) {
                           host->displayMessageAtBottom(outcome.text);
                           return;
                         }
                         // Only the praiser list is changed here. The mark and count are read back
                         // from the topic, so they must already be up to date when the outcome
                         // arrives.
                         webAppNotePraiser(*topic, on);
                         controls->setTopicPraiseState(topic->isPraise);
                         controls->setTopicPraiseCount(topic->praiseCount);
                       });
}

void WebAppPraiseControls::setTopicPraiseState(bool praised) {
  if (praiseButton_)
    praiseButton_->setImage(UIImage::imageNamed(praised ? kPraisedImage : kPraiseImage), UIControlStateNormal);
}

// A count below 1 blanks the label: 3 shows "3", while 0 shows nothing.
void WebAppPraiseControls::setTopicPraiseCount(int64_t count) {
  if (praiseCountLabel_) praiseCountLabel_->setText(count >= 1 ? stringWithFormat("%ld", count) : "");
}

void WebAppPraiseControls::transmitAction() {
  auto host = host_.lock();
  if (!host) return;
  auto topic = WebAppReplyBar::of(*host).topicInfor();
  // Without a topic the record stays an empty object and the request still goes ahead with the
  // group id.
  Json record = Json::object();
  if (topic) record = Json{{"id", topic->ID}, {"circleID", topic->circleID}, {"title", topic->title},
                           {"content", topic->textContent}, {"createrID", topic->createrID}};
  TransmitCenterRequest request;
  request.item = {{"groupID", host->groupID}, {"topic", record}};
  request.userUID = BaseUserConfigInfo::getUserUID();
  request.userFID = BaseUserConfigInfo::getppFidString();
  // The attachment is added to the item built above, so it must come after that assignment, which
  // replaces the whole object. It travels as an array of one.
  if (topic && topic->sourceType > 0 && topic->hasValidAttachment())
    if (auto attachment = topic->defaultAttachmentDictionary()) request.item["attachment"] = Json::array({*attachment});
  auto screen = ScreenMakers::make(request);
  if (screen) host->customPushStyleShowViewController(screen, true);
}
