#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIWebView.h"

class UIImage;

// Pages run in WebKitGTK. The engine renders the document off screen at the web
// view's size and the screen's scale; each time the page repaints, a snapshot of
// it becomes the picture of a view laid over the web view (pageDidRepaint), so it
// is drawn with the rest of the view tree. Taps, drags and scrolling on that view
// reach the page as pointer events; while a field of the page has the focus, the
// view is the first responder and the keyboard types into that field. The
// desktop's wheel over that view scrolls the page (UIWheelTarget).
//
// The web view loads every document (through the shared HTTP client) and hands it
// over; the engine draws it under the document's address. Every navigation the
// page starts, in any frame, is the engine's policy decision and goes to
// UIWebView::pageDidRequestNavigation: the engine itself loads only the documents
// handed to it and the sub-frames the delegate allows, so "jsbridge:" and other
// schemes never reach the network.
//
// Scripts are answered synchronously: the engine's evaluation is awaited on the
// main thread's event queue for at most evaluationCeiling() seconds. A page that
// does not answer in time gives "", and its web process is ended (the host then
// says so in place of the page). A crashed web process, a failed load and a
// document over kMaxDocumentBytes are shown as a message page; where the page could
// not load or its process ended, the message offers kReloadText, whose tap loads the
// web view's document again.
//
// Needs a display (Xvfb headless); startEngine() says whether one is there.
class WebEnginePageHost : public UIWebPageHost {
 public:
  static constexpr size_t kMaxDocumentBytes = 16u * 1024 * 1024;
  static constexpr const char* kReloadText = "重新加载";

  // Starts the engine once per process; false when it cannot (no display).
  static bool startEngine();
  // A host for the web view; nullptr when the engine cannot start.
  static std::shared_ptr<WebEnginePageHost> make(UIWebView& webView);
  // Makes every new web view's page one of these. False (nothing installed) when
  // the engine cannot start.
  static bool installForEveryWebView();

  static double evaluationCeiling();
  static void setEvaluationCeiling(double seconds);

  explicit WebEnginePageHost(UIWebView& webView);
  ~WebEnginePageHost() override;
  WebEnginePageHost(const WebEnginePageHost&) = delete;
  WebEnginePageHost& operator=(const WebEnginePageHost&) = delete;

  void documentDidLoad(UIWebView& webView, const UIWebDocument& document) override;
  void documentWillUnload(UIWebView& webView) override;
  void documentDidFail(UIWebView& webView, const NSError& error) override;
  std::string evaluateScript(UIWebView& webView, const std::string& script) override;

  // The page repainted: a new snapshot is taken, and the view that shows it is
  // marked as needing display once it arrives, unless its pixels are those shown.
  void pageDidRepaint();
  // The snapshots taken so far, and the latest picture shown (nullptr before the
  // first; a snapshot with the same pixels keeps it).
  long framesDrawn() const;
  std::shared_ptr<UIImage> lastFrame() const;
  // True once the engine finished drawing the document handed to it last.
  bool pageFinished() const;
  // The message shown in place of the page ("" while the page itself shows).
  const std::string& message() const;

  // A finger on the page, in the web view's points (what the view over the web
  // view passes on from its touches).
  void pointerDown(CGPoint point);
  void pointerMoved(CGPoint point);
  void pointerUp(CGPoint point);
  // The desktop's mouse wheel over the page, `dy` points down: the page scrolls by as much.
  bool wheelScrolled(CGPoint point, CGFloat dy);

  struct Engine;  // the engine's side, known to the source only

 private:
  std::shared_ptr<Engine> engine_;
};
