#pragma once

#include <memory>
#include <string>

#include "app/shelf/data/WiFiTransfer/CustomHttpServer.h"
#include "app/shelf/data/WiFiTransfer/TransferNetwork.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIView.h"

class TransferView;
class UILabel;

// The cloud root's third page, "WIFI传书": while it is in a window the shelf's
// transfer server runs and the screen stays awake; the page shows the address to
// type into a browser and the Wi-Fi state, and the transfer view once a browser
// connects. A change to Wi-Fi restarts the server on the new address.
class CloudStorgeWifiTransferView : public UIView, public CustomHttpServerDelete {
  struct Passkey {};

 public:
  using NetworkFacts = TransferNetwork::Facts;
  using NetworkSource = TransferNetwork::Source;

  static std::shared_ptr<CloudStorgeWifiTransferView> create(CGRect frame);
  CloudStorgeWifiTransferView(Passkey, CGRect frame);
  ~CloudStorgeWifiTransferView() override;

  // Where the server listens (every address and a free port unless set).
  void setListenAddress(std::string address) { listenAddress_ = std::move(address); }
  void setNetworkSource(NetworkSource source) { networkSource_ = std::move(source); }

  void didMoveToWindow() override;
  void startHttpServer();
  void stopHttpServer();
  bool wifiNetWorkIsAvailable();
  void networkChanged();
  void didReceiveConnections() override;

  CustomHttpServer* httpServer() const { return server_.get(); }
  TransferView& transferView() const { return *transferView_; }
  UIView& addressPanel() const { return *addressPanel_; }
  UILabel& addressLabel() const { return *address_; }
  UILabel& stateLabel() const { return *state_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& noticeLabel() const { return *notice_; }

 private:
  std::weak_ptr<CloudStorgeWifiTransferView> weakSelf();
  void relayoutLabelsWifiName(const std::string& text);
  void showAddressPanel(bool address);

  std::shared_ptr<TransferView> transferView_;
  std::shared_ptr<UIView> addressPanel_;
  std::shared_ptr<UILabel> address_;
  std::shared_ptr<UILabel> state_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> notice_;
  std::unique_ptr<CustomHttpServer> server_;
  std::string listenAddress_ = "0.0.0.0";
  NetworkSource networkSource_ = &TransferNetwork::deviceFacts;
  NSNotificationCenter::ObserverToken uploadObserver_{};
  NSNotificationCenter::ObserverToken networkObserver_{};
};
