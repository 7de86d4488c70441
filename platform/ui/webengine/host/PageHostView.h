#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/webengine/PageHostChannel.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPolicyDecision WebKitPolicyDecision;
typedef struct _WebKitResponsePolicyDecision WebKitResponsePolicyDecision;
typedef struct _WebKitScriptDialog WebKitScriptDialog;
typedef struct _WebKitInputMethodContext WebKitInputMethodContext;
typedef struct _cairo_surface cairo_surface_t;

// One web view of the client in the page host: an off-screen WebKitGTK view at
// the client's view's size in pixels. Its repaints become frames in shared memory
// (memfd) that the client maps, so no pixel goes through the socket; a frame is
// reused once the client has released it. At rest a frame is a snapshot the page's
// process draws; while a finger drags the page it is the view's own drawing. Navigations go to the client for a
// decision; scripts, touches and typed text come from it.
class PageHostView : public std::enable_shared_from_this<PageHostView> {
 public:
  using Send = std::function<void(PageHostMessage&&)>;

  // `sharing`: a view whose engine process this page runs on (nullptr: a process of
  // its own); the page keeps its own scripts, style sheets and settings.
  PageHostView(long page, double scale, Send send, WebKitWebView* sharing = nullptr);
  ~PageHostView();
  PageHostView(const PageHostView&) = delete;
  PageHostView& operator=(const PageHostView&) = delete;

  // A message of the client's for this page.
  void handle(PageHostMessage& message);
  WebKitWebView* webView() const { return view_; }

  // The engine's callbacks (the source's free functions call them).
  void loadCommitted();
  void loadFinished();
  void loadFailed(bool cutShort);
  void processEnded(const std::string& title);
  void repainted();  // the off-screen view was drawn again
  void snapshot();
  void snapshotArrived(cairo_surface_t* image, long number);
  bool decidePolicy(WebKitPolicyDecision* decision, int type);
  void scriptMessage(const std::string& handler, const std::string& json);
  void pageScrolled();  // the page's scroll event
  // The page's alert, confirm or prompt: shown as the client's panel.
  bool scriptDialog(WebKitScriptDialog* dialog);

 private:
  struct FrameBuffer {
    long id = 0;
    int fd = -1;
    unsigned char* data = nullptr;
    size_t size = 0;
    int width = 0, height = 0, stride = 0;
    bool held = false;  // the client shows it
  };

  void tell(Json header, std::string bytes = {});
  // The navigation `ask` of a sub-frame, held until the client's delegate answers.
  void askForFrame(WebKitPolicyDecision* decision, Json ask);
  // The answer to a navigation: for a script's load, the engine says here whose it is.
  bool decideResponse(WebKitResponsePolicyDecision* decision);
  void resize(int width, int height);
  void load(PageHostMessage& message);
  void evaluate(long call, const std::string& script);
  void touch(int phase, double x, double y, bool drag);
  void wheel(double x, double y, double dy);
  void sendButton(int type, double x, double y);
  void sendMotion(double x, double y);
  void sendScroll(double dx, double dy);
  void sendKey(unsigned keyval);
  void giveFocus();
  void answerDialog(long id, bool confirmed, const std::string& text);
  bool restrictLoads(const std::string& caches, const std::string& folder, bool offNetwork);
  void addScriptHandler(const char* name, const char* script, bool allFrames);
  void setStyleSheets(double inset, double covered);
  // The keyboard covers this much of the view's bottom (points; 0: none).
  void keyboardCovers(double covered);
  FrameBuffer* freeBuffer(int width, int height, int stride);
  void dropBuffer(FrameBuffer& buffer);
  // A frame of these pixels for the client, unless they are the ones it shows.
  void publish(cairo_surface_t* image);

  long page_;
  double scale_;
  Send send_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitInputMethodContext* inputMethod_ = nullptr;  // the client's compositions
  int pixelWidth_ = 0, pixelHeight_ = 0;
  std::string ownLoadURI_;
  long load_ = 0;  // the client's number of the document handed over last
  bool ownLoadPending_ = false;
  // Set from the load message until its document commits (or its load fails); the
  // engine's load events meanwhile are of the document before.
  bool awaitingCommit_ = false;
  long committedLoad_ = 0;  // the client's number of the document the engine shows
  bool loading_ = false;
  bool offNetwork_ = false;
  int snapshotsRunning_ = 0;
  bool snapshotAgain_ = false;
  long snapshotsStarted_ = 0;
  long olderSnapshots_ = 0;  // snapshots up to this number were asked for before the frame shown
  // A finished load the client is told of once the snapshot numbered
  // finishedFromSnapshot_ (the first started after it) has arrived.
  long finishedLoad_ = 0;
  long finishedFromSnapshot_ = 0;
  double styledInset_ = -1;
  double styledCovered_ = 0;
  std::vector<std::string> handlers_;  // the script message handlers registered
  std::vector<std::unique_ptr<FrameBuffer>> buffers_;
  long nextBuffer_ = 0;
  long shownBuffer_ = 0;  // the frame the client was sent last
  long nextDecision_ = 0;
  std::map<long, WebKitPolicyDecision*> decisions_;  // awaiting the client's answer
  // A script's loads let go until their answers name the frame (by address).
  std::multimap<std::string, Json> awaitingFrame_;
  long nextDialog_ = 0;
  std::map<long, WebKitScriptDialog*> dialogs_;  // the page's panels the client shows
  double touchStartX_ = 0, touchStartY_ = 0, touchLastX_ = 0, touchLastY_ = 0;
  bool dragging_ = false;
};
