#pragma once

#include <map>
#include <string>
#include <memory>

#include "platform/ui/webengine/PageHostChannel.h"
#include "platform/ui/webengine/host/PageHostCookieJar.h"

class PageHostView;
typedef struct _WebKitWebView WebKitWebView;

// The page host's side of the socket: reads the client's messages from GLib's main
// loop, makes and ends the web views they name and hands each view its messages.
// The host ends when the client closes its end. Besides the pages' messages it
// takes the client's cookie jar ("cookies", PageHostCookieJar) and the address
// every host of the client's connects to ("network": the engine's loads then go
// there as through a proxy, loopback addresses as they stand).
class PageHostServer {
 public:
  explicit PageHostServer(int socket);
  PageHostServer(const PageHostServer&) = delete;
  PageHostServer& operator=(const PageHostServer&) = delete;

  // Tells the client the host runs, then serves until the client is gone.
  void run();
  // What is readable now; false once the client is gone.
  bool readable();

 private:
  void handle(PageHostMessage& message);
  void send(PageHostMessage&& message);
  void connectEveryHostTo(const std::string& address);

  PageHostChannel channel_;
  std::unique_ptr<PageHostCookieJar> cookies_;
  std::string connectTo_;
  std::map<long, std::shared_ptr<PageHostView>> views_;
  // A view that loads nothing, made beside the first page and kept for the host's
  // life: the pages' engine process stays for the next page after the last closed.
  WebKitWebView* keeper_ = nullptr;
};
