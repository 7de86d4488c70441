#include "platform/ui/webengine/host/PageHostView.h"

#include <gtk/gtk.h>
#include <sys/mman.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/ui/webengine/FrameChanges.h"
#include "platform/ui/webengine/host/PageHostInputMethod.h"

namespace page_host_view_detail {

constexpr double kDragThreshold = 8;
// How long the host waits for the engine's own steps of a load (cookies, rules).
constexpr double kLoadStepSeconds = 5;

double steadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

gboolean waitEnded(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

// One turn of the engine's event queue, waiting at most `seconds` for an event.
void iterate(double seconds) {
  bool ended = false;
  GSource* timeout = g_timeout_source_new(static_cast<guint>(std::ceil(std::max(0.0, seconds) * 1000)));
  g_source_set_callback(timeout, waitEnded, &ended, nullptr);
  g_source_attach(timeout, nullptr);
  g_main_context_iteration(nullptr, TRUE);
  g_source_destroy(timeout);
  g_source_unref(timeout);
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

// Tells the client which network loads of an off-network page were refused: the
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

// Tells the client when the focus enters or leaves a field the page types into.
constexpr const char* kFieldFocusHandler = "qmFieldFocus";
constexpr const char* kFieldFocusScript =
    "(function () {"
    "  function isField(e) { return !!e && (e.isContentEditable || /^(INPUT|TEXTAREA)$/.test(e.tagName)); }"
    "  function tell(on) { window.webkit.messageHandlers.qmFieldFocus.postMessage(on); }"
    "  document.addEventListener('focusin', function (e) { tell(isField(e.target)); }, true);"
    "  document.addEventListener('focusout', function () { tell(false); }, true);"
    "})();";

// Tells the client where the page is scrolled to and how tall it is (CSS pixels,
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

// Tells the host that the page scrolled, for a new picture of it: a scroll the
// engine makes itself (the wheel's) reaches the page after the event that asked
// for it, and a picture taken in between showed the page as it was.
constexpr const char* kScrolledHandler = "qmScrolled";
constexpr const char* kScrolledScript =
    "window.addEventListener('scroll', function () { window.webkit.messageHandlers.qmScrolled.postMessage(0); },"
    " {passive: true});";

// The client's navigation types (UIWebViewNavigationType's order).
int navigationTypeOf(WebKitNavigationType type) {
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return 0;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return 1;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return 2;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return 3;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return 4;
    default: return 5;
  }
}

bool engineLoadsScheme(const std::string& uri) {
  const std::string scheme = uri.substr(0, uri.find(':'));
  return scheme == "http" || scheme == "https" || scheme == "file" || scheme == "about" || scheme == "data" ||
         scheme == "blob";
}

using ViewRef = std::weak_ptr<PageHostView>;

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

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<PageHostView*>(data)->loadCommitted();
  if (event == WEBKIT_LOAD_FINISHED) static_cast<PageHostView*>(data)->loadFinished();
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  // Cut short: by the next document handed over, or a navigation the client takes over.
  const bool cutShort =
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
  static_cast<PageHostView*>(data)->loadFailed(cutShort);
  if (cutShort) return FALSE;
  Log::warning(std::string("web engine: the page did not load: ") + (uri ? uri : "") + ": " + error->message);
  return FALSE;
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  const char* why = reason == WEBKIT_WEB_PROCESS_CRASHED                   ? "网页进程崩溃"
                    : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "网页占用的内存过多"
                                                                          : "网页没有响应";
  Log::warning(std::string("web engine: the page's process ended: ") + why);
  static_cast<PageHostView*>(data)->processEnded(why);
}

void tellScriptMessage(const char* handler, WebKitJavascriptResult* result, gpointer data) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  keepScriptContext(value);
  char* json = jsc_value_to_json(value, 0);
  const std::string text = json ? json : "null";
  g_free(json);
  static_cast<PageHostView*>(data)->scriptMessage(handler, text);
}

void onFieldFocus(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  tellScriptMessage(kFieldFocusHandler, result, data);
}
void onPageScroll(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  tellScriptMessage(kPageScrollHandler, result, data);
}
void onRefusedLoad(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  tellScriptMessage(kRefusedLoadHandler, result, data);
}
void onScrolled(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
  static_cast<PageHostView*>(data)->pageScrolled();
}

