#include "platform/ui/webengine/WebEnginePageHost.h"

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/internal/CairoContext.h"

namespace web_engine_detail {

double gEvaluationCeiling = 5.0;
constexpr CGFloat kDragThreshold = 8;

double steadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs the engine's events from the main run loop when no outer GLib loop (the
// desktop window's) runs them already.
void pumpEngineEvents() {
  if (g_main_depth() > 0) return;
  for (int i = 0; i < 512 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

gboolean engineWaitEnded(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

// One turn of the engine's event queue, waiting at most `seconds` for an event.
void engineIteration(double seconds) {
  if (seconds <= 0) {
    g_main_context_iteration(nullptr, FALSE);
    return;
  }
  bool ended = false;
  GSource* timeout = g_timeout_source_new(static_cast<guint>(std::ceil(seconds * 1000)));
  g_source_set_callback(timeout, engineWaitEnded, &ended, nullptr);
  g_source_attach(timeout, nullptr);
  g_main_context_iteration(nullptr, TRUE);
  g_source_destroy(timeout);
  g_source_unref(timeout);
}

bool waitForEngineEvents(double seconds) {
  if (g_main_depth() > 0) return false;
  engineIteration(seconds);
  return true;
}

// The shared cookies of a document's address, given to the engine before the
// document loads, so that what the page loads itself carries them too. Awaited
// (the engine stores them on its own process), at most for a second.
void shareCookiesWithEngine(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
  const std::vector<HttpCookie> cookies = HttpCookieStorage::sharedHTTPCookieStorage().cookiesForURL(url);
  if (cookies.empty()) return;
  WebKitCookieManager* manager = webkit_web_context_get_cookie_manager(webkit_web_context_get_default());
  auto pending = std::make_shared<int>(0);
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (const HttpCookie& cookie : cookies) {
    const std::string domain = cookie.hostOnly ? cookie.domain : "." + cookie.domain;
    const int maxAge = cookie.isSessionOnly() ? -1 : std::max(0, static_cast<int>(cookie.expiresDate - now));
    SoupCookie* engineCookie =
        soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), domain.c_str(), cookie.path.c_str(), maxAge);
    soup_cookie_set_secure(engineCookie, cookie.secure);
    soup_cookie_set_http_only(engineCookie, cookie.httpOnly);
    ++*pending;
    webkit_cookie_manager_add_cookie(
        manager, engineCookie, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::shared_ptr<int>> hold(static_cast<std::shared_ptr<int>*>(data));
          webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
          --**hold;
        },
        new std::shared_ptr<int>(pending));
    soup_cookie_free(engineCookie);
  }
  const double deadline = steadyNow() + 1.0;
  while (*pending > 0 && steadyNow() < deadline) engineIteration(deadline - steadyNow());
}

// The folder a document loaded from a file may read below ("" when it is no file).
std::string fileFolderOf(const std::string& url) {
  if (url.rfind("file:", 0) != 0) return {};
  char* path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
  if (!path) return {};
  std::error_code error;
  std::filesystem::path folder = std::filesystem::weakly_canonical(path, error);
  g_free(path);
  if (error) return {};
  if (!std::filesystem::is_directory(folder, error)) folder = folder.parent_path();
  return folder.string();
}

// A content blocker's rules: every file address is blocked but those below `folder`.
Json fileRules(const std::string& folder) {
  char* uri = g_filename_to_uri((folder + "/").c_str(), nullptr, nullptr);
  std::string below = uri ? uri : "file:///nowhere/";
  g_free(uri);
  std::string pattern = "^";
  for (char c : below) {
    if (std::strchr(".*+?^$()[]{}|\\", c)) pattern += '\\';
    pattern += c;
  }
  return Json::array({{{"trigger", {{"url-filter", "^file:"}}}, {"action", {{"type", "block"}}}},
                      {{"trigger", {{"url-filter", pattern}}}, {"action", {{"type", "ignore-previous-rules"}}}}});
}

// An off-network page's subresources over http and https (its documents, handed
// to the engine, and its frames, which are navigations, are not matched here).
Json offNetworkRule() {
  return {{"trigger",
           {{"url-filter", "^https?:"},
            {"resource-type", Json::array({"image", "style-sheet", "script", "font", "raw", "svg-document", "media"})}}},
          {"action", {{"type", "block"}}}};
}

// Tells the host which network loads of an off-network page were refused: the
// elements whose load failed and every fetch and request the page starts.
constexpr const char* kRefusedLoadHandler = "qmRefusedLoad";
constexpr const char* kRefusedLoadScript =
    "(function () {"
    "  if (window.__qmRefusedLoads) return;"
    "  window.__qmRefusedLoads = true;"
    "  function tell(u) {"
    "    try {"
    "      var a = new URL(String(u), document.baseURI);"
    "      if (a.protocol === 'http:' || a.protocol === 'https:') window.webkit.messageHandlers.qmRefusedLoad.postMessage(a.href);"
    "    } catch (e) {}"
    "  }"
    "  document.addEventListener('error', function (e) {"
    "    var t = e.target;"
    "    if (t && t !== window) tell(t.currentSrc || t.src || t.href || '');"
    "  }, true);"
    "  if (window.fetch) {"
    "    var f = window.fetch;"
    "    window.fetch = function (r) { tell(typeof r === 'string' ? r : (r && r.url) || ''); return f.apply(this, arguments); };"
    "  }"
    "  var o = XMLHttpRequest.prototype.open;"
    "  XMLHttpRequest.prototype.open = function (m, u) { tell(u); return o.apply(this, arguments); };"
    "})();";

UIWebViewNavigationType navigationTypeOf(WebKitNavigationType type) {
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return UIWebViewNavigationTypeLinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return UIWebViewNavigationTypeFormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return UIWebViewNavigationTypeBackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return UIWebViewNavigationTypeReload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return UIWebViewNavigationTypeFormResubmitted;
    default: return UIWebViewNavigationTypeOther;
  }
}

