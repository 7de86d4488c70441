#include "platform/ui/desktop/DesktopWindow.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWheelTarget.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/desktop/DesktopClipboard.h"
#include "platform/ui/desktop/DesktopKeys.h"
#include "platform/ui/desktop/DesktopPictures.h"
#include "platform/ui/desktop/DesktopScale.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/PixelBuffers.h"
#include "platform/ui/internal/KeptDrawings.h"
#include "platform/ui/internal/ScreenCompositor.h"
#include "platform/ui/internal/ScreenDamage.h"

namespace {

constexpr CGFloat kWheelStep = 40;

double monotonicSeconds() { return static_cast<double>(g_get_monotonic_time()) / 1e6; }

// With QM_FRAME_LOG set, every input and every frame that changed pixels is written
// there (monotonic seconds), for the window benchmark:
//   scale <pixels per point>             first, the scale the window chose
//   input <start> <end>                  a press or release and its handler's work
//   frame <start> <end> <area> <screen> <moved>
//                                        a changed frame: square points drawn again,
//                                        the screen's, and those whose pixels a
//                                        scroll moved
//   trim <start> <end>                   the heaps' free pages given back at rest
class FrameLog {
 public:
  FrameLog() {
    if (const char* path = std::getenv("QM_FRAME_LOG"); path && *path) file_ = std::fopen(path, "w");
  }
  ~FrameLog() {
    if (file_) std::fclose(file_);
  }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;
  void scale(CGFloat scale) {
    if (file_) std::fprintf(file_, "scale %g\n", scale);
    flush();
  }
  void input(double start) {
    if (file_) std::fprintf(file_, "input %.6f %.6f\n", start, monotonicSeconds());
    flush();
  }
  void trim(double start) {
    if (file_) std::fprintf(file_, "trim %.6f %.6f\n", start, monotonicSeconds());
    flush();
  }
  void frame(double start, const ui_internal::ScreenCompositor::Frame& frame, CGSize screen) {
    if (!file_ || frame.changed.empty()) return;
    auto areaOf = [](const std::vector<CGRect>& rects) {
      double area = 0;
      for (const CGRect& r : rects) area += r.size.width * r.size.height;
      return area;
    };
    const double redrawn = areaOf(frame.redrawn);
    std::fprintf(file_, "frame %.6f %.6f %.0f %.0f %.0f\n", start, monotonicSeconds(), redrawn,
                 screen.width * screen.height, std::max(0.0, areaOf(frame.changed) - redrawn));
    flush();
  }