GCallback scriptMessageCallback(const std::string& handler) {
  if (handler == kFieldFocusHandler) return G_CALLBACK(onFieldFocus);
  if (handler == kPageScrollHandler) return G_CALLBACK(onPageScroll);
  if (handler == kScrolledHandler) return G_CALLBACK(onScrolled);
  return G_CALLBACK(onRefusedLoad);
}

gboolean onDamage(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<PageHostView*>(data)->repainted();
  return FALSE;
}

// The off-screen window draws into memory of this process rather than into a
// pixmap of the X server, so that its pixels can be read without a round trip.
cairo_surface_t* onCreateSurface(GdkWindow*, gint width, gint height, gpointer) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  return static_cast<PageHostView*>(data)->scriptDialog(dialog) ? TRUE : FALSE;
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  return static_cast<PageHostView*>(data)->decidePolicy(decision, static_cast<int>(type)) ? TRUE : FALSE;
}

// A snapshot's view and its number.
struct SnapshotRef {
  ViewRef view;
  long number;
};

void onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<SnapshotRef> ref(static_cast<SnapshotRef*>(data));
  GError* error = nullptr;
  cairo_surface_t* image = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (error) g_error_free(error);
  auto view = ref->view.lock();
  if (!view) {
    if (image) cairo_surface_destroy(image);
    return;
  }
  view->snapshotArrived(image, ref->number);
}

struct Evaluated {
  std::function<void(std::string)> done;
};

void onEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Evaluated> evaluated(static_cast<Evaluated*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (error) g_error_free(error);
  std::string answer;
  if (value) {
    keepScriptContext(value);
    if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
      char* text = jsc_value_to_string(value);
      if (text) answer = text;
      g_free(text);
    }
    g_object_unref(value);
  }
  evaluated->done(std::move(answer));
}

}  // namespace page_host_view_detail

PageHostView::PageHostView(long page, double scale, Send send, WebKitWebView* sharing)
    : page_(page), scale_(scale), send_(std::move(send)) {
  using namespace page_host_view_detail;
  window_ = gtk_offscreen_window_new();
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitSettings* own = webkit_settings_new();
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", sharing,
                                       "user-content-manager", content, "settings", own, nullptr));
  g_object_unref(content);
  g_object_unref(own);
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // A drag moves the page by as much as the finger, at once: smooth scrolling made
  // every step of a drag an animation of its own, behind the finger.
  webkit_settings_set_enable_smooth_scrolling(settings, FALSE);
  webkit_web_view_set_zoom_level(view_, scale_);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  inputMethod_ = page_host_input_method::create();
  webkit_web_view_set_input_method_context(view_, inputMethod_);
  g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(onScriptDialog), this);
  g_signal_connect(window_, "damage-event", G_CALLBACK(onDamage), this);
  gtk_widget_realize(window_);
  g_signal_connect(gtk_widget_get_window(window_), "create-surface", G_CALLBACK(onCreateSurface), nullptr);
  addScriptHandler(kFieldFocusHandler, kFieldFocusScript, false);
  addScriptHandler(kScrolledHandler, kScrolledScript, false);
  setStyleSheets(0, 0);
  gtk_widget_show_all(window_);
}

PageHostView::~PageHostView() {
  for (auto& [id, dialog] : dialogs_) {
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
  }
  for (auto& [id, decision] : decisions_) {
    webkit_policy_decision_ignore(decision);
    g_object_unref(decision);
  }
  if (view_) {
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
    g_signal_handlers_disconnect_by_data(view_, this);
    webkit_web_view_try_close(view_);
  }
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
  if (inputMethod_) g_object_unref(inputMethod_);
  for (auto& buffer : buffers_) dropBuffer(*buffer);
}

void PageHostView::tell(Json header, std::string bytes) {
  header["page"] = page_;
  send_(PageHostMessage(std::move(header), std::move(bytes)));
}

