#include "platform/ui/webengine/WebEnginePageHost.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <map>
#include <cmath>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWheelTarget.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/webengine/PageHostProcess.h"

namespace web_engine_detail {

double gEvaluationCeiling = 5.0;

// The address of a message page's reload link: its tap loads the web view's
// document again (the engine's navigation goes to the web view, never the network).
constexpr const char* kReloadAddress = "about:reload-page";

std::string messagePage(const std::string& title, const std::string& detail, bool reloadable) {
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
      "<title>" + HtmlEntities::escape(title) + "</title><style>body{font-family:sans-serif;margin:40px 24px;"
      "color:#333;text-align:center}h1{font-size:20px}p{font-size:14px;color:#777;word-break:break-all}"
      "#reload{display:inline-block;margin-top:16px;padding:10px 28px;font-size:16px;color:#fff;"
      "background:#0099ff;border-radius:4px;text-decoration:none}</style>"
      "</head><body><h1>" + HtmlEntities::escape(title) + "</h1><p>" + HtmlEntities::escape(detail) + "</p>";
  if (reloadable) page += std::string("<a id=\"reload\" href=\"") + kReloadAddress + "\">" + WebEnginePageHost::kReloadText + "</a>";
  return page + "</body></html>";
}

// A frame of the page host's in shared memory, mapped as the picture's pixels
// (no copy). When the picture goes, the mapping goes and the host may reuse it.
std::shared_ptr<UIImage> mappedFrame(int fd, int width, int height, int stride, CGFloat scale,
                                     std::function<void()> released) {
  if (fd < 0 || width <= 0 || height <= 0 || stride < width * 4) return nullptr;
  const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // Private: the pixels are only read here, and the host never sees a write.
  void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32,
                                                                 width, height, stride);
  struct Mapping {
    void* data;
    size_t size;
    std::function<void()> released;
  };
  static cairo_user_data_key_t mappingKey;
  cairo_surface_set_user_data(surface, &mappingKey, new Mapping{data, size, std::move(released)}, +[](void* p) {
    std::unique_ptr<Mapping> mapping(static_cast<Mapping*>(p));
    munmap(mapping->data, mapping->size);
    // The last holder may be on any thread: the host hears it from the main one.
    RunLoop::main().post(std::move(mapping->released));
  });
  return ui_internal::imageFromSurface(surface, scale);
}

class WebEngineSurfaceView : public UIImageView, public UITextInput, public UIWheelTarget {
 public:
  explicit WebEngineSurfaceView(CGRect frame) : UIImageView(frame) {
    setUserInteractionEnabled(true);
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  }
  std::function<void(int phase, CGPoint point)> onTouch;  // 0 began, 1 moved, 2 ended
  std::function<void()> onResize;
  std::function<void(const std::string& text)> onText;
  std::function<void(const char* key)> onKey;  // "backspace" or "return"
  std::function<void(CGPoint point, CGFloat dy)> onWheel;
  std::function<void(const std::string& composition)> onCompose;
  bool fieldFocused = false;  // the page's focus is in a field it can type into

  void touchesBegan(const UITouchSet& touches, UIEvent*) override { forward(0, touches); }
  void touchesMoved(const UITouchSet& touches, UIEvent*) override { forward(1, touches); }
  void touchesEnded(const UITouchSet& touches, UIEvent*) override { forward(2, touches); }
  void touchesCancelled(const UITouchSet& touches, UIEvent*) override { forward(2, touches); }
  void layoutSubviews() override {
    if (onResize) onResize();
  }
  // The page scrolls itself: the wheel goes to it, not to a scroll view around it.
  bool wheelScrolled(CGPoint point, CGFloat dy) override {
    if (!onWheel) return false;
    onWheel(point, dy);
    return true;
  }