bool engineLoadsScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "file" || scheme == "about" || scheme == "data" ||
         scheme == "blob";
}

std::string messagePage(const std::string& title, const std::string& detail) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
         "<title>" + HtmlEntities::escape(title) + "</title><style>body{font-family:sans-serif;margin:40px 24px;"
         "color:#333;text-align:center}h1{font-size:20px}p{font-size:14px;color:#777;word-break:break-all}</style>"
         "</head><body><h1>" + HtmlEntities::escape(title) + "</h1><p>" + HtmlEntities::escape(detail) +
         "</p></body></html>";
}

// The view the page's snapshots are drawn in, laid over the web view; it passes
// touches on to the page and follows the web view's size. While a field of the
// page has the focus it is the first responder, and what the keyboard types goes
// to that field.
class WebEngineSurfaceView : public UIImageView, public UITextInput {
 public:
  explicit WebEngineSurfaceView(CGRect frame) : UIImageView(frame) {
    setUserInteractionEnabled(true);
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  }
  std::function<void(int phase, CGPoint point)> onTouch;  // 0 began, 1 moved, 2 ended
  std::function<void()> onResize;
  std::function<void(const std::string& text)> onText;
  std::function<void(unsigned keyval)> onKey;
  bool fieldFocused = false;  // the page's focus is in a field it can type into

  void touchesBegan(const UITouchSet& touches, UIEvent*) override { forward(0, touches); }
  void touchesMoved(const UITouchSet& touches, UIEvent*) override { forward(1, touches); }
  void touchesEnded(const UITouchSet& touches, UIEvent*) override { forward(2, touches); }
  void touchesCancelled(const UITouchSet& touches, UIEvent*) override { forward(2, touches); }
  void layoutSubviews() override {
    if (onResize) onResize();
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
    if (onKey) onKey(GDK_KEY_BackSpace);
  }
  void setMarkedText(const std::string& markedText) override { marked_ = markedText; }
  void unmarkText() override {
    if (!marked_.empty()) insertText(std::string(marked_));
  }
  const std::string& markedText() const override { return marked_; }
  NSRange markedTextRange() const override { return NSRange{NSNotFound, 0}; }
  void returnKeyPressed() override {
    if (onKey) onKey(GDK_KEY_Return);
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

// Tells the host when the focus enters or leaves a field the page types into.
constexpr const char* kFieldFocusHandler = "qmFieldFocus";
constexpr const char* kFieldFocusScript =
    "(function () {"
    "  function isField(e) { return !!e && (e.isContentEditable || /^(INPUT|TEXTAREA)$/.test(e.tagName)); }"
    "  function tell(on) { window.webkit.messageHandlers.qmFieldFocus.postMessage(on); }"
    "  document.addEventListener('focusin', function (e) { tell(isField(e.target)); }, true);"
    "  document.addEventListener('focusout', function () { tell(false); }, true);"
    "})();";

// Tells the host where the page is scrolled to and how tall it is (CSS pixels,
// the web view's points), for the native views that scroll with it.
constexpr const char* kPageScrollHandler = "qmPageScroll";
constexpr const char* kPageScrollScript =
    "(function () {"
    "  function tell() {"
    "    var d = document.documentElement;"
    "    window.webkit.messageHandlers.qmPageScroll.postMessage([window.scrollY, d ? d.scrollHeight : 0]);"
    "  }"
    "  window.addEventListener('scroll', tell, {passive: true});"
    "  window.addEventListener('load', tell);"
    "})();";

// Keeps `inset` points clear above the document.
std::string documentInsetStyle(CGFloat inset) {
  return "html{padding-top:" + std::to_string(static_cast<int>(std::lround(inset))) + "px !important}";
}

}  // namespace web_engine_detail

struct WebEnginePageHost::Engine : std::enable_shared_from_this<Engine> {
  std::weak_ptr<UIView> webView;
  GtkWidget* window = nullptr;  // the off-screen toplevel
  WebKitWebView* view = nullptr;
  std::shared_ptr<web_engine_detail::WebEngineSurfaceView> surface;
  CGFloat scale = 1;
  int pixelWidth = 0;
  int pixelHeight = 0;
  // The document handed over last: the engine's own navigation to it is allowed.
  std::string ownLoadURI;
  bool ownLoadPending = false;
  bool loading = false;  // the handed-over document is still loading
  bool finished = false;
  bool snapshotRunning = false;
  bool snapshotAgain = false;
  long frames = 0;
  std::shared_ptr<UIImage> lastFrame;
  std::string message;
  // A touch in progress: where it went down, and whether it became a drag.
  CGPoint touchStart{};
  CGPoint touchLast{};
  bool dragging = false;