void PageHostView::handle(PageHostMessage& message) {
  const Json& h = message.header;
  const std::string op = h.value("op", "");
  if (op == "resize") {
    resize(h.value("width", 1), h.value("height", 1));
  } else if (op == "load") {
    load(message);
  } else if (op == "evaluate") {
    evaluate(h.value("call", 0L), message.bytes);
  } else if (op == "snapshot") {
    snapshot();
  } else if (op == "terminate") {
    webkit_web_view_terminate_web_process(view_);
  } else if (op == "decide") {
    auto found = decisions_.find(h.value("decision", 0L));
    if (found == decisions_.end()) return;
    if (h.value("use", false)) webkit_policy_decision_use(found->second);
    else webkit_policy_decision_ignore(found->second);
    g_object_unref(found->second);
    decisions_.erase(found);
  } else if (op == "dialog") {
    answerDialog(h.value("dialog", 0L), h.value("confirmed", false), message.bytes);
  } else if (op == "touch") {
    touch(h.value("phase", 0), h.value("x", 0.0), h.value("y", 0.0), h.value("drag", false));
  } else if (op == "keyboard") {
    keyboardCovers(h.value("covered", 0.0));
  } else if (op == "wheel") {
    wheel(h.value("x", 0.0), h.value("y", 0.0), h.value("dy", 0.0));
  } else if (op == "compose") {
    page_host_input_method::compose(inputMethod_, message.bytes);
  } else if (op == "text") {
    // Typed text ends a composition under way, as its commit.
    if (page_host_input_method::composing(inputMethod_)) page_host_input_method::commit(inputMethod_, message.bytes);
    else webkit_web_view_execute_editing_command_with_argument(view_, "InsertText", message.bytes.c_str());
  } else if (op == "key") {
    sendKey(h.value("key", "") == "return" ? GDK_KEY_Return : GDK_KEY_BackSpace);
  } else if (op == "release") {
    const long id = h.value("buffer", 0L);
    for (auto& buffer : buffers_) {
      if (buffer->id == id) buffer->held = false;
    }
  }
}

void PageHostView::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == pixelWidth_ && height == pixelHeight_) return;
  pixelWidth_ = width;
  pixelHeight_ = height;
  gtk_window_resize(GTK_WINDOW(window_), width, height);
  gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
  snapshot();
}

void PageHostView::addScriptHandler(const char* name, const char* script, bool allFrames) {
  if (std::find(handlers_.begin(), handlers_.end(), name) != handlers_.end()) return;
  handlers_.push_back(name);
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
  webkit_user_content_manager_register_script_message_handler(content, name);
  g_signal_connect(content, (std::string("script-message-received::") + name).c_str(),
                   page_host_view_detail::scriptMessageCallback(name), this);
  WebKitUserScript* user = webkit_user_script_new(
      script, allFrames ? WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES : WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, user);
  webkit_user_script_unref(user);
}

