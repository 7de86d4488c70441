#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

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
  // The engine's web processes, each held by a view that loads nothing (made beside
  // the page that started the process), so that a process outlives its page: a page
  // opened later takes a process no open page runs on rather than starting its own.
  // Two open pages never share one (a page's script dialog or endless loop holds its
  // process, and ending a page that does not answer ends its process).
  struct EngineProcess {
    WebKitWebView* keeper = nullptr;
    long page = 0;  // the open page on it, 0: idle
  };
  std::vector<EngineProcess> processes_;
  void openPage(long page, double scale);
  void closePage(long page);
};
