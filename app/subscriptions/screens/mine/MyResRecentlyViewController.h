#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/ResSync.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class FunctionDispatcher;
class MessageView;
class QMResInfo;
class RssAppInfo;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;

// "最新使用": the first 50 resources of the user's recent-use log on the server,
// opened like the rows of "我的" but without the availability and login checks; a
// special topic or journal that opens as a page lands on its section page first.
// Made by the registry name "MyResRecentlyViewController".
class MyResRecentlyViewController : public UIViewController,
                                    public SubscribedRowTable<MyResRecentlyViewController>,
                                    public ResSyncDelegate {
 public:
  static constexpr const char* kScreenName = "MyResRecentlyViewController";
  static constexpr const char* kTitle = "最新使用";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kFailedText = "未知网络错误!";

  static std::shared_ptr<MyResRecentlyViewController> create();
  // Registers the maker of the registry name.
  static void install();
  MyResRecentlyViewController();

  const std::vector<std::shared_ptr<QMResInfo>>& arrListdata() const { return arrListdata_; }
  bool isLoading() const { return isLoading_; }
  bool hasGoback() const { return hasGoback_; }
  UIMyTableView* listTableView() const { return listTableView_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  UIButton* backButton() const { return backBtn_.get(); }
  FunctionDispatcher* dispatcher() const { return dispatcher_.get(); }
  // A section-page request is running.
  bool isOpeningSection() const { return openingSection_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void loadList();
  void triggerGoBack();
  // Opens one resource: its app message first, then the dispatcher; a market
  // folder opens nothing.
  void didSelectedResInfo(const std::shared_ptr<QMResInfo>& res);
  // A special topic or journal opening as a page: its section page over its own page.
  void showWebAppBrowserWithSection(const RssAppInfo& app);

  // ResSync: the log's answer (action 9).
  void ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) override;
  void ResSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;

  // --- the rows: no swipes, taps open ---
  std::optional<bool> canCloseEditStatu() override { return true; }
  std::optional<bool> canTriggerSwipeEvent() override { return false; }
  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerEditFolderEventInCellWithInfo(const SubscribedItem& item) override;

 private:
  friend class SubscribedRowTable<MyResRecentlyViewController>;
  const std::vector<std::shared_ptr<QMResInfo>>& tableRows() const { return arrListdata_; }
  SubscribedRows::RowKind tableRowKind() const { return {SubscribedRowKind::Own, {}, false}; }
  std::shared_ptr<MyResRecentlyViewController> self();

  std::vector<std::shared_ptr<QMResInfo>> arrListdata_;
  std::shared_ptr<ResSync> rssSync_;
  bool isLoading_ = false;
  bool hasGoback_ = false;
  bool openingSection_ = false;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UIMyTableView> listTableView_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
};