void PageHostView::setStyleSheets(double inset, double covered) {
  if (inset == styledInset_ && covered == styledCovered_) return;
  styledInset_ = inset;
  styledCovered_ = covered;
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
  webkit_user_content_manager_remove_all_style_sheets(content);
  // No engine scrollbars: a snapshot never shows the overlay ones, but their fading
  // repainted the whole page at 60 frames a second for seconds after a load or a
  // scroll, and each repaint cost a snapshot and a compare.
  std::string sheet = "::-webkit-scrollbar{display:none}";
  // Room kept above the document for the client's native views.
  if (inset > 0) sheet += "html{padding-top:" + std::to_string(static_cast<int>(std::lround(inset))) + "px !important}";
  // Room below the document for what the keyboard covers, so that a field at its end
  // can be scrolled above the keyboard.
  if (covered > 0)
    sheet += "html{padding-bottom:" + std::to_string(static_cast<int>(std::lround(covered))) + "px !important}";
  WebKitUserStyleSheet* style = webkit_user_style_sheet_new(sheet.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(content, style);
  webkit_user_style_sheet_unref(style);
}

void PageHostView::load(PageHostMessage& message) {
  using namespace page_host_view_detail;
  const Json& h = message.header;
  const double inset = h.value("inset", 0.0);
  setStyleSheets(inset, 0);
  if (inset > 0) addScriptHandler(kPageScrollHandler, kPageScrollScript, false);
  ownLoadURI_ = h.value("url", "about:blank");
  load_ = h.value("load", 0L);
  offNetwork_ = h.value("offNetwork", false);
  if (offNetwork_) addScriptHandler(kRefusedLoadHandler, kRefusedLoadScript, true);
  if (!restrictLoads(h.value("caches", ""), fileFolderOf(ownLoadURI_), offNetwork_)) {
    // Without its rule a document from a file is not shown.
    tell({{"op", "unshown"}, {"url", ownLoadURI_}});
    return;
  }
  // What the page loads itself goes out with the client's agent (the engine's own without one).
  if (const std::string agent = h.value("agent", ""); !agent.empty())
    webkit_settings_set_user_agent(webkit_web_view_get_settings(view_), agent.c_str());
  ownLoadPending_ = true;
  awaitingCommit_ = true;
  loading_ = true;
  awaitingFrame_.clear();  // the last document's loads that never answered
  const std::string mimeType = h.value("mime", "");
  GBytes* bytes = g_bytes_new(message.bytes.data(), message.bytes.size());
  webkit_web_view_load_bytes(view_, bytes, mimeType.empty() ? "text/html" : mimeType.c_str(), "UTF-8",
                             ownLoadURI_.c_str());
  g_bytes_unref(bytes);
}

bool PageHostView::restrictLoads(const std::string& caches, const std::string& folder, bool offNetwork) {
  using namespace page_host_view_detail;
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
  webkit_user_content_manager_remove_all_filters(content);
  if (folder.empty() && !offNetwork) return true;
  // One store for the client's caches (made anew when they move, as between tests).
  static WebKitUserContentFilterStore* store = nullptr;
  static std::string storePath;
  const std::string path = caches + "/WebPageFilters";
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
  const double deadline = steadyNow() + kLoadStepSeconds;
  while (!saving->done && steadyNow() < deadline) iterate(deadline - steadyNow());
  if (!saving->filter) {
    Log::warning("web engine: the load rules of a document did not compile");
    return false;
  }
  webkit_user_content_manager_add_filter(content, saving->filter);
  webkit_user_content_filter_unref(saving->filter);
  return true;
}

void PageHostView::evaluate(long call, const std::string& script) {
  if (!dialogs_.empty()) {
    // The page's script waits for a person's answer to its panel: nothing runs
    // until then, and the client is not kept waiting.
    send_(PageHostMessage(Json{{"call", call}}));
    return;
  }
  auto* evaluated = new page_host_view_detail::Evaluated;
  evaluated->done = [weak = page_host_view_detail::ViewRef(weak_from_this()), call](std::string answer) {
    if (auto self = weak.lock()) self->send_(PageHostMessage(Json{{"call", call}}, std::move(answer)));
  };
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, page_host_view_detail::onEvaluated, evaluated);
}

void PageHostView::loadCommitted() {
  // The engine commits only the documents handed to it (the client loads every
  // other main-frame document itself), so the first commit after a load is its.
  if (!awaitingCommit_) return;
  awaitingCommit_ = false;
  committedLoad_ = load_;
}

void PageHostView::loadFinished() {
  // The end of a navigation that began before the document handed over last (a
  // script's location the engine was still asking for, cut short by the new
  // load): not that document's, which has yet to commit.
  if (awaitingCommit_ || committedLoad_ != load_) return;
  loading_ = false;
  // The client hears of it with the first frame drawn after it (snapshotArrived).
  finishedLoad_ = load_;
  finishedFromSnapshot_ = snapshotsStarted_ + 1;
  snapshot();
}

void PageHostView::loadFailed(bool cutShort) {
  if (awaitingCommit_) {
    // Another navigation cut short while the document handed over is on its way.
    if (cutShort) return;
    // The document handed over failed: its load ends here.
    awaitingCommit_ = false;
    committedLoad_ = load_;
  }
  loading_ = false;
}

void PageHostView::processEnded(const std::string& title) { tell({{"op", "ended"}, {"title", title}}); }

