/*
 * Plugs the book connection into the device server through a factory, so the connections it makes
 * are CustomHttpConnections.
 */
#include "app/shelf/data/WiFiTransfer/CustomHttpServer.h"

#include "app/shelf/data/WiFiTransfer/CustomHttpConnection.h"
#include "platform/core/NSBundle.h"

CustomHttpServer::CustomHttpServer() {
  setConnectionFactory([](const DeviceHttpConnection::Config& config) -> std::unique_ptr<DeviceHttpConnection> {
    return std::make_unique<CustomHttpConnection>(config);
  });
}

void CustomHttpServer::setDelegate(std::weak_ptr<CustomHttpServerDelete> delegate) {
  // The base class's copy is taken first because the next line moves the argument away; both
  // levels then refer to the same owner.
  std::weak_ptr<DeviceHttpServerDelegate> base = delegate;
  delegate_ = std::move(delegate);
  DeviceHttpServer::setDelegate(std::move(base));
}

std::string CustomHttpServer::documentRootInBundle() {
  const std::string page = NSBundle::mainBundle().pathForResource("index", "html", "Folivant.bundle/WiFiTransfer");
  const size_t slash = page.rfind('/');
  return slash == std::string::npos ? std::string() : page.substr(0, slash);
}