 private:
  void flush() {
    if (file_) std::fflush(file_);
  }
  FILE* file_ = nullptr;
};

// The main run loop as a GLib source: ready when a task waits or a timer is due,
// woken from any thread through an eventfd, and otherwise asleep until the next
// timer's deadline.
struct RunLoopSource {
  GSource source;
  int wakeFd;
  gpointer fdTag;
};

gboolean runLoopPrepare(GSource*, gint* timeout) {
  const std::optional<double> wait = RunLoop::main().secondsUntilNextWork();
  if (!wait) {
    *timeout = -1;
    return FALSE;
  }
  if (*wait <= 0) {
    *timeout = 0;
    return TRUE;
  }
  *timeout = static_cast<gint>(std::min(std::ceil(*wait * 1000), 3600e3));
  return FALSE;
}

gboolean runLoopCheck(GSource* source) {
  auto* s = reinterpret_cast<RunLoopSource*>(source);
  if (g_source_query_unix_fd(source, s->fdTag) & G_IO_IN) return TRUE;
  const std::optional<double> wait = RunLoop::main().secondsUntilNextWork();
  return wait && *wait <= 0;
}

gboolean runLoopDispatch(GSource* source, GSourceFunc callback, gpointer data) {
  auto* s = reinterpret_cast<RunLoopSource*>(source);
  uint64_t count = 0;
  while (read(s->wakeFd, &count, sizeof count) > 0) {
  }
  RunLoop::main().runUntilIdle();
  if (callback) callback(data);
  return G_SOURCE_CONTINUE;
}

// The eventfd outlives the source: threads may still post while the window closes.
GSourceFuncs runLoopFuncs = {runLoopPrepare, runLoopCheck, runLoopDispatch, nullptr, nullptr, nullptr};

// The window's frames, on the display's refresh grid: deadlines lie a whole number
// of refresh intervals apart, so a late frame does not push the later ones back. A
// frame is due at once when none began within the last seven eighths of an interval
// (a tap's frame follows its handler); frames run until one finds nothing more to
// do. The slack is for pictures that come on another clock of the same rate (the
// page host's): waiting a whole interval from the last frame made each one a little
// later than the one before until two came within a frame and one was never shown.
// GTK's own frame clock, with no compositor to pace it, waits a rounded millisecond
// timeout from each frame's start and falls a few frames a second behind the display.
class WindowFrameClock {
 public:
  // `frame` draws one frame: true while more are wanted.
  WindowFrameClock(std::function<bool()> frame, gint64 intervalMicroseconds)
      : source_(g_source_new(&funcs_, sizeof(GSource))), frame_(std::move(frame)), interval_(intervalMicroseconds) {
    // Before the run loop's tasks when both are ready: a tap's frame is drawn right
    // after its handler, not after the work the handler posted.
    g_source_set_priority(source_, G_PRIORITY_DEFAULT - 1);
    g_source_set_callback(source_, onDue, this, nullptr);
    g_source_attach(source_, nullptr);
  }
  ~WindowFrameClock() {
    g_source_destroy(source_);
    g_source_unref(source_);
  }
  WindowFrameClock(const WindowFrameClock&) = delete;
  WindowFrameClock& operator=(const WindowFrameClock&) = delete;

  bool isRunning() const { return running_; }
  void start() {
    if (running_) return;
    running_ = true;
    next_ = std::max(g_get_monotonic_time(), last_ + interval_ - interval_ / 8);
    g_source_set_ready_time(source_, next_);
  }

 private:
  static gboolean dispatch(GSource*, GSourceFunc callback, gpointer data) { return callback(data); }
  static gboolean onDue(gpointer data) {
    auto* self = static_cast<WindowFrameClock*>(data);
    self->last_ = g_get_monotonic_time();
    if (!self->frame_()) {
      self->running_ = false;
      g_source_set_ready_time(self->source_, -1);
      return G_SOURCE_CONTINUE;
    }
    self->next_ += self->interval_;
    const gint64 now = g_get_monotonic_time();
    if (self->next_ <= now) self->next_ += ((now - self->next_) / self->interval_ + 1) * self->interval_;
    g_source_set_ready_time(self->source_, self->next_);
    return G_SOURCE_CONTINUE;
  }
  static inline GSourceFuncs funcs_ = {nullptr, nullptr, dispatch, nullptr, nullptr, nullptr};

  GSource* source_;
  std::function<bool()> frame_;
  gint64 interval_;
  gint64 next_ = 0, last_ = 0;
  bool running_ = false;
};

// The primary monitor's refresh interval (60 Hz when it names none).
gint64 refreshIntervalMicroseconds() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
  const int milliHertz = monitor ? gdk_monitor_get_refresh_rate(monitor) : 0;
  return milliHertz > 0 ? static_cast<gint64>(1e9 / milliHertz) : 16667;
}

