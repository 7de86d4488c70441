// The page host: runs the web engine's interface side (WebKitGTK) for the web
// views of one client, which starts it with its end of a socket pair as
// descriptor 3 (see PageHostProcess).
#include <dlfcn.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/ui/webengine/PageHostChannel.h"
#include "platform/ui/webengine/host/PageHostServer.h"

namespace {

constexpr int kPageHostSocket = 3;

// The engine's interface side opens an EGL display of its own where it can, which
// maps Mesa's software driver and its LLVM (some 50 MB resident), though pages
// reach the client only as snapshots. The EGL loader (libglvnd) reads its list of
// drivers once a process: it is read here with none named, and the setting taken
// back at once, so that the page processes the engine starts later find their
// driver as before. A list set from outside stays as it is.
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

}  // namespace

int main() {
  // Nothing else of the client's stays open here (its connections would not close with it).
  close_range(kPageHostSocket + 1, ~0U, 0);
  // Ends with the client, however the client ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) return 1;
  signal(SIGPIPE, SIG_IGN);
  // Pages reach the client as snapshots: GDK needs no OpenGL (GLX) to choose its visuals.
  g_setenv("GDK_GL", "disable", TRUE);
  keepEglOutOfThisProcess();
  if (!gtk_init_check(nullptr, nullptr)) {
    PageHostChannel channel(kPageHostSocket);
    channel.send(PageHostMessage(Json{{"op", "unavailable"}}));
    return 1;
  }
  PageHostServer server(kPageHostSocket);
  server.run();
  return 0;
}