void PageHostView::scriptMessage(const std::string& handler, const std::string& json) {
  auto value = parseJsonLenient("[" + json + "]");
  if (!value || value->empty()) return;
  const Json& v = (*value)[0];
  if (handler == page_host_view_detail::kFieldFocusHandler) {
    tell({{"op", "focus"}, {"on", v.is_boolean() && v.get<bool>()}});
  } else if (handler == page_host_view_detail::kPageScrollHandler) {
    if (!v.is_array() || v.size() < 2) return;
    auto number = [](const Json& n) { return n.is_number() ? n.get<double>() : 0.0; };
    tell({{"op", "scroll"}, {"y", number(v[0])}, {"height", number(v[1])}});
  } else if (handler == page_host_view_detail::kRefusedLoadHandler && v.is_string()) {
    tell({{"op", "refused"}, {"address", v.get<std::string>()}});
  }
}

void PageHostView::repainted() {
  if (!dragging_) {
    snapshot();
    return;
  }
  // While a finger drags the page, its frames are the engine's drawing of the view
  // itself, taken as it is drawn: a snapshot, drawn again by the page's process on
  // request, came a frame or more later and fell behind the scroll.
  cairo_surface_t* drawn = window_ ? gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window_)) : nullptr;
  if (!drawn || cairo_surface_get_type(drawn) != CAIRO_SURFACE_TYPE_IMAGE) {
    snapshot();
    return;
  }
  cairo_surface_flush(drawn);
  publish(drawn);
  // A snapshot asked for before this frame shows the page as it was before it.
  olderSnapshots_ = snapshotsStarted_;
}

void PageHostView::snapshot() {
  if (!view_) return;
  // One at a time (two in flight gave fewer frames a second, not more).
  if (snapshotsRunning_ > 0) {
    snapshotAgain_ = true;
    return;
  }
  ++snapshotsRunning_;
  snapshotAgain_ = false;
  webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                               page_host_view_detail::onSnapshot,
                               new page_host_view_detail::SnapshotRef{weak_from_this(), ++snapshotsStarted_});
}

PageHostView::FrameBuffer* PageHostView::freeBuffer(int width, int height, int stride) {
  FrameBuffer* found = nullptr;
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    FrameBuffer& buffer = **it;
    const bool fits = buffer.width == width && buffer.height == height && buffer.stride == stride;
    if (!buffer.held && !fits) {
      // A free frame of another size is no use any more.
      dropBuffer(buffer);
      it = buffers_.erase(it);
      continue;
    }
    if (!buffer.held && !found) found = &buffer;
    ++it;
  }
  if (found) return found;
  auto buffer = std::make_unique<FrameBuffer>();
  buffer->size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  buffer->fd = memfd_create("page-frame", MFD_CLOEXEC);
  if (buffer->fd < 0 || ftruncate(buffer->fd, static_cast<off_t>(buffer->size)) != 0) {
    if (buffer->fd >= 0) close(buffer->fd);
    return nullptr;
  }
  void* data = mmap(nullptr, buffer->size, PROT_READ | PROT_WRITE, MAP_SHARED, buffer->fd, 0);
  if (data == MAP_FAILED) {
    close(buffer->fd);
    return nullptr;
  }
  buffer->data = static_cast<unsigned char*>(data);
  buffer->id = ++nextBuffer_;
  buffer->width = width;
  buffer->height = height;
  buffer->stride = stride;
  buffers_.push_back(std::move(buffer));
  return buffers_.back().get();
}

void PageHostView::dropBuffer(FrameBuffer& buffer) {
  if (buffer.data) munmap(buffer.data, buffer.size);
  if (buffer.fd >= 0) close(buffer.fd);
  buffer.data = nullptr;
  buffer.fd = -1;
}

void PageHostView::snapshotArrived(cairo_surface_t* image, long number) {
  --snapshotsRunning_;
  if (image && number > olderSnapshots_) publish(image);
  if (image) cairo_surface_destroy(image);
  if (finishedLoad_ != 0 && number >= finishedFromSnapshot_) {
    // The document is drawn: its frame went first.
    tell({{"op", "finished"}, {"load", finishedLoad_}});
    finishedLoad_ = 0;
  }
  if (snapshotAgain_) snapshot();
}