  bool canBecomeFirstResponder() const override { return fieldFocused; }
  bool becomeFirstResponder() override {
    if (isFirstResponder()) return true;
    if (!UIImageView::becomeFirstResponder()) return false;
    UIKeyboard::shared().inputDidBeginEditing();
    return true;
  }
  bool resignFirstResponder() override {
    if (!isFirstResponder()) return true;
    UIImageView::resignFirstResponder();
    UIKeyboard::shared().inputDidEndEditing();
    return true;
  }

  bool hasText() const override { return true; }
  void insertText(const std::string& text) override {
    marked_.clear();
    if (onText) onText(text);
  }
  void deleteBackward() override {
    if (onKey) onKey("backspace");
  }
  // A composition shows in the page's field until it is typed or dropped.
  void setMarkedText(const std::string& markedText) override {
    if (markedText == marked_) return;
    marked_ = markedText;
    if (onCompose) onCompose(marked_);
  }
  void unmarkText() override {
    if (!marked_.empty()) insertText(std::string(marked_));
  }
  const std::string& markedText() const override { return marked_; }
  NSRange markedTextRange() const override { return NSRange{NSNotFound, 0}; }
  void returnKeyPressed() override {
    if (onKey) onKey("return");
  }
  const UITextInputTraits& textInputTraits() const override { return traits_; }
  std::shared_ptr<UIView> inputAccessoryView() const override { return nullptr; }
  // The page keeps its own selection.
  NSRange selectedRange() const override { return NSRange{}; }
  void setSelectedRange(NSRange) override {}
  CGRect caretRectForPosition(UITextPosition) override { return CGRectZero; }
  CGRect firstRectForRange(const UITextRange&) override { return CGRectZero; }

 protected:
  size_t documentLength() const override { return 0; }

 private:
  void forward(int phase, const UITouchSet& touches) {
    if (touches.empty() || !onTouch) return;
    onTouch(phase, touches.front()->locationInView(this));
  }

  std::string marked_;
  UITextInputTraits traits_;
};

// A page's alert, confirm or prompt as the client's alert: an empty title, the
// page's message, "确定" (and "取消" for a question); a prompt's field holds its
// default text. The answer goes back to the page's waiting script.
class PageDialog : public UIAlertViewDelegate {
 public:
  using Answer = std::function<void(bool confirmed, const std::string& text)>;

  PageDialog(const std::string& kind, const std::string& message, const std::string& text, Answer answer)
      : answer_(std::move(answer)) {
    const bool question = kind != "alert";
    alert_ = UIAlertView::create("", message, {}, question ? std::optional<std::string>("取消") : std::nullopt,
                                 {"确定"});
    if (kind == "prompt") {
      alert_->setAlertViewStyle(UIAlertViewStylePlainTextInput);
      if (UITextField* field = alert_->textFieldAtIndex(0)) field->setText(text);
    }
  }
  void show(const std::shared_ptr<PageDialog>& self) {
    alert_->setDelegate(self);
    alert_->show();
  }
  // Taken away unanswered: the page went, and its host closed the page's own panel.
  void close() {
    answer_ = nullptr;
    alert_->setDelegate({});
    alert_->dismissWithClickedButtonIndex(alert_->cancelButtonIndex(), false);
  }

  void clickedButtonAtIndex(UIAlertView& alert, long index) override {
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (!answer) return;
    UITextField* field = alert.textFieldAtIndex(0);
    answer(index == alert.firstOtherButtonIndex(), field ? field->text() : std::string());
  }

 private:
  Answer answer_;
  std::shared_ptr<UIAlertView> alert_;
};

// Drags on the native views above the document (its header) scroll the page, as
// the phone's web view scrolls them with it; the page's own picture takes its
// touches itself.
class HeaderDrags : public UIGestureRecognizerDelegate {
 public:
  explicit HeaderDrags(std::weak_ptr<UIView> surface) : surface_(std::move(surface)) {}
  // Up and down only: sideways drags stay with the header's own scrollers.
  bool gestureRecognizerShouldBegin(UIGestureRecognizer& pan) override {
    const CGPoint moved = static_cast<UIPanGestureRecognizer&>(pan).translationInView(pan.view());
    return std::abs(moved.y) >= std::abs(moved.x);
  }
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override {
    auto surface = surface_.lock();
    return !surface || !touch.view() || !touch.view()->isDescendantOfView(surface.get());
  }

