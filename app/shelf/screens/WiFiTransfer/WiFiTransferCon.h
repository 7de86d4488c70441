#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/shelf/data/WiFiTransfer/CustomHttpServer.h"
#include "app/shelf/data/WiFiTransfer/TransferNetwork.h"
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
  static constexpr const char* kAddressHint = TransferNetwork::kAddressHint;
  static constexpr const char* kSameWifiNotice = TransferNetwork::kSameWifiNotice;
  static constexpr const char* kServiceOpen = TransferNetwork::kServiceOpen;
  static constexpr const char* kServiceAbnormal = TransferNetwork::kServiceAbnormal;
  static constexpr const char* kServiceClosed = TransferNetwork::kServiceClosed;
  static constexpr const char* kWifiNameFormat = TransferNetwork::kWifiNameFormat;
  static constexpr const char* kNoWifi = TransferNetwork::kNoWifi;
  static constexpr const char* kStartFailed = TransferNetwork::kStartFailed;
  static constexpr const char* kLeaveQuestion = "图书还在上传，您仍然要退出么?";
  static constexpr long kLeaveAlertTag = 14163;
  static constexpr const char* kBackImage = "Folivant.bundle/book_store_nav_last.png";
  static constexpr const char* kWifiLogo = TransferNetwork::kWifiLogo;

  using NetworkFacts = TransferNetwork::Facts;
  using NetworkSource = TransferNetwork::Source;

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
