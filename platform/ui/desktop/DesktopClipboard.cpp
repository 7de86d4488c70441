#include "platform/ui/desktop/DesktopClipboard.h"

#include <gtk/gtk.h>

#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIPasteboard.h"

namespace {

// A picture of the pasteboard as GTK's pixels, through its PNG form.
GdkPixbuf* pixbufOf(const UIImage& image) {
  const std::vector<uint8_t> png = UIImagePNGRepresentation(image);
  if (png.empty()) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return nullptr;
  GdkPixbuf* pixels = nullptr;
  if (gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    pixels = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixels) g_object_ref(pixels);
  }
  g_object_unref(loader);
  return pixels;
}

// A request to the clipboard's owner in flight: the clipboard object may be gone
// when the answer comes.
struct TextRequest {
  std::weak_ptr<DesktopClipboard> clipboard;
  std::function<void(DesktopClipboard&, const char*)> answer;
};

void onText(GtkClipboard*, const gchar* text, gpointer data) {
  std::unique_ptr<TextRequest> request(static_cast<TextRequest*>(data));
  if (auto clipboard = request->clipboard.lock()) request->answer(*clipboard, text);
}

}  // namespace

std::shared_ptr<DesktopClipboard> DesktopClipboard::install() {
  auto clipboard = std::make_shared<DesktopClipboard>(Private{});
  std::weak_ptr<DesktopClipboard> weak = clipboard;
  clipboard->observer_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIPasteboard::kChangedNotification, &UIPasteboard::generalPasteboard(), [weak](const NSNotification&) {
        if (RunLoop::isMainThread()) {
          if (auto c = weak.lock()) c->publish();
          return;
        }
        DispatchQueue::main().async([weak] {
          if (auto c = weak.lock()) c->publish();
        });
      });
  g_signal_connect(clipboard->clipboard_, "owner-change", G_CALLBACK(onOwnerChange), clipboard.get());
  // What the desktop held before the window opened is on the pasteboard from the start.
  clipboard->takeText({});
  return clipboard;
}

DesktopClipboard::DesktopClipboard(Private) : clipboard_(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)) {}

DesktopClipboard::~DesktopClipboard() {
  NSNotificationCenter::defaultCenter().removeObserver(observer_);
  g_signal_handlers_disconnect_by_data(clipboard_, this);
  // What the application copied stays on the desktop after it ends.
  gtk_clipboard_store(clipboard_);
}

void DesktopClipboard::takeText(std::function<void()> then) {
  auto* request = new TextRequest{weak_from_this(), [then = std::move(then)](DesktopClipboard& c, const char* text) {
                                    c.receive(text);
                                    if (then) then();
                                  }};
  gtk_clipboard_request_text(clipboard_, onText, request);
}

void DesktopClipboard::onOwnerChange(GtkClipboard*, void*, void* data) {
  static_cast<DesktopClipboard*>(data)->takeText({});
}

void DesktopClipboard::receive(const char* text) {
  if (!text) return;
  UIPasteboard& board = UIPasteboard::generalPasteboard();
  if (board.string() == std::string(text)) return;  // our own copy, back from the desktop
  receiving_ = true;
  board.setString(text);
  receiving_ = false;
}

void DesktopClipboard::publish() {
  if (receiving_) return;
  UIPasteboard& board = UIPasteboard::generalPasteboard();
  if (const auto text = board.string()) {
    gtk_clipboard_set_text(clipboard_, text->c_str(), static_cast<gint>(text->size()));
    return;
  }
  if (const auto image = board.image()) {
    if (GdkPixbuf* pixels = pixbufOf(*image)) {
      gtk_clipboard_set_image(clipboard_, pixels);
      g_object_unref(pixels);
      return;
    }
    Log::warning("desktop clipboard: the picture cannot be copied");
  }
  // Cleared: the desktop keeps what it held.
}