 private:
  std::weak_ptr<UIView> surface_;
};

}  // namespace web_engine_detail

struct WebEnginePageHost::Engine : std::enable_shared_from_this<Engine> {
  std::weak_ptr<UIView> webView;
  std::shared_ptr<PageHostProcess> process;
  long page = 0;  // the page's number in the host (0: none)
  std::shared_ptr<web_engine_detail::WebEngineSurfaceView> surface;
  CGFloat scale = 1;
  int pixelWidth = 0;
  int pixelHeight = 0;
  bool finished = false;
  long loads = 0;  // the number of the document handed over last
  long frames = 0;
  std::shared_ptr<UIImage> lastFrame;
  std::string message;
  std::map<long, std::shared_ptr<web_engine_detail::PageDialog>> dialogs;  // shown, unanswered
  std::shared_ptr<web_engine_detail::HeaderDrags> headerDrags;
  std::shared_ptr<UIPanGestureRecognizer> headerPan;  // on the scroll view, while the page scrolls itself

  UIWebView* web() const { return static_cast<UIWebView*>(webView.lock().get()); }

  void create(UIWebView& owner);
  // The page in the host, opened (again, after the host ended) when there is none.
  bool ensurePage();
  void closePage();
  void destroy();
  void send(Json header, std::string bytes = {});
  // A finger on the page: 0 down, 1 moved, 2 up (the host tells a tap from a drag).
  void touch(int phase, CGPoint point, bool drag = false) {
    send({{"op", "touch"}, {"phase", phase}, {"x", point.x}, {"y", point.y}, {"drag", drag}});
  }
  void headerDragged(UIGestureRecognizer& pan);
  void received(PageHostMessage& message);
  void fitToView();
  void load(const std::string& html, const std::string& mimeType, const std::string& url);
  // In place of the page; a reloadable one offers the link that loads the page again.
  void showMessage(const std::string& title, const std::string& detail, bool reloadable = false);
  void frameArrived(PageHostMessage& message);
  void navigation(const Json& ask);
  void networkLoadRefused(const std::string& address);
  void showDialog(const Json& ask);
  void closeDialogs();
  // The surface takes the keyboard while a field of the page has the focus.
  void fieldFocusChanged(bool focused);
  // Where the surface goes: over the web view, or (with a top inset) into its
  // scroll view below the native views there, which then follow the page's scroll.
  void placeSurface();
  void pageScrolled(CGFloat y, CGFloat height);
};

void WebEnginePageHost::Engine::create(UIWebView& owner) {
  using namespace web_engine_detail;
  webView = owner.sharedView();
  scale = std::max<CGFloat>(1, UIScreen::mainScreen().scale());
  surface = std::make_shared<WebEngineSurfaceView>(owner.bounds());
  std::weak_ptr<Engine> weak = weak_from_this();
  surface->onTouch = [weak](int phase, CGPoint point) {
    if (auto self = weak.lock()) self->touch(phase, point);
  };
  surface->onResize = [weak] {
    if (auto self = weak.lock()) self->fitToView();
  };
  surface->onText = [weak](const std::string& text) {
    if (auto self = weak.lock()) self->send({{"op", "text"}}, text);
  };
  surface->onKey = [weak](const char* key) {
    if (auto self = weak.lock()) self->send({{"op", "key"}, {"key", key}});
  };
  surface->onCompose = [weak](const std::string& composition) {
    if (auto self = weak.lock()) self->send({{"op", "compose"}}, composition);
  };
  surface->onWheel = [weak](CGPoint point, CGFloat dy) {
    if (auto self = weak.lock()) self->send({{"op", "wheel"}, {"x", point.x}, {"y", point.y}, {"dy", dy}});
  };
  ensurePage();
}