void PageHostView::publish(cairo_surface_t* image) {
  if (cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE) {
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (FrameBuffer* buffer = width > 0 && height > 0 ? freeBuffer(width, height, stride) : nullptr) {
      // The one copy of the pixels: into the frame the client maps.
      cairo_surface_t* target =
          cairo_image_surface_create_for_data(buffer->data, CAIRO_FORMAT_ARGB32, width, height, stride);
      cairo_t* cr = cairo_create(target);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(cr, image, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_flush(target);
      cairo_surface_destroy(target);
      // A repaint that changed no pixel (the engine repaints more often than the
      // page changes) keeps the frame shown: the client draws nothing again; one that
      // did names where, so the client draws only that part again.
      FrameBuffer* shown = nullptr;
      for (auto& other : buffers_) {
        if (other->id == shownBuffer_ && other.get() != buffer) shown = other.get();
      }
      const bool comparable = shown && shown->held && shown->width == width && shown->height == height;
      const std::vector<frame_changes::PixelRect> changes =
          comparable ? frame_changes::between(shown->data, buffer->data, width, height, stride)
                     : std::vector<frame_changes::PixelRect>{};
      if (comparable && changes.empty()) {
        tell({{"op", "same"}});
      } else {
        buffer->held = true;
        shownBuffer_ = buffer->id;
        Json header{{"op", "frame"}, {"page", page_}, {"buffer", buffer->id},
                    {"width", width}, {"height", height}, {"stride", stride}};
        // Against the frame the client shows: the pixels that differ from it.
        if (comparable) {
          Json changed = Json::array();
          for (const auto& r : changes) changed.push_back(Json::array({r.x, r.y, r.width, r.height}));
          header["changed"] = std::move(changed);
        }
        PageHostMessage frame(std::move(header));
        frame.fd = dup(buffer->fd);
        send_(std::move(frame));
      }
    }
  }
}

bool PageHostView::decidePolicy(WebKitPolicyDecision* decision, int decisionType) {
  using namespace page_host_view_detail;
  const auto type = static_cast<WebKitPolicyDecisionType>(decisionType);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return decideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const std::string uri = webkit_uri_request_get_uri(request) ? webkit_uri_request_get_uri(request) : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && ownLoadPending_ && uri == ownLoadURI_) {
    ownLoadPending_ = false;
    webkit_policy_decision_use(decision);
    return true;
  }
  const char* method = webkit_uri_request_get_http_method(request);
  const WebKitNavigationType engineType = webkit_navigation_action_get_navigation_type(action);
  const bool overNetwork = uri.rfind("http:", 0) == 0 || uri.rfind("https:", 0) == 0;
  const bool byScript = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                        engineType == WEBKIT_NAVIGATION_TYPE_OTHER && !webkit_navigation_action_is_user_gesture(action);
  Json ask{{"op", "navigation"},
           {"uri", uri},
           {"method", method ? method : ""},
           {"type", navigationTypeOf(engineType)}};
  if (byScript && overNetwork && !offNetwork_ && (!method || std::strcmp(method, "GET") == 0)) {
    // A script's load over the network is a frame's (an element's source) or the
    // page's own (its location): the engine says which only with the answer. It
    // goes ahead until then (decideResponse).
    ask["mainFrame"] = false;
    awaitingFrame_.emplace(uri, std::move(ask));
    webkit_policy_decision_use(decision);
    return true;
  }
  // Where the engine is not asked (a new window, a person's link, form or history
  // step, a script's post, a page kept off the network, which may not connect to
  // find out), a script's load while the document itself loads is a frame's, any
  // other the page's own.
  const bool mainFrame = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !(byScript && loading_);
  ask["mainFrame"] = mainFrame;
  if (!mainFrame && offNetwork_ && overNetwork) {
    // An off-network page's frame is refused before the engine connects.
    webkit_policy_decision_ignore(decision);
    tell({{"op", "refused"}, {"address", uri}});
    return true;
  }
  if (!mainFrame && engineLoadsScheme(uri)) {
    askForFrame(decision, std::move(ask));
    return true;
  }
  // The client decides and loads main-frame documents itself; other schemes end
  // with its delegate.
  webkit_policy_decision_ignore(decision);
  tell(std::move(ask));
  return true;
}