// The GTK side of one run: the window, its drawing area and input method, and
// the finger the mouse stands for.
struct Desktop {
  DesktopWindowOptions options;
  GtkWidget* window = nullptr;
  GtkWidget* area = nullptr;
  GtkIMContext* im = nullptr;
  // While the input method looks at a key: its pre-edit waits until it is done, so
  // that a composition typed by that key ends with its text (the input method drops
  // the pre-edit just before it commits).
  bool filteringKey = false;
  bool committedDuringKey = false;
  std::optional<std::string> preeditDuringKey;
  int finger = -1;
  GSource* runLoop = nullptr;
  std::unique_ptr<WindowFrameClock> frames;
  guint trim = 0;    // the memory trim once the window has been still a while
  ui_internal::ScreenCompositor compositor;
  // The server has been asked to paint from pictures in shared memory: before they
  // are drawn into again it must have read them.
  bool serverReads = false;
  FrameLog log;
  CGSize shownSize;  // the size the drawing area was given, in points
  bool iconified = false;
  std::shared_ptr<DesktopClipboard> clipboard;
};

// Minimised is the background; shown without the focus is inactive.
void followWindowState(Desktop& d) {
  UIApplicationState state = UIApplicationStateActive;
  if (d.iconified) state = UIApplicationStateBackground;
  else if (!gtk_window_is_active(GTK_WINDOW(d.window))) state = UIApplicationStateInactive;
  UIApplication::sharedApplication().simulateStateChange(state);
}

gboolean onWindowState(GtkWidget*, GdkEventWindowState* e, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  d->iconified = (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  followWindowState(*d);
  return FALSE;
}

void onActiveChanged(GObject*, GParamSpec*, gpointer data) { followWindowState(*static_cast<Desktop*>(data)); }

// The keyboard's media keys, as the lock screen's and headset's commands.
bool sendMediaKey(guint keyval) {
  UIEventSubtype subtype = UIEventSubtypeNone;
  switch (keyval) {
    case GDK_KEY_AudioPlay: subtype = UIEventSubtypeRemoteControlTogglePlayPause; break;
    case GDK_KEY_AudioPause: subtype = UIEventSubtypeRemoteControlPause; break;
    case GDK_KEY_AudioStop: subtype = UIEventSubtypeRemoteControlStop; break;
    case GDK_KEY_AudioNext: subtype = UIEventSubtypeRemoteControlNextTrack; break;
    case GDK_KEY_AudioPrev: subtype = UIEventSubtypeRemoteControlPreviousTrack; break;
    default: return false;
  }
  UIApplication::sharedApplication().sendRemoteControlEvent(subtype);
  return true;
}

// The drawing area is the screen standing the way the interface does: its width
// and height swap while the status bar is in landscape.
void followInterfaceOrientation(Desktop& d) {
  CGSize size = UIScreen::mainScreen().bounds().size;
  if (UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation())) {
    std::swap(size.width, size.height);
  }
  if (size == d.shownSize) return;
  d.shownSize = size;
  const int width = desktop_scale::pixels(size.width), height = desktop_scale::pixels(size.height);
  gtk_widget_set_size_request(d.area, width, height);
  gtk_window_resize(GTK_WINDOW(d.window), width, height);
}

CGPoint pointOf(double x, double y) { return desktop_scale::pointAt(x, y); }