bool WebEnginePageHost::Engine::ensurePage() {
  if (page != 0 && process && process->alive()) return true;
  closePage();
  process = PageHostProcess::shared();
  if (!process) return false;
  std::weak_ptr<Engine> weak = weak_from_this();
  page = process->addPage([weak](PageHostMessage& message) {
    if (auto self = weak.lock()) self->received(message);
  });
  pixelWidth = pixelHeight = 0;
  process->send(PageHostMessage(Json{{"op", "open"}, {"page", page}, {"scale", scale}}));
  fitToView();
  return true;
}

void WebEnginePageHost::Engine::showDialog(const Json& ask) {
  const long id = ask.value("dialog", 0L);
  std::weak_ptr<Engine> weak = weak_from_this();
  const long number = page;
  auto dialog = std::make_shared<web_engine_detail::PageDialog>(
      ask.value("kind", "alert"), ask.value("message", ""), ask.value("text", ""),
      [weak, id, number](bool confirmed, const std::string& text) {
        auto self = weak.lock();
        if (!self) return;
        self->dialogs.erase(id);
        if (self->page == number) self->send({{"op", "dialog"}, {"dialog", id}, {"confirmed", confirmed}}, text);
      });
  dialogs[id] = dialog;
  dialog->show(dialog);
}

void WebEnginePageHost::Engine::closeDialogs() {
  auto open = std::move(dialogs);
  dialogs.clear();
  for (auto& [id, dialog] : open) dialog->close();
}

void WebEnginePageHost::Engine::closePage() {
  if (process && page != 0) {
    process->send(PageHostMessage(Json{{"op", "close"}, {"page", page}}));
    process->removePage(page);
  }
  page = 0;
  process.reset();
}

void WebEnginePageHost::Engine::destroy() {
  closeDialogs();
  if (headerPan && headerPan->view()) headerPan->view()->removeGestureRecognizer(headerPan.get());
  headerPan.reset();
  if (surface) {
    surface->onTouch = nullptr;
    surface->onResize = nullptr;
    surface->onText = nullptr;
    surface->onKey = nullptr;
    surface->onWheel = nullptr;
    surface->onCompose = nullptr;
    surface->resignFirstResponder();
    surface->removeFromSuperview();
  }
  closePage();
}

void WebEnginePageHost::Engine::send(Json header, std::string bytes) {
  if (!process || page == 0) return;
  header["page"] = page;
  process->send(PageHostMessage(std::move(header), std::move(bytes)));
}

void WebEnginePageHost::Engine::received(PageHostMessage& message) {
  const Json& h = message.header;
  const std::string op = h.value("op", "");
  if (op == "frame") {
    frameArrived(message);
  } else if (op == "same") {
    // A repaint that changed no pixel keeps the picture shown: nothing is drawn again.
    ++frames;
  } else if (op == "finished") {
    // Not a document's handed over before the last one.
    if (h.value("load", 0L) == loads) finished = true;
  } else if (op == "navigation") {
    navigation(h);
  } else if (op == "dialog") {
    showDialog(h);
  } else if (op == "refused") {
    networkLoadRefused(h.value("address", ""));
  } else if (op == "focus") {
    fieldFocusChanged(h.value("on", false));
  } else if (op == "scroll") {
    pageScrolled(h.value("y", 0.0), h.value("height", 0.0));
  } else if (op == "ended") {
    showMessage(h.value("title", ""), "网页已停止运行。", true);
  } else if (op == "unshown") {
    // Without its rule a document from a file is not shown.
    showMessage("网页无法打开", h.value("url", ""));
  } else if (op == "gone") {
    // The page host itself ended: a new one shows the message.
    Log::warning("web engine: the page host of a page ended");
    page = 0;
    process.reset();
    closeDialogs();
    showMessage("网页进程崩溃", "网页已停止运行。", true);
  }
}

