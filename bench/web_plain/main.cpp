// A plain WebKitGTK program in a process of its own, as the page host is: the web
// pages' benchmark (bench/web_pages.cpp) starts it with its end of a socket pair as
// descriptor 3 and times each request's round trip. One request a line:
//   load <url>   loads the address into its off-screen view, then takes a snapshot;
//                answers "drawn" once the snapshot is there
//   close        ends the view (answers "closed")
//   new          a new view in place of the one ended (answers "new")
//   eval <text>  evaluates the script; answers "=" and its value as text
// It answers "ready" once GTK runs (or "unavailable") and ends when the socket closes.
#include <gtk/gtk.h>
#include <glib-unix.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <string>

namespace {

constexpr int kSocket = 3;

void answer(std::string text) {
  text += '\n';
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t sent = ::write(kSocket, at, left);
    if (sent <= 0) _exit(0);
    at += sent;
    left -= static_cast<size_t>(sent);
  }
}

struct PlainView {
  GtkWidget* window = gtk_offscreen_window_new();
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());

  PlainView() {
    webkit_web_view_set_zoom_level(view, 2);
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 960);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  }
  ~PlainView() { gtk_widget_destroy(window); }

  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    webkit_web_view_get_snapshot(
        view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer) {
          cairo_surface_t* image = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
          if (image) cairo_surface_destroy(image);
          answer("drawn");
        },
        nullptr);
  }

  void evaluate(const std::string& script) {
    webkit_web_view_evaluate_javascript(
        view, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer) {
          JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
          std::string text = "=";
          if (value) {
            char* chars = jsc_value_to_string(value);
            if (chars) text += chars;
            g_free(chars);
            g_object_unref(value);
          }
          answer(std::move(text));
        },
        nullptr);
  }
};

PlainView* gView = nullptr;
std::string gInput;

void handle(const std::string& line) {
  if (line.rfind("load ", 0) == 0) {
    webkit_web_view_load_uri(gView->view, line.c_str() + 5);
  } else if (line == "close") {
    delete gView;
    gView = nullptr;
    answer("closed");
  } else if (line == "new") {
    if (!gView) gView = new PlainView();
    answer("new");
  } else if (line.rfind("eval ", 0) == 0) {
    gView->evaluate(line.substr(5));
  }
}

gboolean onReadable(gint, GIOCondition, gpointer) {
  char buffer[4096];
  const ssize_t got = ::read(kSocket, buffer, sizeof buffer);
  if (got <= 0) _exit(0);
  gInput.append(buffer, static_cast<size_t>(got));
  for (size_t end; (end = gInput.find('\n')) != std::string::npos;) {
    const std::string line = gInput.substr(0, end);
    gInput.erase(0, end + 1);
    handle(line);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main() {
  if (!gtk_init_check(nullptr, nullptr)) {
    answer("unavailable");
    return 1;
  }
  gView = new PlainView();
  g_unix_fd_add(kSocket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onReadable, nullptr);
  answer("ready");
  gtk_main();
  return 0;
}
