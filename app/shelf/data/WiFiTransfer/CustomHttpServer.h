#pragma once

#include <memory>
#include <string>

#include "platform/net/DeviceHttpServer.h"

// What the Wi-Fi transfer server tells its owner: a browser connected while no
// connection was open (on the server queue).
class CustomHttpServerDelete : public DeviceHttpServerDelegate {};

// The book transfer server: the device's own server whose connections are
// CustomHttpConnections. The owner sets the document root (the transfer page's
// folder, documentRootInBundle) and starts it.
class CustomHttpServer : public DeviceHttpServer {
 public:
  CustomHttpServer();

  void setDelegate(std::weak_ptr<CustomHttpServerDelete> delegate);
  std::shared_ptr<CustomHttpServerDelete> delegate() const { return delegate_.lock(); }

  // The folder of "Folivant.bundle/WiFiTransfer/index.html" in the main bundle; ""
  // when the page is missing.
  static std::string documentRootInBundle();

 private:
  std::weak_ptr<CustomHttpServerDelete> delegate_;
};