void PageHostView::askForFrame(WebKitPolicyDecision* decision, Json ask) {
  // A sub-frame loads in the engine once the client's delegate allows it.
  const long id = ++nextDecision_;
  decisions_[id] = WEBKIT_POLICY_DECISION(g_object_ref(decision));
  ask["decision"] = id;
  tell(std::move(ask));
}

bool PageHostView::decideResponse(WebKitResponsePolicyDecision* decision) {
  WebKitURIRequest* request = webkit_response_policy_decision_get_request(decision);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  auto found = uri ? awaitingFrame_.find(uri) : awaitingFrame_.end();
  const bool mainFrame = webkit_response_policy_decision_is_main_frame_main_resource(decision);
  if (found == awaitingFrame_.end()) {
    // A redirected script load of the page's own ends with the client all the same.
    if (!mainFrame || awaitingFrame_.empty() || ownLoadPending_) return false;
    found = awaitingFrame_.begin();
  }
  Json ask = std::move(found->second);
  awaitingFrame_.erase(found);
  if (mainFrame) {
    // The page's own load: the client decides and loads the document, as a link's.
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    ask["mainFrame"] = true;
    tell(std::move(ask));
    return true;
  }
  // A frame's: its document comes in once the client's delegate allows it.
  askForFrame(WEBKIT_POLICY_DECISION(decision), std::move(ask));
  return true;
}

bool PageHostView::scriptDialog(WebKitScriptDialog* dialog) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    // Leaving the page is the client's decision, taken already.
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return true;
  }
  const char* kind = type == WEBKIT_SCRIPT_DIALOG_ALERT ? "alert" : type == WEBKIT_SCRIPT_DIALOG_CONFIRM ? "confirm" : "prompt";
  // The page's script waits until the client's panel is answered (answerDialog).
  const long id = ++nextDialog_;
  dialogs_[id] = webkit_script_dialog_ref(dialog);
  const char* message = webkit_script_dialog_get_message(dialog);
  const char* text = type == WEBKIT_SCRIPT_DIALOG_PROMPT ? webkit_script_dialog_prompt_get_default_text(dialog) : "";
  tell({{"op", "dialog"}, {"dialog", id}, {"kind", kind}, {"message", message ? message : ""},
        {"text", text ? text : ""}});
  return true;
}

void PageHostView::answerDialog(long id, bool confirmed, const std::string& text) {
  auto found = dialogs_.find(id);
  if (found == dialogs_.end()) return;
  WebKitScriptDialog* dialog = found->second;
  dialogs_.erase(found);
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM) webkit_script_dialog_confirm_set_confirmed(dialog, confirmed);
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    // A cancelled prompt answers null: no text is set.
    if (confirmed) webkit_script_dialog_prompt_set_text(dialog, text.c_str());
  }
  webkit_script_dialog_close(dialog);
  webkit_script_dialog_unref(dialog);
}

void PageHostView::giveFocus() {
  GtkWidget* widget = GTK_WIDGET(view_);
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

namespace page_host_view_detail {

GdkEvent* pointerEvent(WebKitWebView* view, GdkEventType type) {
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view));
  if (!target) return nullptr;
  GdkEvent* event = gdk_event_new(type);  // zeroed: its time is GDK_CURRENT_TIME
  event->any.window = GDK_WINDOW(g_object_ref(target));
  event->any.send_event = TRUE;
  return event;
}

void deliver(WebKitWebView* view, GdkEvent* event) {
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  gdk_event_set_device(event, gdk_seat_get_pointer(seat));
  gtk_widget_event(GTK_WIDGET(view), event);
  gdk_event_free(event);
}

}  // namespace page_host_view_detail

void PageHostView::sendButton(int type, double x, double y) {
  const auto eventType = static_cast<GdkEventType>(type);
  GdkEvent* event = page_host_view_detail::pointerEvent(view_, eventType);
  if (!event) return;
  event->button.x = x * scale_;
  event->button.y = y * scale_;
  event->button.button = 1;
  event->button.state = eventType == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
  page_host_view_detail::deliver(view_, event);
}

void PageHostView::sendMotion(double x, double y) {
  GdkEvent* event = page_host_view_detail::pointerEvent(view_, GDK_MOTION_NOTIFY);
  if (!event) return;
  event->motion.x = x * scale_;
  event->motion.y = y * scale_;
  page_host_view_detail::deliver(view_, event);
}