void WebEnginePageHost::Engine::frameArrived(PageHostMessage& message) {
  const Json& h = message.header;
  const long buffer = h.value("buffer", 0L);
  std::weak_ptr<PageHostProcess> host = process;
  const long number = page;
  auto picture = web_engine_detail::mappedFrame(
      message.fd, h.value("width", 0), h.value("height", 0), h.value("stride", 0), scale, [host, number, buffer] {
        if (auto process = host.lock())
          process->send(PageHostMessage(Json{{"op", "release"}, {"page", number}, {"buffer", buffer}}));
      });
  if (!picture) {
    send({{"op", "release"}, {"buffer", buffer}});
    return;
  }
  lastFrame = picture;
  ++frames;
  if (!surface) return;
  const auto changed = h.find("changed");
  if (changed == h.end() || !changed->is_array()) {
    surface->setImage(picture);  // the whole page drawn again
    return;
  }
  // The host compared the frame with the one shown: only what differs is drawn again.
  std::vector<CGRect> rects;
  for (const Json& r : *changed) {
    if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](const Json& n) { return n.is_number(); }))
      continue;
    rects.push_back(CGRectMake(r[0].get<double>() / scale, r[1].get<double>() / scale, r[2].get<double>() / scale,
                               r[3].get<double>() / scale));
  }
  surface->replaceImage(picture, rects);
}

void WebEnginePageHost::Engine::navigation(const Json& ask) {
  NSURLRequest request = NSURLRequest::requestWithURL(ask.value("uri", ""));
  if (const std::string method = ask.value("method", ""); !method.empty()) request.HTTPMethod = method;
  const auto type = static_cast<UIWebViewNavigationType>(
      std::clamp(ask.value("type", 5), 0, static_cast<int>(UIWebViewNavigationTypeOther)));
  UIWebView* owner = web();
  auto keep = owner ? owner->sharedView() : nullptr;
  if (ask.value("uri", "") == web_engine_detail::kReloadAddress) {
    // The message page's reload link: the web view loads its document again.
    if (ask.contains("decision")) send({{"op", "decide"}, {"decision", ask.value("decision", 0L)}, {"use", false}});
    if (owner && !message.empty()) owner->reload();
    return;
  }
  if (ask.contains("decision")) {
    // A sub-frame loads in the engine once the delegate allows it.
    const bool use = owner && owner->pageDidRequestNavigation(request, type, false);
    send({{"op", "decide"}, {"decision", ask.value("decision", 0L)}, {"use", use}});
    return;
  }
  // The web view decides and loads main-frame documents itself; other schemes
  // end with the delegate.
  if (owner) owner->pageDidRequestNavigation(request, type, ask.value("mainFrame", true));
}

void WebEnginePageHost::Engine::networkLoadRefused(const std::string& address) {
  UIWebView* owner = web();
  if (!owner || !owner->keepsOffNetwork()) return;
  auto keep = owner->sharedView();
  owner->pageDidRefuseNetworkLoad(address);
}

void WebEnginePageHost::Engine::fieldFocusChanged(bool focused) {
  if (!surface) return;
  surface->fieldFocused = focused;
  if (focused) surface->becomeFirstResponder();
  else surface->resignFirstResponder();
  // The page keeps its focused field above the keyboard where it covers the web view.
  CGFloat covered = 0;
  UIWebView* owner = web();
  if (focused && owner && UIKeyboard::shared().isVisible() && surface->isFirstResponder()) {
    // The keyboard's frame is the screen's; the web view's, in its window, is moved by the window's.
    const CGRect view = owner->convertRectToView(owner->bounds(), nullptr);
    const CGFloat windowTop = owner->window() ? owner->window()->frame().origin.y : 0;
    covered = std::max<CGFloat>(0, windowTop + view.origin.y + view.size.height - UIKeyboard::shared().frame().origin.y);
  }
  send({{"op", "keyboard"}, {"covered", covered}});
}

