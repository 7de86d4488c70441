#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/shelf/WiFiTransfer/CustomHttpServer.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class ToolbarWithTitle;
class TransferView;
class UIButton;
class UILabel;
class UIView;
struct NSNotification;

// Told when a Wi-Fi transfer starts and ends (the shelf holds back its folder
// watch meanwhile).
class WiFiTransferConDelegate {
 public:
  virtual ~WiFiTransferConDelegate() = default;
  virtual void didStartWifiUploadEvent() = 0;
  virtual void didFinishWifiUploadEvent() = 0;
};

// The screen "WIFI传书": while it is shown the transfer server runs, the address
// panel tells which address to type into a computer's browser and the lower area
// whether the phone is on a Wi-Fi network; once a browser connects the transfer
// view shows the uploads. Portrait only, main thread.
class WiFiTransferCon : public QMViewController, public CustomHttpServerDelete, public UIAlertViewDelegate {
 public:
  static constexpr const char* kTitle = "WIFI传书";
  static constexpr const char* kAddressHint = "请在电脑浏览器地址栏中输入";
  static constexpr const char* kSameWifiNotice = "手机与电脑务必在同一Wi-Fi内";
  static constexpr const char* kServiceOpen = "WIFI服务已开启";
  static constexpr const char* kServiceAbnormal = "WIFI服务异常";
  static constexpr const char* kServiceClosed = "WIFI服务已关闭";
  static constexpr const char* kWifiNameFormat = "已连接WI-FI名称为：%@";
  static constexpr const char* kNoWifi = "未连接到可用WI-FI网络";
  static constexpr const char* kStartFailed = "启动服务失败，请检查您的wifi网络是否正常";
  static constexpr const char* kLeaveQuestion = "图书还在上传，您仍然要退出么?";
  static constexpr long kLeaveAlertTag = 14163;
  static constexpr const char* kBackImage = "Folivant.bundle/book_store_nav_last.png";
  static constexpr const char* kWifiLogo = "Folivant.bundle/wifi_logo.png";

  // What the screen reads of the network: 0 none, 1 Wi-Fi, 2 mobile (as
  // Reachability); the Wi-Fi's name and the device's address, "" when missing.
  struct NetworkFacts {
    int status = 0;
    std::string wifiName;
    std::string ipAddress;
  };
  using NetworkSource = std::function<NetworkFacts()>;
  // The device's own: the shared reachability, the Wi-Fi name, the first running
  // interface's address.
  static NetworkFacts deviceNetworkFacts();

  WiFiTransferCon();
  ~WiFiTransferCon() override;

  void setDelegate(std::weak_ptr<WiFiTransferConDelegate> delegate) { delegate_ = std::move(delegate); }
  // Where the server listens: every address and a port the system picks, unless set.
  void setListenAddress(std::string address) { listenAddress_ = std::move(address); }
  void setListenPort(int port) { listenPort_ = port; }
  void setNetworkSource(NetworkSource source) { networkSource_ = std::move(source); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void startHttpServer();
  void stopHttpServer();
  bool wifiNetWorkIsAvailable();
  void wifiStatusChanged(const NSNotification& notification);
  void goBack();

  void didReceiveConnections() override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  CustomHttpServer* httpServer() const { return httpServer_.get(); }
  TransferView* transferView() const { return transferView_.get(); }
  UIView* ipView() const { return ipView_.get(); }
  UILabel* ipAddress() const { return ipAddress_.get(); }
  UILabel* wifiOpenOrClose() const { return wifiOpenOrClose_.get(); }
  UILabel* wifiName() const { return wifiName_.get(); }
  UILabel* wifiNotice() const { return wifiNotice_.get(); }
  UIButton* backButton() const { return backButton_.get(); }

 private:
  std::shared_ptr<WiFiTransferCon> self();
  void createTitleBar(CGFloat barHeight);
  void createAddressPanel(CGRect frame);
  void createStateArea(CGRect frame);
  void relayoutLabelsWifiName(const std::string& text);
  void observeUploads();
  void showPanel(bool addressPanel);

  std::weak_ptr<WiFiTransferConDelegate> delegate_;
  std::shared_ptr<UIView> ipView_;
  std::shared_ptr<UILabel> ipAddress_;
  std::shared_ptr<TransferView> transferView_;
  std::shared_ptr<UILabel> wifiOpenOrClose_;
  std::shared_ptr<UILabel> wifiName_;
  std::shared_ptr<UILabel> wifiNotice_;
  std::unique_ptr<CustomHttpServer> httpServer_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;

  std::string listenAddress_ = "0.0.0.0";
  int listenPort_ = 0;
  NetworkSource networkSource_;
  NSNotificationCenter::ObserverToken uploadObserver_;
  NSNotificationCenter::ObserverToken networkObserver_;
};
