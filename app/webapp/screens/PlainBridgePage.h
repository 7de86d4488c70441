#pragma once

#include <memory>
#include <string>

#include "app/webapp/screens/BridgePageScript.h"
#include "platform/ui/PlainPageHost.h"

// A page of the plain page engine (the client's fallback where the web engine
// cannot start) that speaks the page half of the client's bridge, for the
// service's pages that talk to the client. By default the
// page's script counts as run once its document has loaded, and it signals ready on
// the next turn of the main loop, as a page's script does. A block marked
// data-bridge-name="NAME" (with data-bridge-info holding the notification's
// dictionary as JSON) is tappable, and a tap posts that notification, as the
// script of a served page does when its element is tapped.
class PlainBridgePage : public PlainPageHost {
 public:
  struct Options {
    bool scriptRunsOnLoad = true;    // `jsBridge` exists as soon as a document loads
    bool signalsReadyOnLoad = true;  // and says so to the client by itself
  };

  PlainBridgePage();
  explicit PlainBridgePage(Options options);

  BridgePageScript& script() { return script_; }
  const BridgePageScript& script() const { return script_; }
  Options& options() { return options_; }

  void documentDidLoad(UIWebView& webView, const UIWebDocument& document) override;
  void documentWillUnload(UIWebView& webView) override;
  std::string evaluateScript(UIWebView& webView, const std::string& script) override;

  // Makes every new web view's page one of these (the client without a web engine).
  static void installForEveryWebView();

 protected:
  bool isTappable(const Block& block) const override;
  void blockTapped(UIWebView& webView, const Block& block) override;

 private:
  BridgePageScript script_;
  Options options_;
  long loads_ = 0;  // tells a ready signal from one of a document since unloaded
};