// Paints the kept pictures of the shown windows, within the context's clip.
void paintPictures(const Desktop& d, cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const CGFloat scale = UIScreen::mainScreen().scale();
  for (auto& window : UIApplication::sharedApplication().windows()) {
    if (window->isHidden()) continue;
    auto image = d.compositor.pictureOf(*window);
    if (!image) continue;
    cairo_save(cr);
    CGRect frame = window->frame();
    cairo_translate(cr, frame.origin.x * scale, frame.origin.y * scale);
    // From the server's copy where it has one: an upload would go through a shared
    // buffer of cairo's (32 MiB mapped, a window's worth touched, kept for good).
    cairo_surface_t* shared = desktop_pictures::serverSurfaceOf(*image, cairo_get_target(cr));
    cairo_set_source_surface(cr, shared ? shared : image->impl().surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    if (shared) cairo_surface_destroy(shared);
  }
}

// GTK's own redraws (the window shown or uncovered): GTK clips to what it asks for,
// and its buffer takes the pictures' pixels (a copy, but only on these).
gboolean draw(GtkWidget*, cairo_t* cr, gpointer data) {
  paintPictures(*static_cast<Desktop*>(data), cr);
  return TRUE;
}

// The changed areas, in points, as the drawing area's pixels.
cairo_region_t* pixelRegionOf(const std::vector<CGRect>& changed, CGFloat scale) {
  cairo_region_t* region = cairo_region_create();
  for (const CGRect& r : changed) {
    const int x0 = static_cast<int>(std::floor(r.origin.x * scale)), y0 = static_cast<int>(std::floor(r.origin.y * scale));
    const int x1 = static_cast<int>(std::ceil(CGRectGetMaxX(r) * scale)), y1 = static_cast<int>(std::ceil(CGRectGetMaxY(r) * scale));
    const cairo_rectangle_int_t pixels{x0, y0, x1 - x0, y1 - y0};
    cairo_region_union_rectangle(region, &pixels);
  }
  return region;
}

// Puts the changed part of the pictures on the screen now, in this frame, rather
// than waiting for GTK's next paint.
void paintChanged(Desktop& d, const std::vector<CGRect>& changed, CGFloat scale) {
  GdkWindow* top = gtk_widget_get_window(d.window);
  if (!top || changed.empty() || !gtk_widget_get_mapped(d.area)) return;
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(d.area, d.window, 0, 0, &x, &y);
  cairo_region_t* region = pixelRegionOf(changed, scale);
  cairo_region_translate(region, x, y);
  // The server paints from the shared pictures straight onto the window; GDK's
  // painting (a buffer the size of the change, the pictures sent through a buffer
  // of cairo's) only for pictures that could not be shared.
  std::vector<desktop_pictures::Placed> placed;
  for (auto& window : UIApplication::sharedApplication().windows()) {
    if (window->isHidden()) continue;
    if (auto image = d.compositor.pictureOf(*window)) {
      const CGRect frame = window->frame();
      placed.push_back({image.get(), x + static_cast<int>(frame.origin.x * scale), y + static_cast<int>(frame.origin.y * scale)});
    }
  }
  if (desktop_pictures::paintOnServer(top, region, placed)) {
    d.serverReads = true;
    cairo_region_destroy(region);
    return;
  }
  GdkDrawingContext* context = gdk_window_begin_draw_frame(top, region);
  cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
  cairo_translate(cr, x, y);
  paintPictures(d, cr);
  gdk_window_end_draw_frame(top, context);
  cairo_region_destroy(region);
  gdk_display_flush(gdk_window_get_display(top));
}

// Brings the pictures up to date and paints what changed; true while animations run.
bool drawChanges(Desktop& d) {
  const double start = monotonicSeconds();
  followInterfaceOrientation(d);
  const CGFloat scale = UIScreen::mainScreen().scale();
  if (std::exchange(d.serverReads, false)) gdk_display_sync(gtk_widget_get_display(d.window));
  const ui_internal::ScreenCompositor::Frame frame = d.compositor.update(scale);
  paintChanged(d, frame.changed, scale);
  d.log.frame(start, frame, d.shownSize);
  return frame.animating;
}

// Memory the worker threads freed (decoded pages, pictures of a closed book) stays
// in their heaps; once the window has been still for a while it goes back to the
// system, with the drawings of the views no window shows and the buffers kept for the
// frames' groups. Not after every frame: the next frames would fault it in again.
// On the millisecond: a whole-second GLib timeout may come up to a second late.
constexpr guint kTrimAfterStillMilliseconds = 2000;

gboolean trimMemory(gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  d->trim = 0;
  const double start = monotonicSeconds();
  ui_internal::releaseDrawingsOutsideWindows();
  ui_internal::releasePixelBuffers();
  malloc_trim(0);
  d->log.trim(start);
  return G_SOURCE_REMOVE;
}

// One frame: animations move, damage is drawn. Frames stop once nothing runs and
// nothing changed.
bool onFrame(Desktop& d) {
  if (drawChanges(d) || !ui_internal::ScreenDamage::shared().isEmpty()) return true;
  d.trim = g_timeout_add(kTrimAfterStillMilliseconds, trimMemory, &d);
  return false;
}

void wantFrames(Desktop& d) {
  if (!d.frames || d.frames->isRunning() || !gtk_widget_get_realized(d.area)) return;
  if (d.trim) g_source_remove(std::exchange(d.trim, 0));
  d.frames->start();
}

// After the run loop's work: the drawing area follows the interface's orientation.
gboolean afterRunLoopWork(gpointer data) {
  followInterfaceOrientation(*static_cast<Desktop*>(data));
  return G_SOURCE_CONTINUE;
}

gboolean onPress(GtkWidget* widget, GdkEventButton* e, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  const double start = monotonicSeconds();
  gtk_widget_grab_focus(widget);
  if (e->button != 1 || e->type != GDK_BUTTON_PRESS) return TRUE;
  if (d->finger >= 0) UITouchInjector::shared().touchCancel(d->finger);
  d->finger = UITouchInjector::shared().touchDown(pointOf(e->x, e->y));
  d->log.input(start);
  return TRUE;
}

gboolean onMotion(GtkWidget*, GdkEventMotion* e, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (d->finger >= 0 && (e->state & GDK_BUTTON1_MASK)) UITouchInjector::shared().touchMove(d->finger, pointOf(e->x, e->y));
  return TRUE;
}

gboolean onRelease(GtkWidget*, GdkEventButton* e, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (e->button != 1 || d->finger < 0) return TRUE;
  const double start = monotonicSeconds();
  UITouchInjector::shared().touchUp(d->finger, pointOf(e->x, e->y));
  d->finger = -1;
  d->log.input(start);
  return TRUE;
}

// The wheel goes to the views under the pointer (UIWheelScroll).
gboolean onScroll(GtkWidget*, GdkEventScroll* e, gpointer) {
  CGFloat dy = 0;
  if (e->direction == GDK_SCROLL_UP) dy = -kWheelStep;
  else if (e->direction == GDK_SCROLL_DOWN) dy = kWheelStep;
  else if (e->direction == GDK_SCROLL_SMOOTH) dy = static_cast<CGFloat>(e->delta_y) * kWheelStep;
  const CGPoint point = pointOf(e->x, e->y);
  UIWindow* window = UIApplication::sharedApplication().windowForTouchAtPoint(point.x, point.y);
  if (!window || dy == 0) return TRUE;
  const CGRect f = window->frame();
  UIWheelScroll(*window, CGPointMake(point.x - f.origin.x, point.y - f.origin.y), dy);
  return TRUE;
}

gboolean onKey(GtkWidget*, GdkEventKey* e, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  d->filteringKey = true;
  d->committedDuringKey = false;
  d->preeditDuringKey.reset();
  const bool taken = gtk_im_context_filter_keypress(d->im, e);
  d->filteringKey = false;
  if (auto preedit = std::exchange(d->preeditDuringKey, std::nullopt)) {
    if (!(preedit->empty() && d->committedDuringKey)) UIKeyboard::shared().setMarkedText(*preedit);
  }
  if (taken) return TRUE;
  if (e->type != GDK_KEY_PRESS) return FALSE;
  if (sendMediaKey(e->keyval)) return TRUE;
  // Ctrl with the left or right arrow turns the device a quarter turn that way.
  if (e->state & GDK_CONTROL_MASK) {
    auto& device = UIDevice::currentDevice();
    if (e->keyval == GDK_KEY_Left) {
      device.setOrientation(UIDevice::turnedLeft(device.orientation()));
      return TRUE;
    }
    if (e->keyval == GDK_KEY_Right) {
      device.setOrientation(UIDevice::turnedRight(device.orientation()));
      return TRUE;
    }
  }
  return sendEditingKey(e->keyval, e->state, *d->clipboard) ? TRUE : FALSE;
}

// Typed text ends a composition under way with that text.
void onCommit(GtkIMContext*, const gchar* text, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (d->filteringKey) d->committedDuringKey = true;
  UIKeyboard::shared().typeText(text);
}

void onPreedit(GtkIMContext* im, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  gchar* text = nullptr;
  gtk_im_context_get_preedit_string(im, &text, nullptr, nullptr);
  std::string preedit = text ? text : "";
  g_free(text);
  if (d->filteringKey) d->preeditDuringKey = std::move(preedit);
  else UIKeyboard::shared().setMarkedText(preedit);
}

// The scale asked for, else the one the screen's work area is tall enough for.
void useWindowScale(int requested, CGSize points) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle area{0, 0, 0, 0};
  if (monitor) gdk_monitor_get_workarea(monitor, &area);
  desktop_scale::apply(desktop_scale::choose(requested, std::max(points.width, points.height), area.height));
}