  UIWebView* web() const { return static_cast<UIWebView*>(webView.lock().get()); }

  void create(UIWebView& owner);
  void destroy();
  void fitToView();
  void load(const std::string& html, const std::string& mimeType, const std::string& url);
  void showMessage(const std::string& title, const std::string& detail);
  void snapshot();
  void snapshotArrived(cairo_surface_t* image);
  bool decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  // A pointer event for the view (nullptr before it has a window), and its delivery.
  GdkEvent* pointerEvent(GdkEventType type);
  void deliver(GdkEvent* event);
  void sendButton(GdkEventType type, CGPoint point);
  void sendMotion(CGPoint point);
  void sendScroll(CGFloat dx, CGFloat dy);
  void sendKey(unsigned keyval);
  void giveFocus();
  // The content manager's rules: a document from a file reads files below its
  // folder only ("": no file document), and with `offNetwork` no http or https
  // subresource loads. False when the rules cannot be set up.
  bool restrictLoads(const std::string& folder, bool offNetwork);
  // The page's report of a refused network load (off-network pages only).
  void networkLoadRefused(const std::string& address);
  bool refusalScriptAdded = false;
  void touch(int phase, CGPoint point);
  // The surface takes the keyboard while a field of the page has the focus.
  void fieldFocusChanged(bool focused);
  // The web view's style sheets: no scrollbars, and the document's top inset.
  void setStyleSheets(CGFloat inset);
  CGFloat styledInset = -1;
  bool scrollScriptAdded = false;
  // Where the surface goes: over the web view, or (with a top inset) into its
  // scroll view below the native views there, which then follow the page's scroll.
  void placeSurface();
  void pageScrolled(CGFloat y, CGFloat height);
};

namespace web_engine_detail {

// An async callback's hold on an engine that may be gone when it comes.
using EngineRef = std::weak_ptr<WebEnginePageHost::Engine>;

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* engine = static_cast<WebEnginePageHost::Engine*>(data);
  if (event == WEBKIT_LOAD_FINISHED) {
    engine->loading = false;
    engine->finished = true;
    engine->snapshot();
  }
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  auto* engine = static_cast<WebEnginePageHost::Engine*>(data);
  engine->loading = false;
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
    return FALSE;
  Log::warning(std::string("web engine: the page did not load: ") + (uri ? uri : "") + ": " + error->message);
  return FALSE;
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto* engine = static_cast<WebEnginePageHost::Engine*>(data);
  const char* why = reason == WEBKIT_WEB_PROCESS_CRASHED                   ? "网页进程崩溃"
                    : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "网页占用的内存过多"
                                                                          : "网页没有响应";
  Log::warning(std::string("web engine: the page's process ended: ") + why);
  EngineRef weak = engine->weak_from_this();
  const std::string title = why;
  // Not from inside the engine's own signal: the message page is a new load.
  RunLoop::main().post([weak, title] {
    if (auto self = weak.lock()) self->showMessage(title, "网页已停止运行，请返回后重新打开。");
  });
}

void keepScriptContext(JSCValue* value);

void onRefusedLoad(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  keepScriptContext(value);
  if (!jsc_value_is_string(value)) return;
  char* text = jsc_value_to_string(value);
  std::string address = text ? text : "";
  g_free(text);
  EngineRef weak = static_cast<WebEnginePageHost::Engine*>(data)->weak_from_this();
  RunLoop::main().post([weak, address] {
    if (auto self = weak.lock()) self->networkLoadRefused(address);
  });
}

void onFieldFocus(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  keepScriptContext(value);
  const bool focused = jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
  EngineRef weak = static_cast<WebEnginePageHost::Engine*>(data)->weak_from_this();
  // Not from inside the engine's signal: the keyboard's change runs the interface.
  RunLoop::main().post([weak, focused] {
    if (auto self = weak.lock()) self->fieldFocusChanged(focused);
  });
}

void onPageScroll(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  keepScriptContext(value);
  if (!jsc_value_is_array(value)) return;
  auto number = [value](unsigned index) {
    JSCValue* item = jsc_value_object_get_property_at_index(value, index);
    const double n = item && jsc_value_is_number(item) ? jsc_value_to_double(item) : 0;
    if (item) g_object_unref(item);
    return n;
  };
  const CGFloat y = number(0), height = number(1);
  EngineRef weak = static_cast<WebEnginePageHost::Engine*>(data)->weak_from_this();
  RunLoop::main().post([weak, y, height] {
    if (auto self = weak.lock()) self->pageScrolled(y, height);
  });
}

// Two snapshots with the same pixels.
bool sameSurface(cairo_surface_t* a, cairo_surface_t* b) {
  const int height = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
  if (cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
      height != cairo_image_surface_get_height(b) || stride != cairo_image_surface_get_stride(b) ||
      cairo_image_surface_get_format(a) != cairo_image_surface_get_format(b)) {
    return false;
  }
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                     static_cast<size_t>(stride) * static_cast<size_t>(height)) == 0;
}

