#include "platform/ui/webengine/host/PageHostServer.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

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
  if (op == "open") {
    views_[page] = std::make_shared<PageHostView>(page, message.header.value("scale", 1.0),
                                                  [this](PageHostMessage&& out) { send(std::move(out)); });
    return;
  }
  auto found = views_.find(page);
  if (found == views_.end()) {
    // A page closed meanwhile: a call still gets its (empty) answer.
    if (const long call = message.header.value("call", 0L)) send(PageHostMessage(Json{{"call", call}}));
    return;
  }
  if (op == "close") {
    views_.erase(found);
    return;
  }
  std::shared_ptr<PageHostView> view = found->second;  // kept while it handles the message
  view->handle(message);
}