// The session ending (SIGTERM, SIGINT) ends the application the orderly way.
gboolean onTerminateSignal(gpointer) {
  UIApplication::sharedApplication().terminate();
  return G_SOURCE_CONTINUE;
}

// Once the frame with the current tree is painted: the pixels from the server.
void saveScreenshot(GdkFrameClock* clock, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(saveScreenshot), data);
  GdkWindow* gdk = gtk_widget_get_window(d->area);
  gdk_display_sync(gdk_window_get_display(gdk));
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk, 0, 0, gdk_window_get_width(gdk), gdk_window_get_height(gdk));
  if (pixels) {
    GError* error = nullptr;
    if (!gdk_pixbuf_save(pixels, d->options.screenshotPath.c_str(), "png", &error, nullptr)) {
      Log::error(std::string("desktop window: cannot save the screenshot: ") + (error ? error->message : ""));
      if (error) g_error_free(error);
    }
    g_object_unref(pixels);
  } else {
    Log::error("desktop window: cannot read the window's pixels");
  }
  if (d->options.quitAfterScreenshot) gtk_widget_destroy(d->window);
}

gboolean takeScreenshot(gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  RunLoop::main().runUntilIdle();
  drawChanges(*d);
  gtk_widget_queue_draw(d->area);
  g_signal_connect(gtk_widget_get_frame_clock(d->area), "after-paint", G_CALLBACK(saveScreenshot), d);
  return G_SOURCE_REMOVE;
}

}  // namespace