gboolean onDamage(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<WebEnginePageHost::Engine*>(data)->snapshot();
  return FALSE;
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  return static_cast<WebEnginePageHost::Engine*>(data)->decidePolicy(decision, type) ? TRUE : FALSE;
}

void onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<EngineRef> ref(static_cast<EngineRef*>(data));
  GError* error = nullptr;
  cairo_surface_t* image = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (error) g_error_free(error);
  auto engine = ref->lock();
  if (!engine) {
    if (image) cairo_surface_destroy(image);
    return;
  }
  engine->snapshotArrived(image);
}

struct Evaluation {
  bool done = false;
  std::string result;
};

// The sanitizer build only: the script engine (built without RTTI) frees a
// virtual machine through the copy of libstdc++'s shared_ptr release that this
// program exports, whose vptr check then reports a false error (and cannot be
// suppressed). Every script context that results come in is kept to the end.
void keepScriptContext(JSCValue* value) {
#if defined(__SANITIZE_ADDRESS__)
  static std::vector<JSCContext*> kept;
  JSCContext* context = jsc_value_get_context(value);
  if (context && std::find(kept.begin(), kept.end(), context) == kept.end())
    kept.push_back(JSC_CONTEXT(g_object_ref(context)));
#else
  (void)value;
#endif
}

void onEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::shared_ptr<Evaluation>> hold(static_cast<std::shared_ptr<Evaluation>*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  Evaluation& evaluation = **hold;
  evaluation.done = true;
  if (error) g_error_free(error);
  if (!value) return;
  keepScriptContext(value);
  if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
    char* text = jsc_value_to_string(value);
    if (text) evaluation.result = text;
    g_free(text);
  }
  g_object_unref(value);
}

// The engine's interface side opens an EGL display of its own where it can, which
// maps Mesa's software driver and its LLVM (some 50 MB resident) into this process,
// though pages reach the interface only as snapshots. The EGL loader (libglvnd)
// reads its list of drivers once a process: it is read here with none named, and
// the setting taken back at once, so that the page processes the engine starts
// later find their driver as before. A list set from outside stays as it is.
void keepEglOutOfThisProcess() {
  constexpr const char* kVendorFiles = "__EGL_VENDOR_LIBRARY_FILENAMES";
  if (g_getenv(kVendorFiles) || g_getenv("__EGL_VENDOR_LIBRARY_DIRS")) return;
  void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);  // the engine's own, kept loaded
  if (!egl) return;
  using QueryString = const char* (*)(void* display, int name);
  auto query = reinterpret_cast<QueryString>(dlsym(egl, "eglQueryString"));
  if (!query) return;
  constexpr int kEglExtensions = 0x3055;  // EGL_EXTENSIONS; with no display it loads the drivers
  g_setenv(kVendorFiles, "/dev/null", TRUE);
  query(nullptr, kEglExtensions);
  g_unsetenv(kVendorFiles);
}

}  // namespace web_engine_detail

