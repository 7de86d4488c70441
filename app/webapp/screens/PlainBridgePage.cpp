#include "app/webapp/screens/PlainBridgePage.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace plain_bridge_page_detail {

constexpr const char* kNameKey = "bridge-name";
constexpr const char* kInfoKey = "bridge-info";

std::string dataValue(const PlainPageHost::Block& block, const char* key) {
  const auto found = block.data.find(key);
  return found == block.data.end() ? std::string() : found->second;
}

}  // namespace plain_bridge_page_detail

PlainBridgePage::PlainBridgePage() : PlainBridgePage(Options()) {}

PlainBridgePage::PlainBridgePage(Options options) : options_(options) {}

void PlainBridgePage::installForEveryWebView() {
  UIWebView::setPageHostFactory([](UIWebView&) { return std::make_shared<PlainBridgePage>(); });
}

void PlainBridgePage::documentDidLoad(UIWebView& webView, const UIWebDocument& document) {
  ++loads_;
  PlainPageHost::documentDidLoad(webView, document);
  script_.hasBridge = options_.scriptRunsOnLoad;
  if (!options_.scriptRunsOnLoad || !options_.signalsReadyOnLoad) return;
  std::weak_ptr<UIView> weakWeb = webView.sharedView();
  const long load = loads_;
  RunLoop::main().post([weakWeb, load] {
    auto web = std::dynamic_pointer_cast<UIWebView>(weakWeb.lock());
    auto* page = web ? dynamic_cast<PlainBridgePage*>(web->pageHost().get()) : nullptr;
    if (page && page->loads_ == load && page->script_.hasBridge) page->script_.signalReady(*web);
  });
}

void PlainBridgePage::documentWillUnload(UIWebView& webView) {
  ++loads_;
  script_.unload();
  PlainPageHost::documentWillUnload(webView);
}

std::string PlainBridgePage::evaluateScript(UIWebView& webView, const std::string& script) {
  if (std::optional<std::string> answer = script_.answer(script)) return *answer;
  return PlainPageHost::evaluateScript(webView, script);
}

bool PlainBridgePage::isTappable(const Block& block) const {
  return !plain_bridge_page_detail::dataValue(block, plain_bridge_page_detail::kNameKey).empty() ||
         PlainPageHost::isTappable(block);
}

void PlainBridgePage::blockTapped(UIWebView& webView, const Block& block) {
  using namespace plain_bridge_page_detail;
  const std::string name = dataValue(block, kNameKey);
  if (name.empty()) {
    PlainPageHost::blockTapped(webView, block);
    return;
  }
  if (!script_.hasBridge) return;
  Json info;
  if (const std::string text = dataValue(block, kInfoKey); !text.empty()) {
    std::optional<Json> parsed = parseJsonLenient(text);
    if (!parsed || !parsed->is_object()) {
      Log::warning("page: a bridge element's dictionary is not a JSON object");
      return;
    }
    info = *parsed;
  }
  script_.post(webView, name, info);
}