void WebEnginePageHost::Engine::fitToView() {
  UIWebView* owner = web();
  if (!owner || page == 0) return;
  CGSize size = owner->bounds().size;
  if (size.width <= 0 || size.height <= 0) size = UIScreen::mainScreen().bounds().size;
  const int width = std::max(1, static_cast<int>(std::lround(size.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(size.height * scale)));
  if (width == pixelWidth && height == pixelHeight) return;
  pixelWidth = width;
  pixelHeight = height;
  send({{"op", "resize"}, {"width", width}, {"height", height}});
}

void WebEnginePageHost::Engine::placeSurface() {
  UIWebView* owner = web();
  if (!owner || !surface) return;
  UIScrollView* scroll = owner->scrollView();
  if (owner->documentTopInset() > 0 && scroll) {
    // The page scrolls itself; the scroll view only mirrors it (pageScrolled).
    scroll->setScrollEnabled(false);
    if (!headerPan) {
      std::weak_ptr<Engine> weak = weak_from_this();
      headerDrags = std::make_shared<web_engine_detail::HeaderDrags>(surface);
      headerPan = std::make_shared<UIPanGestureRecognizer>([weak](UIGestureRecognizer& pan) {
        if (auto self = weak.lock()) self->headerDragged(pan);
      });
      headerPan->setDelegate(headerDrags);
      scroll->addGestureRecognizer(headerPan);
    }
    if (surface->superview() != scroll) {
      surface->removeFromSuperview();
      scroll->insertSubview(surface, 0);
    }
    surface->setFrame(CGRectMake(scroll->contentOffset().x, scroll->contentOffset().y, owner->bounds().size.width,
                                 owner->bounds().size.height));
    return;
  }
  if (surface->superview() != owner) {
    surface->removeFromSuperview();
    surface->setFrame(owner->bounds());
    owner->addSubview(surface);
  }
}

void WebEnginePageHost::Engine::headerDragged(UIGestureRecognizer& pan) {
  if (!surface) return;
  const CGPoint point = pan.locationInView(surface.get());
  switch (pan.state()) {
    case UIGestureRecognizerStateBegan: {
      // From where the finger went down, so that the page moves by all of the drag.
      const CGPoint moved = static_cast<UIPanGestureRecognizer&>(pan).translationInView(surface.get());
      touch(0, CGPointMake(point.x - moved.x, point.y - moved.y), true);
      touch(1, point, true);
      break;
    }
    case UIGestureRecognizerStateChanged: touch(1, point, true); break;
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled: touch(2, point, true); break;
    default: break;
  }
}

void WebEnginePageHost::Engine::pageScrolled(CGFloat y, CGFloat height) {
  UIWebView* owner = web();
  if (!owner || !surface || !owner->scrollView() || surface->superview() != owner->scrollView()) return;
  UIScrollView& scroll = *owner->scrollView();
  const CGSize size = owner->bounds().size;
  scroll.setContentSize(CGSizeMake(size.width, std::max(height, size.height)));
  scroll.setContentOffset(CGPointMake(0, std::max<CGFloat>(0, y)));
  surface->setFrame(CGRectMake(0, scroll.contentOffset().y, size.width, size.height));
}

void WebEnginePageHost::Engine::load(const std::string& html, const std::string& mimeType, const std::string& url) {
  UIWebView* owner = web();
  const CGFloat inset = owner ? std::max<CGFloat>(0, owner->documentTopInset()) : 0;
  if (owner && owner->scrollView() && surface && surface->superview() == owner->scrollView()) {
    // A new document starts at its top.
    owner->scrollView()->setContentOffset(CGPointZero);
  }
  placeSurface();
  finished = false;
  if (!ensurePage()) return;
  fitToView();
  const std::string address = url.empty() ? "about:blank" : url;
  process->prepareLoad();
  send({{"op", "load"},
        {"load", ++loads},
        {"url", address},
        {"mime", mimeType},
        {"inset", inset},
        {"offNetwork", owner && owner->keepsOffNetwork()},
        {"agent", UIWebView::userAgent()},
        {"caches", AppHome::cachesPath()}},
       html);
}

void WebEnginePageHost::Engine::showMessage(const std::string& title, const std::string& detail, bool reloadable) {
  message = title;
  load(web_engine_detail::messagePage(title, detail, reloadable), "text/html", "about:blank");
}

bool WebEnginePageHost::startEngine() { return PageHostProcess::available(); }

std::shared_ptr<WebEnginePageHost> WebEnginePageHost::make(UIWebView& webView) {
  if (!startEngine()) return nullptr;
  return std::make_shared<WebEnginePageHost>(webView);
}

bool WebEnginePageHost::installForEveryWebView() {
  if (!startEngine()) return false;
  UIWebView::setPageHostFactory([](UIWebView& webView) { return make(webView); });
  return true;
}

double WebEnginePageHost::evaluationCeiling() { return web_engine_detail::gEvaluationCeiling; }
void WebEnginePageHost::setEvaluationCeiling(double seconds) { web_engine_detail::gEvaluationCeiling = seconds; }

WebEnginePageHost::WebEnginePageHost(UIWebView& webView) : engine_(std::make_shared<Engine>()) {
  engine_->create(webView);
}

WebEnginePageHost::~WebEnginePageHost() { engine_->destroy(); }

void WebEnginePageHost::documentDidLoad(UIWebView&, const UIWebDocument& document) {
  engine_->message.clear();
  if (document.body.size() > kMaxDocumentBytes) {
    Log::warning("web engine: a document of " + std::to_string(document.body.size()) + " bytes is not shown");
    engine_->showMessage("网页太大，无法显示",
                         std::to_string(document.body.size() / (1024 * 1024)) + " MB：" + document.url);
    return;
  }
  engine_->load(document.body, document.mimeType, document.url);
}

void WebEnginePageHost::documentWillUnload(UIWebView&) { engine_->finished = false; }

void WebEnginePageHost::documentDidFail(UIWebView&, const NSError& error) {
  engine_->showMessage("网页无法打开", error.localizedDescription, true);
}

std::string WebEnginePageHost::evaluateScript(UIWebView&, const std::string& script) {
  Engine& engine = *engine_;
  if (!engine.process || engine.page == 0) return "";
  auto answer = engine.process->call(PageHostMessage(Json{{"op", "evaluate"}, {"page", engine.page}}, script),
                                     web_engine_detail::gEvaluationCeiling);
  if (!answer) {
    if (!engine.process->alive()) return "";
    // The page does not answer: its process is ended, and the host says so.
    Log::warning("web engine: the page did not answer a script in time; its process is ended");
    engine.send({{"op", "terminate"}});
    return "";
  }
  return std::move(answer->bytes);
}

void WebEnginePageHost::pageDidRepaint() { engine_->send({{"op", "snapshot"}}); }
long WebEnginePageHost::framesDrawn() const { return engine_->frames; }
std::shared_ptr<UIImage> WebEnginePageHost::lastFrame() const { return engine_->lastFrame; }
bool WebEnginePageHost::pageFinished() const { return engine_->finished; }
const std::string& WebEnginePageHost::message() const { return engine_->message; }

void WebEnginePageHost::pointerDown(CGPoint point) { engine_->touch(0, point); }
void WebEnginePageHost::pointerMoved(CGPoint point) { engine_->touch(1, point); }
void WebEnginePageHost::pointerUp(CGPoint point) { engine_->touch(2, point); }
bool WebEnginePageHost::wheelScrolled(CGPoint point, CGFloat dy) {
  return engine_->surface && engine_->surface->wheelScrolled(point, dy);
}