void WebEnginePageHost::Engine::create(UIWebView& owner) {
  using namespace web_engine_detail;
  webView = owner.sharedView();
  scale = std::max<CGFloat>(1, UIScreen::mainScreen().scale());
  window = gtk_offscreen_window_new();
  view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_web_view_set_zoom_level(view, scale);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(window, "damage-event", G_CALLBACK(onDamage), this);
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler(content, kFieldFocusHandler);
  g_signal_connect(content, (std::string("script-message-received::") + kFieldFocusHandler).c_str(),
                   G_CALLBACK(onFieldFocus), this);
  WebKitUserScript* focusScript = webkit_user_script_new(kFieldFocusScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, focusScript);
  webkit_user_script_unref(focusScript);
  setStyleSheets(0);

  surface = std::make_shared<WebEngineSurfaceView>(owner.bounds());
  EngineRef weak = weak_from_this();
  surface->onTouch = [weak](int phase, CGPoint point) {
    if (auto self = weak.lock()) self->touch(phase, point);
  };
  surface->onResize = [weak] {
    if (auto self = weak.lock()) self->fitToView();
  };
  surface->onText = [weak](const std::string& text) {
    auto self = weak.lock();
    if (self && self->view)
      webkit_web_view_execute_editing_command_with_argument(self->view, "InsertText", text.c_str());
  };
  surface->onKey = [weak](unsigned keyval) {
    if (auto self = weak.lock()) self->sendKey(keyval);
  };
  fitToView();
  gtk_widget_show_all(window);
}

void WebEnginePageHost::Engine::destroy() {
  if (surface) {
    surface->onTouch = nullptr;
    surface->onResize = nullptr;
    surface->onText = nullptr;
    surface->onKey = nullptr;
    surface->resignFirstResponder();
    surface->removeFromSuperview();
  }
  if (view) {
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view), this);
    g_signal_handlers_disconnect_by_data(view, this);
    webkit_web_view_try_close(view);
  }
  if (window) {
    g_signal_handlers_disconnect_by_data(window, this);
    gtk_widget_destroy(window);
  }
  view = nullptr;
  window = nullptr;
}