void PageHostView::sendScroll(double dx, double dy) {
  GdkEvent* event = page_host_view_detail::pointerEvent(view_, GDK_SCROLL);
  if (!event) return;
  event->scroll.x = touchLastX_ * scale_;
  event->scroll.y = touchLastY_ * scale_;
  event->scroll.direction = GDK_SCROLL_SMOOTH;
  // The engine moves a page by one step for each unit of a smooth delta, a step
  // being the view's length in pixels to the power 2/3, whole (as GTK's own scrolled
  // windows do): so the page moves as far as the finger, not two or three times as far.
  auto step = [](int pixels) { return std::max(1.0, std::floor(std::pow(std::max(1, pixels), 2.0 / 3.0))); };
  event->scroll.delta_x = dx * scale_ / step(pixelWidth_);
  event->scroll.delta_y = dy * scale_ / step(pixelHeight_);
  page_host_view_detail::deliver(view_, event);
}

void PageHostView::wheel(double x, double y, double dy) {
  if (dragging_) return;
  // The wheel scrolls what is under the pointer, as a drag there would.
  touchLastX_ = x;
  touchLastY_ = y;
  sendMotion(x, y);
  sendScroll(0, dy);
}

void PageHostView::keyboardCovers(double covered) {
  using namespace page_host_view_detail;
  if (covered <= 0) {
    setStyleSheets(styledInset_, 0);
    return;
  }
  // Only a field the keyboard covers moves the page (a new style sheet restyles the
  // page, which ends a composition under way).
  const std::string limit = std::to_string(covered);
  const std::string covers =
      "(function () { var e = document.activeElement; if (!e || !e.getBoundingClientRect) return 'no';"
      " return e.getBoundingClientRect().bottom > window.innerHeight - " + limit + " - 8 ? 'yes' : 'no'; })()";
  auto* evaluated = new Evaluated;
  evaluated->done = [weak = ViewRef(weak_from_this()), covered, limit](std::string answer) {
    auto self = weak.lock();
    if (!self || answer != "yes") return;
    // Room below the document, then the field scrolled above the keyboard, as on the phone.
    self->setStyleSheets(self->styledInset_, covered);
    const std::string scroll =
        "(function () { var e = document.activeElement; if (!e) return; var r = e.getBoundingClientRect();"
        " var over = r.bottom - (window.innerHeight - " + limit + " - 8);"
        " if (over > 0) window.scrollBy(0, Math.min(over, Math.max(0, r.top - 8))); })()";
    webkit_web_view_evaluate_javascript(self->view_, scroll.c_str(), static_cast<gssize>(scroll.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  };
  webkit_web_view_evaluate_javascript(view_, covers.c_str(), static_cast<gssize>(covers.size()), nullptr, nullptr,
                                      nullptr, onEvaluated, evaluated);
}

void PageHostView::pageScrolled() {
  // While a finger drags, the frames are the view's own drawing already.
  if (!dragging_) snapshot();
}

void PageHostView::touch(int phase, double x, double y, bool drag) {
  if (phase == 0) {
    giveFocus();
    touchStartX_ = touchLastX_ = x;
    touchStartY_ = touchLastY_ = y;
    dragging_ = false;
    sendMotion(x, y);
    return;
  }
  if (phase == 1) {
    // A drag the client recognised already (on its views over the page) is one from the start.
    if (!drag && !dragging_ && std::hypot(x - touchStartX_, y - touchStartY_) < page_host_view_detail::kDragThreshold)
      return;
    // A drag scrolls the page, as a finger does.
    dragging_ = true;
    sendScroll(touchLastX_ - x, touchLastY_ - y);
    touchLastX_ = x;
    touchLastY_ = y;
    return;
  }
  if (!dragging_) {
    if (drag) return;
    sendButton(GDK_BUTTON_PRESS, x, y);
    sendButton(GDK_BUTTON_RELEASE, x, y);
    return;
  }
  dragging_ = false;
  // At rest the picture is the page process's own again.
  snapshot();
}

void PageHostView::sendKey(unsigned keyval) {
  GtkWidget* widget = GTK_WIDGET(view_);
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