int runDesktopWindow(const DesktopWindowOptions& options, const std::function<void()>& launch) {
  // The window draws with Cairo only: without this GDK sets up OpenGL to choose its
  // visuals, which maps a software GL driver of some 50 MB into the client.
  g_setenv("GDK_GL", "disable", FALSE);
  if (!gtk_init_check(nullptr, nullptr)) {
    Log::error("desktop window: no display (set DISPLAY, or run under xvfb-run)");
    return 1;
  }
  auto d = std::make_unique<Desktop>();
  d->options = options;
  const CGSize size = UIScreen::mainScreen().bounds().size;
  d->shownSize = size;
  useWindowScale(options.scale, size);
  d->log.scale(UIScreen::mainScreen().scale());
  d->clipboard = DesktopClipboard::install();

  d->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(d->window), options.title.c_str());
  gtk_window_set_resizable(GTK_WINDOW(d->window), FALSE);
  d->area = gtk_drawing_area_new();
  gtk_widget_set_size_request(d->area, desktop_scale::pixels(size.width), desktop_scale::pixels(size.height));
  gtk_widget_set_can_focus(d->area, TRUE);
  gtk_widget_add_events(d->area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                     GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                                     GDK_KEY_RELEASE_MASK);
  gtk_container_add(GTK_CONTAINER(d->window), d->area);

  d->im = gtk_im_multicontext_new();
  g_signal_connect(d->im, "commit", G_CALLBACK(onCommit), d.get());
  g_signal_connect(d->im, "preedit-changed", G_CALLBACK(onPreedit), d.get());
  g_signal_connect(d->area, "draw", G_CALLBACK(draw), d.get());
  g_signal_connect(d->area, "button-press-event", G_CALLBACK(onPress), d.get());
  g_signal_connect(d->area, "button-release-event", G_CALLBACK(onRelease), d.get());
  g_signal_connect(d->area, "motion-notify-event", G_CALLBACK(onMotion), d.get());
  g_signal_connect(d->area, "scroll-event", G_CALLBACK(onScroll), d.get());
  g_signal_connect(d->area, "key-press-event", G_CALLBACK(onKey), d.get());
  g_signal_connect(d->area, "key-release-event", G_CALLBACK(onKey), d.get());
  g_signal_connect(d->window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(d->window, "window-state-event", G_CALLBACK(onWindowState), d.get());
  g_signal_connect(d->window, "notify::is-active", G_CALLBACK(onActiveChanged), d.get());

  auto& app = UIApplication::sharedApplication();
  app.setURLHandler([](const std::string& url) { return SystemOpener::shared().open(url); },
                    [](const std::string& url) { return SystemOpener::canOpen(url); });
  app.setTerminationHandler([] {
    if (gtk_main_level() > 0) gtk_main_quit();
  });
  d->runLoop = g_source_new(&runLoopFuncs, sizeof(RunLoopSource));
  auto* runLoop = reinterpret_cast<RunLoopSource*>(d->runLoop);
  runLoop->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  runLoop->fdTag = g_source_add_unix_fd(d->runLoop, runLoop->wakeFd, G_IO_IN);
  g_source_set_callback(d->runLoop, afterRunLoopWork, d.get(), nullptr);
  g_source_attach(d->runLoop, nullptr);
  RunLoop::main().setWakeUpHandler([fd = runLoop->wakeFd] {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
  });
  const guint termWatch = g_unix_signal_add(SIGTERM, onTerminateSignal, nullptr);
  const guint intWatch = g_unix_signal_add(SIGINT, onTerminateSignal, nullptr);
  // Damage is recorded from the start, so animations the launch begins are followed.
  auto& damage = ui_internal::ScreenDamage::shared();
  d->compositor.setPictureMaker([raw = d.get()](int width, int height, CGFloat scale) {
    return desktop_pictures::make(gtk_widget_get_window(raw->window), width, height, scale);
  });
  d->frames = std::make_unique<WindowFrameClock>([raw = d.get()] { return onFrame(*raw); }, refreshIntervalMicroseconds());
  damage.setWakeHandler([raw = d.get()] { wantFrames(*raw); });
  damage.setEnabled(true);
  if (launch) launch();
  if (!app.startAcceptingHandedOverURLs()) Log::warning("desktop window: later starts cannot hand over URLs");
  app.finishLaunching(options.launchOptions);
  gtk_widget_show_all(d->window);
  gtk_im_context_set_client_window(d->im, gtk_widget_get_window(d->area));
  gtk_im_context_focus_in(d->im);
  gtk_widget_grab_focus(d->area);
  wantFrames(*d);
  if (!options.screenshotPath.empty()) {
    g_timeout_add(static_cast<guint>(options.screenshotAfterSeconds * 1000), takeScreenshot, d.get());
  }
  gtk_main();

  d->frames.reset();
  if (d->trim) g_source_remove(d->trim);
  damage.setWakeHandler(nullptr);
  damage.setEnabled(false);
  RunLoop::main().setWakeUpHandler(nullptr);
  const int wakeFd = reinterpret_cast<RunLoopSource*>(d->runLoop)->wakeFd;
  g_source_destroy(d->runLoop);
  g_source_unref(d->runLoop);
  g_source_remove(termWatch);
  g_source_remove(intWatch);
  gtk_im_context_set_client_window(d->im, nullptr);
  g_object_unref(d->im);
  app.terminate();
  d->clipboard.reset();
  close(wakeFd);
  return 0;
}