void WebEnginePageHost::Engine::fitToView() {
  UIWebView* owner = web();
  if (!owner || !window) return;
  CGSize size = owner->bounds().size;
  if (size.width <= 0 || size.height <= 0) size = UIScreen::mainScreen().bounds().size;
  const int width = std::max(1, static_cast<int>(std::lround(size.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(size.height * scale)));
  if (width == pixelWidth && height == pixelHeight) return;
  pixelWidth = width;
  pixelHeight = height;
  gtk_window_resize(GTK_WINDOW(window), width, height);
  gtk_widget_set_size_request(GTK_WIDGET(view), width, height);
  snapshot();
}

void WebEnginePageHost::Engine::setStyleSheets(CGFloat inset) {
  if (inset == styledInset) return;
  styledInset = inset;
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_remove_all_style_sheets(content);
  // No engine scrollbars: a snapshot never shows the overlay ones, but their fading
  // repainted the whole page at 60 frames a second for seconds after a load or a
  // scroll, and each repaint cost a snapshot and a compare.
  std::string sheet = "::-webkit-scrollbar{display:none}";
  if (inset > 0) sheet += web_engine_detail::documentInsetStyle(inset);
  WebKitUserStyleSheet* style = webkit_user_style_sheet_new(sheet.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(content, style);
  webkit_user_style_sheet_unref(style);
}

void WebEnginePageHost::Engine::placeSurface() {
  UIWebView* owner = web();
  if (!owner || !surface) return;
  UIScrollView* scroll = owner->scrollView();
  if (owner->documentTopInset() > 0 && scroll) {
    // The page scrolls itself; the scroll view only mirrors it (pageScrolled).
    scroll->setScrollEnabled(false);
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
  setStyleSheets(inset);
  if (inset > 0 && !scrollScriptAdded) {
    scrollScriptAdded = true;
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    webkit_user_content_manager_register_script_message_handler(content, web_engine_detail::kPageScrollHandler);
    g_signal_connect(content, (std::string("script-message-received::") + web_engine_detail::kPageScrollHandler).c_str(),
                     G_CALLBACK(web_engine_detail::onPageScroll), this);
    WebKitUserScript* script =
        webkit_user_script_new(web_engine_detail::kPageScrollScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
  if (owner && owner->scrollView() && surface && surface->superview() == owner->scrollView()) {
    // A new document starts at its top.
    owner->scrollView()->setContentOffset(CGPointZero);
  }
  placeSurface();
  fitToView();
  ownLoadURI = url.empty() ? "about:blank" : url;
  web_engine_detail::shareCookiesWithEngine(ownLoadURI);
  const bool offNetwork = owner && owner->keepsOffNetwork();
  if (offNetwork && !refusalScriptAdded) {
    refusalScriptAdded = true;
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    webkit_user_content_manager_register_script_message_handler(content, web_engine_detail::kRefusedLoadHandler);
    g_signal_connect(content, (std::string("script-message-received::") + web_engine_detail::kRefusedLoadHandler).c_str(),
                     G_CALLBACK(web_engine_detail::onRefusedLoad), this);
    WebKitUserScript* script =
        webkit_user_script_new(web_engine_detail::kRefusedLoadScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
  if (!restrictLoads(web_engine_detail::fileFolderOf(ownLoadURI), offNetwork)) {
    // Without its rule a document from a file is not shown.
    showMessage("网页无法打开", ownLoadURI);
    return;
  }
  // What the page loads itself goes out with the client's agent (the engine's own without one).
  if (const std::string agent = UIWebView::userAgent(); !agent.empty())
    webkit_settings_set_user_agent(webkit_web_view_get_settings(view), agent.c_str());
  ownLoadPending = true;
  loading = true;
  finished = false;
  GBytes* bytes = g_bytes_new(html.data(), html.size());
  webkit_web_view_load_bytes(view, bytes, mimeType.empty() ? "text/html" : mimeType.c_str(), "UTF-8",
                             ownLoadURI.c_str());
  g_bytes_unref(bytes);
}

void WebEnginePageHost::Engine::showMessage(const std::string& title, const std::string& detail) {
  message = title;
  load(web_engine_detail::messagePage(title, detail), "text/html", "about:blank");
}

void WebEnginePageHost::Engine::snapshot() {
  if (!view) return;
  if (snapshotRunning) {
    snapshotAgain = true;
    return;
  }
  snapshotRunning = true;
  snapshotAgain = false;
  webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                               web_engine_detail::onSnapshot, new web_engine_detail::EngineRef(weak_from_this()));
}

void WebEnginePageHost::Engine::snapshotArrived(cairo_surface_t* image) {
  snapshotRunning = false;
  if (image && cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE &&
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                                       cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    image = copy;
  }
  // A repaint that changed no pixel (the engine repaints more often than the page
  // changes) keeps the picture shown: nothing is drawn again.
  if (image && lastFrame && cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE &&
      web_engine_detail::sameSurface(image, lastFrame->impl().surface)) {
    cairo_surface_destroy(image);
    image = nullptr;
    ++frames;
  }
  if (image && cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE) {
    if (auto picture = ui_internal::imageFromSurface(image, scale)) {
      lastFrame = picture;
      ++frames;
      if (surface) surface->setImage(picture);  // marks the view as needing display
    }
  } else if (image) {
    cairo_surface_destroy(image);
  }
  if (snapshotAgain) snapshot();
}

bool WebEnginePageHost::Engine::decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  using namespace web_engine_detail;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* engineRequest = webkit_navigation_action_get_request(action);
  const std::string uri = webkit_uri_request_get_uri(engineRequest) ? webkit_uri_request_get_uri(engineRequest) : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && ownLoadPending && uri == ownLoadURI) {
    ownLoadPending = false;
    webkit_policy_decision_use(decision);
    return true;
  }
  NSURLRequest request = NSURLRequest::requestWithURL(uri);
  if (const char* method = webkit_uri_request_get_http_method(engineRequest)) request.HTTPMethod = method;
  const WebKitNavigationType engineType = webkit_navigation_action_get_navigation_type(action);
  const UIWebViewNavigationType navigationType = navigationTypeOf(engineType);
  // The engine does not say which frame navigates: loads without a person's
  // gesture while the document itself still loads are its sub-frames'.
  const bool mainFrame = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                         !(engineType == WEBKIT_NAVIGATION_TYPE_OTHER && loading &&
                           !webkit_navigation_action_is_user_gesture(action));
  EngineRef weak = weak_from_this();
  UIWebView* page = web();
  if (!mainFrame && page && page->keepsOffNetwork() && (request.scheme() == "http" || request.scheme() == "https")) {
    // An off-network page's frame is refused before the engine connects.
    webkit_policy_decision_ignore(decision);
    RunLoop::main().post([weak, uri] {
      if (auto self = weak.lock()) self->networkLoadRefused(uri);
    });
    return true;
  }
  if (!mainFrame && engineLoadsScheme(request.scheme())) {
    // A sub-frame loads in the engine once the delegate allows it.
    g_object_ref(decision);
    RunLoop::main().post([weak, decision, request, navigationType] {
      auto self = weak.lock();
      UIWebView* owner = self ? self->web() : nullptr;
      auto keep = owner ? owner->sharedView() : nullptr;
      if (owner && owner->pageDidRequestNavigation(request, navigationType, false)) {
        webkit_policy_decision_use(decision);
      } else {
        webkit_policy_decision_ignore(decision);
      }
      g_object_unref(decision);
    });
    return true;
  }
  // The web view decides and loads main-frame documents itself; other schemes
  // end with the delegate.
  webkit_policy_decision_ignore(decision);
  RunLoop::main().post([weak, request, navigationType, mainFrame] {
    auto self = weak.lock();
    UIWebView* owner = self ? self->web() : nullptr;
    auto keep = owner ? owner->sharedView() : nullptr;
    if (owner) owner->pageDidRequestNavigation(request, navigationType, mainFrame);
  });
  return true;
}

GdkEvent* WebEnginePageHost::Engine::pointerEvent(GdkEventType type) {
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view));
  if (!target) return nullptr;
  GdkEvent* event = gdk_event_new(type);  // zeroed: its time is GDK_CURRENT_TIME
  event->any.window = GDK_WINDOW(g_object_ref(target));
  event->any.send_event = TRUE;
  return event;
}

void WebEnginePageHost::Engine::deliver(GdkEvent* event) {
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  gdk_event_set_device(event, gdk_seat_get_pointer(seat));
  gtk_widget_event(GTK_WIDGET(view), event);
  gdk_event_free(event);
}

void WebEnginePageHost::Engine::sendButton(GdkEventType type, CGPoint point) {
  GdkEvent* event = pointerEvent(type);
  if (!event) return;
  event->button.x = point.x * scale;
  event->button.y = point.y * scale;
  event->button.button = 1;
  event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
  deliver(event);
}

void WebEnginePageHost::Engine::sendMotion(CGPoint point) {
  GdkEvent* event = pointerEvent(GDK_MOTION_NOTIFY);
  if (!event) return;
  event->motion.x = point.x * scale;
  event->motion.y = point.y * scale;
  deliver(event);
}

void WebEnginePageHost::Engine::sendScroll(CGFloat dx, CGFloat dy) {
  GdkEvent* event = pointerEvent(GDK_SCROLL);
  if (!event) return;
  event->scroll.x = touchLast.x * scale;
  event->scroll.y = touchLast.y * scale;
  event->scroll.direction = GDK_SCROLL_SMOOTH;
  // Smooth deltas count in steps of about 40 pixels.
  event->scroll.delta_x = dx * scale / 40.0;
  event->scroll.delta_y = dy * scale / 40.0;
  deliver(event);
}

void WebEnginePageHost::Engine::networkLoadRefused(const std::string& address) {
  UIWebView* owner = web();
  if (!owner || !owner->keepsOffNetwork()) return;
  auto keep = owner->sharedView();
  owner->pageDidRefuseNetworkLoad(address);
}

bool WebEnginePageHost::Engine::restrictLoads(const std::string& folder, bool offNetwork) {
  using namespace web_engine_detail;
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_remove_all_filters(content);
  if (folder.empty() && !offNetwork) return true;
  // One store for the app home's caches (made anew when the home changes, as between tests).
  static WebKitUserContentFilterStore* store = nullptr;
  static std::string storePath;
  const std::string path = AppHome::cachesPath() + "/WebPageFilters";
  if (!store || storePath != path) {
    if (store) g_object_unref(store);
    store = webkit_user_content_filter_store_new(path.c_str());
    storePath = path;
  }
  struct Saving {
    bool done = false;
    WebKitUserContentFilter* filter = nullptr;
  };
  auto saving = std::make_shared<Saving>();
  Json ruleList = folder.empty() ? Json::array() : fileRules(folder);
  if (offNetwork) ruleList.push_back(offNetworkRule());
  const std::string rules = jsonCompact(ruleList);
  const char* identifier = offNetwork ? (folder.empty() ? "offline" : "files-offline") : "files";
  GBytes* source = g_bytes_new(rules.data(), rules.size());
  webkit_user_content_filter_store_save(
      store, identifier, source, nullptr,
      +[](GObject* object, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::shared_ptr<Saving>> hold(static_cast<std::shared_ptr<Saving>*>(data));
        (*hold)->filter = webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(object),
                                                                       result, nullptr);
        (*hold)->done = true;
      },
      new std::shared_ptr<Saving>(saving));
  g_bytes_unref(source);
  const double deadline = steadyNow() + gEvaluationCeiling;
  while (!saving->done && steadyNow() < deadline) engineIteration(deadline - steadyNow());
  if (!saving->filter) {
    Log::warning("web engine: the load rules of a document did not compile");
    return false;
  }
  webkit_user_content_manager_add_filter(content, saving->filter);
  webkit_user_content_filter_unref(saving->filter);
  return true;
}

void WebEnginePageHost::Engine::giveFocus() {
  GtkWidget* widget = GTK_WIDGET(view);
  GdkWindow* target = gtk_widget_get_window(widget);
  if (!target || gtk_widget_has_focus(widget)) return;
  // The page is told it has the focus (it fires focus events only then).
  GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
  event->focus_change.window = GDK_WINDOW(g_object_ref(target));
  event->focus_change.send_event = TRUE;
  event->focus_change.in = TRUE;
  gtk_widget_send_focus_change(widget, event);
  gdk_event_free(event);
}

void WebEnginePageHost::Engine::touch(int phase, CGPoint point) {
  if (phase == 0) {
    giveFocus();
    touchStart = touchLast = point;
    dragging = false;
    sendMotion(point);
    return;
  }
  if (phase == 1) {
    if (!dragging && std::hypot(point.x - touchStart.x, point.y - touchStart.y) < web_engine_detail::kDragThreshold)
      return;
    // A drag scrolls the page, as a finger does.
    dragging = true;
    sendScroll(touchLast.x - point.x, touchLast.y - point.y);
    touchLast = point;
    return;
  }
  if (!dragging) {
    sendButton(GDK_BUTTON_PRESS, point);
    sendButton(GDK_BUTTON_RELEASE, point);
  }
  dragging = false;
}

void WebEnginePageHost::Engine::sendKey(unsigned keyval) {
  GtkWidget* widget = GTK_WIDGET(view);
  GdkWindow* target = gtk_widget_get_window(widget);
  if (!target) return;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  GdkDisplay* display = gdk_display_get_default();
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count);
  const guint16 keycode = count > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
  g_free(keys);
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(target));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    event->key.hardware_keycode = keycode;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_widget_event(widget, event);
    gdk_event_free(event);
  }
}

