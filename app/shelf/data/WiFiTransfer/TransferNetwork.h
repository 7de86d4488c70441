#pragma once

#include <functional>
#include <string>

// What a Wi-Fi transfer page reads of the network, and the texts every such page
// (the shelf's screen, the cloud root's page) shows about it.
class TransferNetwork {
 public:
  static constexpr const char* kAddressHint = "请在电脑浏览器地址栏中输入";
  static constexpr const char* kSameWifiNotice = "手机与电脑务必在同一Wi-Fi内";
  static constexpr const char* kServiceOpen = "WIFI服务已开启";
  static constexpr const char* kServiceAbnormal = "WIFI服务异常";
  static constexpr const char* kServiceClosed = "WIFI服务已关闭";
  static constexpr const char* kWifiNameFormat = "已连接WI-FI名称为：%@";
  static constexpr const char* kNoWifi = "未连接到可用WI-FI网络";
  static constexpr const char* kStartFailed = "启动服务失败，请检查您的wifi网络是否正常";
  static constexpr const char* kWifiLogo = "Folivant.bundle/wifi_logo.png";

  // 0 none, 1 Wi-Fi, 2 mobile (as Reachability); the Wi-Fi's name and the device's
  // address, "" when missing.
  struct Facts {
    int status = 0;
    std::string wifiName;
    std::string ipAddress;
  };
  using Source = std::function<Facts()>;
  // The device's own: the shared reachability, the Wi-Fi name, the first running
  // interface's address.
  static Facts deviceFacts();
};
