#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/CGGeometry.h"

#include "app/resource/screens/SourceListCells.h"
#include "app/resource/data/records/MoveToFolderRequest.h"

class FunctionAccessGate;
class MessageView;
class ScreenDispatchHost;
class UIView;
class UIViewController;
class rssSiteInfo;

// The subscribe button of the source rows on a screen that lists sources: the login
// check, the folder picker, and the source filed in the folder chosen (or "订阅失败"
// when it is subscribed already); an unsubscribed source leaves the store. The
// screen lays out the hint layer (`addSubscribingHints`) and redraws its rows' marks.
class SourceSubscribingRows : public RssSiteListCellDelegate, public MoveToFolderViewDelegate {
 public:
  ~SourceSubscribingRows() override;

  void collectionButtonPressedInRssSiteListCell(const ResModel& model) override;
  void removeFromCollectionInRssSiteListCell(const ResModel& model) override;
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t parentFid) override;
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override;
  // Stores the source first in the subscription store, with the screen's category when
  // it is new, and broadcasts it; "订阅失败" when the store holds it already.
  void addToRssSubscription(const std::shared_ptr<rssSiteInfo>& site);

 protected:
  // Pushes the folder picker for `site`, which is filed there once a folder is chosen.
  void pushFolderPicker(const std::shared_ptr<rssSiteInfo>& site);

  // The hint layer at `frame` of `root`, which lets touches through, the screen's hint
  // host and access gate on it; after a re-login, failed or not, the marks are read
  // again (a failed one leaves the pressed row with its add button).
  void addSubscribingHints(const std::shared_ptr<UIViewController>& screen, UIView& root, CGRect frame);

  // The screen itself, the picker's delegate.
  virtual std::shared_ptr<SourceSubscribingRows> subscribingScreen() = 0;
  // Redraws the rows' marks: while a login runs, after a cancelled choice.
  virtual void redrawSubscribedMarks() = 0;
  // After a folder was chosen: the marks again.
  virtual void subscriptionWasFiled() { redrawSubscribedMarks(); }
  // The category a new subscription records; nothing: the one the source came with.
  virtual std::optional<std::string> categoryOfNewSubscription() const { return std::nullopt; }
  // After a source left the store.
  virtual void subscriptionWasRemoved() {}

  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionAccessGate> gate_;

 private:
  std::shared_ptr<rssSiteInfo> pickedSite_;
};