void WebEnginePageHost::Engine::fieldFocusChanged(bool focused) {
  if (!surface) return;
  surface->fieldFocused = focused;
  if (focused) surface->becomeFirstResponder();
  else surface->resignFirstResponder();
}

bool WebEnginePageHost::startEngine() {
  static const bool started = [] {
    // Pages reach the interface as the engine's snapshots, drawn with Cairo: without
    // this GDK sets up OpenGL (GLX) to choose its visuals, which nothing here uses.
    // The desktop window asks the same, but the engine starts GTK first.
    g_setenv("GDK_GL", "disable", FALSE);
    web_engine_detail::keepEglOutOfThisProcess();
    if (!gtk_init_check(nullptr, nullptr)) return false;
    RunLoop::main().setExternalEvents(RunLoop::ExternalEvents{
        web_engine_detail::pumpEngineEvents, web_engine_detail::waitForEngineEvents,
        [] { g_main_context_wakeup(nullptr); }});
    return true;
  }();
  return started;
}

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
  engine_->showMessage("网页无法打开", error.localizedDescription);
}

std::string WebEnginePageHost::evaluateScript(UIWebView&, const std::string& script) {
  using namespace web_engine_detail;
  if (!engine_->view) return "";
  auto evaluation = std::make_shared<Evaluation>();
  webkit_web_view_evaluate_javascript(engine_->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, onEvaluated, new std::shared_ptr<Evaluation>(evaluation));
  const double deadline = steadyNow() + gEvaluationCeiling;
  while (!evaluation->done) {
    const double remaining = deadline - steadyNow();
    if (remaining <= 0) break;
    engineIteration(remaining);
  }
  if (!evaluation->done) {
    // The page does not answer: its process is ended, and the host says so.
    Log::warning("web engine: the page did not answer a script in time; its process is ended");
    webkit_web_view_terminate_web_process(engine_->view);
    return "";
  }
  return evaluation->result;
}

void WebEnginePageHost::pageDidRepaint() { engine_->snapshot(); }
long WebEnginePageHost::framesDrawn() const { return engine_->frames; }
std::shared_ptr<UIImage> WebEnginePageHost::lastFrame() const { return engine_->lastFrame; }
bool WebEnginePageHost::pageFinished() const { return engine_->finished; }
const std::string& WebEnginePageHost::message() const { return engine_->message; }

void WebEnginePageHost::pointerDown(CGPoint point) { engine_->touch(0, point); }
void WebEnginePageHost::pointerMoved(CGPoint point) { engine_->touch(1, point); }
void WebEnginePageHost::pointerUp(CGPoint point) { engine_->touch(2, point); }
