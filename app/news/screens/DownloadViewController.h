#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/me/screens/views/sideCellDefaultView.h"
#include "app/news/screens/DownloadSettingsViewController.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class rssNewsInfo;
class rssSiteInfo;

// One source's row of the offline download: its name and whether it is done, in
// progress or waiting.
class DownloadControllerTableCell : public UITableViewCell {
 public:
  static constexpr double kHeight = 55;
  DownloadControllerTableCell(CGFloat width, const std::string& name);
  void setStatus(bool done);
  void setProgressText();
  // "done", "ongoing" or "waiting", as shown.
  const std::string& state() const { return state_; }

 private:
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UIButton> status_;
  std::string state_;
};

// The screen "离线下载": for every source marked for offline reading, the first page
// of its items and each item's full text go into its news cache, on one worker that
// looks at an atomic cancel mark before each source, after each list and before each
// item. Only whole 200 answers become texts. The settings' changes reach the list
// while a run works.
class DownloadViewController : public QMViewController,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public DownloadSettingsDelegate,
                               public UIAlertViewDelegate,
                               public sideCellDefaultViewDelegate {
 public:
  static constexpr const char* kScreenName = "DownloadViewController";
  static constexpr const char* kTitle = "离线下载";
  static constexpr const char* kNoTaskText = "暂无下载任务";
  static constexpr const char* kNoTaskDetail = "点击设置离线下载内容";
  static constexpr const char* kNoTaskImage = "user_center_default_download.png";
  static constexpr const char* kWifiOnlyText = "当前设置只能在wifi网络下载哦";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";
  static constexpr const char* kUpdatedText = "更新了%ld个订阅源，快去阅读吧";
  static constexpr const char* kNothingNewText = "数据还没更新哦!";
  static constexpr double kTextTimeout = 10;
  static constexpr const char* kSettingsButtonText = "设置";

  DownloadViewController();
  ~DownloadViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void beginDownload();
  void cancelDownload();
  void resetDownloadArgument();
  // True when a run may start; `wifiOnly` tells a refusal by the Wi-Fi-only rule.
  static bool checkNetWork(bool& wifiOnly);

  void readOfflneStateChanged(const rssSiteInfo& site) override;
  void allReadOfflneStateChanged(bool on) override;
  void wifiOnlyStateChanged(bool on) override { wifiOnly_ = on; }
  void didDismissWithButtonIndex(UIAlertView&, long) override;
  void PressdBtnInDefaultView() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return DownloadControllerTableCell::kHeight;
  }

  // --- for tests ---
  bool isRunning() const { return running_; }
  int32_t currentDownloadCellIndex() const { return currentIndex_; }
  std::vector<std::string> sourceIds() const;
  MessageCenterView& hintBox() const { return *hintBox_; }
  sideCellDefaultView& placeholder() const { return *placeholder_; }
  UITableView& tableView() const { return *table_; }
  UIAlertView* alert() const { return alert_.get(); }
  // The title bar's "设置", made only when the product settings ask for it.
  UIButton* settingsButton() const { return settingsButton_.get(); }

 private:
  struct RunState;
  std::shared_ptr<DownloadViewController> self();
  static void run(std::weak_ptr<DownloadViewController> weak, std::shared_ptr<RunState> state, int32_t start);
  static bool fetchFullText(const rssNewsInfo& item, const std::string& siteUUID);
  std::shared_ptr<rssSiteInfo> sourceAt(size_t index) const;
  size_t sourceCount() const;
  void reloadList();
  void finish();
  // On the main thread when the worker stops; `finished` when it went through the list.
  void runEnded(bool finished);
  void showMessage(const std::string& text);
  void showPlaceholder(bool shown);

  mutable std::mutex listLock_;
  std::vector<std::shared_ptr<rssSiteInfo>> list_;
  std::atomic<int32_t> currentIndex_{-1};
  std::atomic<int64_t> downloadedRSSNumber_{0};
  std::atomic<bool> running_{false};
  std::shared_ptr<RunState> runState_;
  bool shouldBeginDownload_ = true;
  bool restartPending_ = false;
  bool isAlertShowing_ = false;
  bool wifiOnly_ = false;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UILabel> panelLabel_;
  std::shared_ptr<UIView> progressBar_;
  std::shared_ptr<UILabel> doneLabel_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<sideCellDefaultView> placeholder_;
  std::shared_ptr<UIButton> settingsButton_;
  std::shared_ptr<UIAlertView> alert_;
};
