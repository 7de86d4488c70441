#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/screens/folders/FolderLinks.h"
#include "app/subscriptions/screens/folders/FolderRows.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/petal/screens/PetalResultView.h"
#include "platform/ui/UITableView.h"

// The rows of a folder someone else keeps, on a screen `T`
// (`class T : public FolderViewerRows<T>, ...`): they open on a tap (a row's swipe
// panel open anywhere takes the tap and closes), and delete, move and long press do
// nothing. `T` gives `folderTable()` (its table, or null before it is made) and
// `didTriggerSingleTapEventInCellWithInfo`.
template <class T>
class FolderViewerRows : public SubscribedResViewCellDelegate {
 public:
  std::optional<bool> canShowEditStatus() override { return SubscribedRows::noRowOpenIn(screen().folderTable()); }
  std::optional<bool> canCloseEditStatu() override { return true; }
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem&) override { return true; }
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem&) override { return true; }
  bool didTriggerLongPressEventInCellWithInfo(const SubscribedItem&) override { return true; }
  bool didTriggerAddToEventInCellWithInfo(const SubscribedItem&) override { return true; }

 protected:
  // A row's tap, as its cell's: nothing out of `rows`' range.
  void tapRow(UITableView& table, const NSIndexPath& path, const std::vector<std::shared_ptr<QMResInfo>>& rows) {
    if (const auto item = SubscribedRows::tappedAt(table, rows, path)) screen().didTriggerSingleTapEventInCellWithInfo(*item);
  }

 private:
  T& screen() { return static_cast<T&>(*this); }
};

// A viewer's folder whose resources can be subscribed into the user's own folders
// and whose petal badges show their counts: the add button waits for a login, then
// asks for the folder, files the subscription there and says so at the bottom.
// `T` gives besides `dispatcher_`, `dispatchHost_` and `reloadRows()`, and makes
// `FolderSubscribing<T>` a friend.
template <class T>
class FolderSubscribing : public FolderViewerRows<T>, public MoveToFolderViewDelegate {
 public:
  bool didTriggerAddToEventInCellWithInfo(const SubscribedItem& item) override {
    const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
    if (!held || !*held || !screen().dispatcher_) return true;
    const auto res = *held;
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(screen().sharedController());
    FolderLinks::afterLogin(
        *screen().dispatcher_,
        [weak, res] {
          if (auto owner = weak.lock()) owner->showFolderChooser(res);
        },
        [this] { screen().reloadRows(); });
    return true;
  }
  bool didTriggerPetalTapEventInCellWithInfo(const SubscribedItem& item) override {
    const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
    if (!held || !*held) return true;
    petalView_ = SubscribedRows::showPetals(screen().view(), **held);
    return true;
  }
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t parentFid) override {
    const auto res = std::move(pendingAdd_);
    pendingAdd_.reset();
    const std::string text = FolderLinks::fileSubscription(res, parentFid);
    if (!text.empty()) screen().dispatchHost_->displayMessageAtBottom(text);
    screen().reloadRows();
  }
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override {
    pendingAdd_.reset();
    screen().reloadRows();
  }

 protected:
  void showFolderChooser(const std::shared_ptr<QMResInfo>& res) {
    pendingAdd_ = res;
    FolderLinks::chooseFolderFor(*screen().dispatcher_, res, 1,
                                 std::dynamic_pointer_cast<MoveToFolderViewDelegate>(screen().sharedController()));
  }

 private:
  T& screen() { return static_cast<T&>(*this); }

  std::shared_ptr<QMResInfo> pendingAdd_;
  std::shared_ptr<PetalResultView> petalView_;
};
