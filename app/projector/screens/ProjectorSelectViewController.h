#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/projector/data/SocketConnector.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UITableView.h"

class MessageCenterView;
class NSTimer;
class ProjectorSelectViewController;
class ToolbarWithTitle;

class ProjectorSelectViewControllerDelegte {
 public:
  virtual ~ProjectorSelectViewControllerDelegte() = default;
  // Task 1: a PC was picked (the delegate closes the list).
  virtual void selecteIP(ProjectorSelectViewController&, const std::string& /*ip*/) {}
  // The back button, in either task, before the list leaves.
  virtual void ProjectorSelectViewControllerBackButtonTouch(ProjectorSelectViewController&) {}
};

// "投屏设置": the projection PCs announcing themselves nearby, refreshed every two
// seconds while the screen is shown. Task 0 mirrors the screen to the tapped PC over the
// application's link; task 1 hands the tapped PC's address to its delegate.
class ProjectorSelectViewController : public QMViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public SocketConnectorDelegate,
                                      public QMCopyableLabelDelegate {
 public:
  static constexpr const char* kTitle = "投屏设置";
  static constexpr const char* kHeaderText = "  选择要投射的设备";
  static constexpr const char* kFooterText =
      "通过联接投屏设备，您可以将手机屏幕无线发送到大屏上。请在连接大屏的PC机上安装“投屏”软件，软件下载地址：";
  static constexpr const char* kNoDeviceText = "附近没有可用的设备";
  static constexpr const char* kConnectedText = "连接成功";
  static constexpr const char* kBackImage = "goback_button_background.png";
  static constexpr const char* kSoftwarePath = "/app/server.zip";
  static constexpr const char* kDownloadHostKey = "downloadHost";
  static constexpr long kAddressLabelTag = 2015050502;
  static constexpr double kRefreshInterval = 2;

  static std::shared_ptr<ProjectorSelectViewController> create(int projectorTask = 0);
  ~ProjectorSelectViewController() override;

  int projectorTask() const { return projectorTask_; }
  void setDelegate(std::weak_ptr<ProjectorSelectViewControllerDelegte> delegate) { delegate_ = std::move(delegate); }
  // The PCs shown now (the listener's list at the last refresh).
  const std::vector<std::shared_ptr<UDPBroadCastInfo>>& shownPcs() const { return pcs_; }
  // The port the list hears announcements on (0 while it is not shown).
  int listeningPort() const { return listener_ ? listener_->listeningPort() : 0; }
  // The address of the PC software ("" without the setting).
  static std::string softwareAddress();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void refresh();
  void showHint(const std::string& text);
  void goBack();
  void closeViewController() { goBack(); }
  void backButtonTouch();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 43; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 10; }
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t) override { return 10; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t) override;
  std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int64_t) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  void didHandShake(SocketConnector&, bool success) override;
  void socketConnectorDidDisconnect(SocketConnector&) override {}
  void didQMCopyLabelClickedContentWithTag(int64_t tag) override;

 private:
  explicit ProjectorSelectViewController(int projectorTask) : projectorTask_(projectorTask) {}
  std::shared_ptr<ProjectorSelectViewController> self();
  std::shared_ptr<UIView> makeFooter(CGFloat width);
  bool isMirroringTo(const UDPBroadCastInfo& pc) const;

  int projectorTask_ = 0;
  std::shared_ptr<SocketConnector> listener_;
  std::vector<std::shared_ptr<UDPBroadCastInfo>> pcs_;
  // What the rows show, to tell the next round's changes.
  struct ShownPc {
    std::string ip, name;
    bool mirroring = false;
  };
  std::vector<ShownPc> shownPcs_;
  std::shared_ptr<NSTimer> timer_;
  PerformToken leaving_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> hint_;
  std::weak_ptr<ProjectorSelectViewControllerDelegte> delegate_;
};
