#include "platform/ui/webengine/host/PageHostServer.h"

#include <algorithm>

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include "platform/ui/webengine/host/PageHostView.h"

namespace page_host_server_detail {

gboolean onReadable(gint, GIOCondition, gpointer data) {
  if (!static_cast<PageHostServer*>(data)->readable()) {
    // The client is gone: so is every page (the engine's processes follow their socket).
    _exit(0);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace page_host_server_detail

PageHostServer::PageHostServer(int socket) : channel_(socket) {}

void PageHostServer::run() {
  cookies_ = std::make_unique<PageHostCookieJar>([this](Json header) { send(PageHostMessage(std::move(header))); });
  send(PageHostMessage(Json{{"op", "ready"}}));
  g_unix_fd_add(channel_.socket(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                page_host_server_detail::onReadable, this);
  gtk_main();
}

bool PageHostServer::readable() {
  if (!channel_.receive(false)) return false;
  while (auto message = channel_.next()) handle(*message);
  return true;
}

void PageHostServer::send(PageHostMessage&& message) {
  if (!channel_.send(message)) _exit(0);
}

void PageHostServer::handle(PageHostMessage& message) {
  const std::string op = message.header.value("op", "");
  const long page = message.header.value("page", 0L);
  if (op == "cookies") {
    if (cookies_) cookies_->replace(message.header.value("cookies", Json::array()));
    return;
  }
  if (op == "network") {
    connectEveryHostTo(message.header.value("connectTo", ""));
    return;
  }
  if (op == "open") {
    openPage(page, message.header.value("scale", 1.0));
    return;
  }
  auto found = views_.find(page);
  if (found == views_.end()) {
    // A page closed meanwhile: a call still gets its (empty) answer.
    if (const long call = message.header.value("call", 0L)) send(PageHostMessage(Json{{"call", call}}));
    return;
  }
  if (op == "close") {
    closePage(page);
    return;
  }
  std::shared_ptr<PageHostView> view = found->second;  // kept while it handles the message
  view->handle(message);
}

void PageHostServer::openPage(long page, double scale) {
  if (views_.count(page)) closePage(page);
  const auto idle = std::find_if(processes_.begin(), processes_.end(), [](const auto& each) { return each.page == 0; });
  auto view = std::make_shared<PageHostView>(page, scale, [this](PageHostMessage&& out) { send(std::move(out)); },
                                             idle == processes_.end() ? nullptr : idle->keeper);
  if (idle != processes_.end()) {
    idle->page = page;
  } else {
    auto* keeper = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_related_view(view->webView())));
    processes_.push_back({keeper, page});
  }
  views_[page] = std::move(view);
}

void PageHostServer::closePage(long page) {
  views_.erase(page);
  bool kept = false;  // one idle process is kept, the others end
  for (auto each = processes_.begin(); each != processes_.end();) {
    if (each->page == page) each->page = 0;
    if (each->page == 0 && kept) {
      g_object_unref(each->keeper);
      each = processes_.erase(each);
      continue;
    }
    kept = kept || each->page == 0;
    ++each;
  }
}

void PageHostServer::connectEveryHostTo(const std::string& address) {
  if (address == connectTo_) return;
  connectTo_ = address;
  WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(webkit_web_context_get_default());
  if (address.empty()) {
    webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
    return;
  }
  // The engine's loads of every host reach the one address, each keeping its own
  // host (the request names its whole address); this machine's own addresses are
  // connected as they stand, as the client's are.
  const char* const loopback[] = {"127.0.0.1", "localhost", "::1", nullptr};
  WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(("http://" + address).c_str(), loopback);
  webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
  webkit_network_proxy_settings_free(settings);
}
