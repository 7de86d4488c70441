#include "app/resource/screens/SourceSubscribingRows.h"

#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/MessageView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"

SourceSubscribingRows::~SourceSubscribingRows() = default;

void SourceSubscribingRows::addSubscribingHints(const std::shared_ptr<UIViewController>& screen, UIView& root,
                                                CGRect frame) {
  messageView_ = MessageView::create(frame);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(screen, messageView_);
  gate_ = std::make_unique<FunctionAccessGate>(dispatchHost_);
  NSNotificationCenter::defaultCenter().addObserver(
      screen, FunctionAccessGate::kAutoLoginThreadOver, nullptr, [](UIViewController& shown, const NSNotification&) {
        if (auto* rows = dynamic_cast<SourceSubscribingRows*>(&shown)) rows->redrawSubscribedMarks();
      });
}

void SourceSubscribingRows::collectionButtonPressedInRssSiteListCell(const ResModel& model) {
  auto site = resModelAs<rssSiteInfo>(model);
  if (!site) return;
  std::weak_ptr<SourceSubscribingRows> weak = subscribingScreen();
  SourceSubscribing::confirmLoginStatusWithEventData(
      *dispatchHost_, *gate_, [this] { redrawSubscribedMarks(); },
      [weak, site] {
        if (auto screen = weak.lock()) screen->pushFolderPicker(site);
      });
}

void SourceSubscribingRows::pushFolderPicker(const std::shared_ptr<rssSiteInfo>& site) {
  pickedSite_ = site;
  SourceSubscribing::pushFolderPicker(*dispatchHost_, site,
                                      std::static_pointer_cast<MoveToFolderViewDelegate>(subscribingScreen()));
}

void SourceSubscribingRows::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                             int64_t parentFid) {
  if (pickedSite_) {
    pickedSite_->parentFid = parentFid;
    addToRssSubscription(pickedSite_);
  }
  subscriptionWasFiled();
}

void SourceSubscribingRows::addToRssSubscription(const std::shared_ptr<rssSiteInfo>& site) {
  if (!SourceSubscribing::isSubscribed(*site)) {
    if (auto category = categoryOfNewSubscription()) site->cateIdStr = *category;
  }
  SourceSubscribing::store(*dispatchHost_, site);
}

void SourceSubscribingRows::moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&,
                                                                         const std::string&) {
  redrawSubscribedMarks();
}

void SourceSubscribingRows::removeFromCollectionInRssSiteListCell(const ResModel& model) {
  auto site = resModelAs<rssSiteInfo>(model);
  if (!site) return;
  SourceSubscribing::removeRssSiteFromCollections(site);
  subscriptionWasRemoved();
}
