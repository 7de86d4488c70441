/*
 * Builds two title-bar buttons that share one spot and shows the one that fits the source's
 * subscription state. A tap on the subscribe button runs the login check, then opens the folder
 * picker, whose answer comes back through the delegate call that stores the source and refreshes
 * the buttons. The source record is shared and changed in place, so other holders of it see the
 * new folder and category. A shared_ptr must own the object before build() runs, because the tap
 * handlers hold it weakly.
 */
#include "app/news/screens/NewsSourceButtons.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

namespace {

UIColor newsListButtonColor() { return UIColor::colorWithRed(0, 0.612, 0.984); }

// The button starts hidden, so nothing shows until the button rule has picked one.
std::shared_ptr<UIButton> newsListTitleButton(const std::string& title, CGFloat x, CGFloat y) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(x, y, 45, 25));
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(newsListButtonColor(), UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(newsListButtonColor());
  button->layer().setCornerRadius(1.5);
  button->setHidden(true);
  return button;
}

}  // namespace

// Both buttons get the same frame, 45 wide and 10 from the right edge: a width of 320 puts them at
// x = 265. The rule therefore has to keep at least one of them hidden.
void NewsSourceButtons::build(ToolbarWithTitle& toolbar, CGFloat width) {
  const CGFloat x = width - 10 - 45;
  const CGFloat y = AccountTitleBar::buttonTop();
  const std::weak_ptr<NewsSourceButtons> weak = weak_from_this();
  subscribeButton_ = newsListTitleButton(kSubscribeText, x, y);
  subscribeButton_->addTarget(guardedBy(weak, [](NewsSourceButtons& buttons) { buttons.addToRssSubscription(); }),
                              UIControlEventTouchUpInside);
  toolbar.addSubview(subscribeButton_);
  // The right to join is checked once, here. Without it groupButton_ stays null, and a subscribed
  // source shows no button at all.
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    groupButton_ = newsListTitleButton(kDiscussText, x, y);
    groupButton_->addTarget(guardedBy(weak, [](NewsSourceButtons& buttons) { buttons.openResGroup(); }),
                            UIControlEventTouchUpInside);
    toolbar.addSubview(groupButton_);
  }
  applyButtonRule();
}

void NewsSourceButtons::applyButtonRule() {
  if (!subscribeButton_) return;
  const bool subscribed = host_.fromMainPage == 1 || SourceSubscribing::isSubscribed(*host_.site);
  if (groupButton_) groupButton_->setHidden(!subscribed);
  subscribeButton_->setHidden(subscribed);
}

// Goes by the stored state alone and leaves fromMainPage out, so a home-page source that is no
// longer subscribed gets its subscribe button back.
void NewsSourceButtons::didChangedSubscribeState() {
  if (!subscribeButton_) return;
  const bool subscribed = SourceSubscribing::isSubscribed(*host_.site);
  if (groupButton_) groupButton_->setHidden(!subscribed);
  subscribeButton_->setHidden(subscribed);
}

void NewsSourceButtons::addToRssSubscription() {
  // The continuation may run after a login, well after the tap. It keeps the site alive but not
  // the buttons, and opens no picker if they are gone by then.
  auto site = host_.site;
  std::weak_ptr<NewsSourceButtons> weak = weak_from_this();
  SourceSubscribing::confirmLoginStatusWithEventData(
      *host_.dispatch, *host_.gate, [] {},
      [weak, site] {
        auto buttons = weak.lock();
        if (!buttons) return;
        SourceSubscribing::pushFolderPicker(*buttons->host_.dispatch, site,
                                            std::static_pointer_cast<MoveToFolderViewDelegate>(buttons));
      });
}

void NewsSourceButtons::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                        int64_t parentFid) {
  // The folder has to be set before store(), which takes the record as it stands.
  host_.site->parentFid = parentFid;
  // The market category the list was opened under files the new subscription; the
  // record is stored with it.
  if (!host_.cataID.empty() && !SourceSubscribing::isSubscribed(*host_.site)) host_.site->cateIdStr = host_.cataID;
  SourceSubscribing::store(*host_.dispatch, host_.site);
  applyButtonRule();
}

void NewsSourceButtons::openResGroup() {
  const rssSiteInfo& site = *host_.site;
  const std::string type = site.siteType == rssSiteInfo::kNewspaper   ? "2001"
                           : site.siteType == rssSiteInfo::kWebReading ? "2000"
                                                                       : "";
  const Json group{{"name", site.siteName}, {"type", type}, {"sid", site.siteUUID}};
  if (host_.push) host_.push(ScreenMakers::make(EnterSectionRequest::ofResource(group.dump())));
}
