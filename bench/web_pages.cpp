// Pages in the web engine: a sample page that loads its script, style sheet and
// picture as files from its own (local) server, loaded until its first drawn frame, and
// one script evaluation, in a web view with our page host against a plain
// WebKitGTK program doing the same (an off-screen view, a load, a snapshot; an
// evaluation awaited on GLib's loop). Two loads: a view that has loaded before
// loading the page again (web_load), and a new view's first load, which starts the
// engine's process for it (web_load/…/new_view), as a screen that shows a page does.
// Each pair has a twin measured against the same plain program in a process of its
// own (bench/web_plain), as our page host is, whose requests are timed per round
// trip (…/plain_program).
// Counts are fixed (the first load of a view costs many times a later one, and a
// time-bound run of a few iterations mixed them). Needs a display (Xvfb).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpServer.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"

extern char** environ;

namespace {

const std::string& webBenchPage() {
  static const std::string page = [] {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>sample</title>"
        "<link rel=\"stylesheet\" href=\"/sample.css\"><script src=\"/sample.js\"></script>"
        "</head><body><h1>样例页面</h1><ul>";
    for (int i = 0; i < 40; ++i) {
      html += "<li><span class=\"t\">条目 " + std::to_string(i) + "</span><br><span class=\"c\">说明文字 · 分类</span>"
              "<img width=\"24\" height=\"24\" alt=\"\" src=\"/mark.svg\"></li>";
    }
    return html + "</ul></body></html>";
  }();
  return page;
}

// The sample page and its files (script, style sheet, picture) from a server on
// this machine, as a service's page loads them from its host.
class WebBenchServer {
 public:
  WebBenchServer() {
    auto serve = [](std::string body, std::string type) {
      return [body = std::move(body), type = std::move(type)](const HttpServer::Request&, HttpServer::Response& answer) {
        answer.setText(body, type);
      };
    };
    server_.get("/sample", serve(webBenchPage(), "text/html; charset=utf-8"));
    server_.get("/sample.css",
                serve("body{margin:0;font-family:sans-serif;background:#f4f4f4}li{background:#fff;margin:8px 0;"
                      "padding:12px 16px;border-bottom:1px solid #ddd}.t{color:#145abe;font-size:16px}"
                      ".c{color:#888;font-size:12px}",
                      "text/css"));
    server_.get("/sample.js", serve("document.addEventListener('DOMContentLoaded', function () {"
                                    " document.title = 'sample ' + document.querySelectorAll('li').length; });",
                                    "application/javascript"));
    server_.get("/mark.svg", serve("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
                                   "<circle cx='12' cy='12' r='10' fill='#2f7ad8'/></svg>",
                                   "image/svg+xml"));
    server_.start("127.0.0.1", 0);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()) + "/sample"; }

 private:
  HttpServer server_;
};

WebBenchServer& webBenchServer() {
  static WebBenchServer* server = new WebBenchServer();  // serves to the program's end
  return *server;
}

// Our web view with its page in the page host.
struct WebBenchOurs {
  std::shared_ptr<UIWebView> web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  std::shared_ptr<WebEnginePageHost> host = WebEnginePageHost::make(*web);

  WebBenchOurs() { web->setPageHost(host); }
  // Loads the page to its first frame: the host says the page finished only once
  // the first frame drawn after the engine finished has gone to the client.
  bool loadAndDraw() {
    const long frames = host->framesDrawn();
    web->loadRequest(NSURLRequest::requestWithURL(webBenchServer().url()));
    return RunLoop::main().runUntil(
        [&] { return !web->isLoading() && host->pageFinished() && host->framesDrawn() > frames; }, 30);
  }
};

// A view loading the page again (the engine's processes run; the first load, which
// starts them, is the new_view pair's).
void BM_WebLoadOurs(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine()) return state.SkipWithError("no display");
  WebBenchOurs ours;
  if (!ours.loadAndDraw()) return state.SkipWithError("the page did not load");
  for (auto _ : state) {
    if (!ours.loadAndDraw()) return state.SkipWithError("the page did not load");
  }
}
BENCHMARK(BM_WebLoadOurs)->Name("web_load/ours")->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// A new view's first load, as a screen that shows a page opens: the view, the
// engine's process for it, the page to its first frame (the view's end is not timed).
// The engine has shown a page before (its network process runs: it starts once for
// all views, on the first load of the program, whichever pair that is).
void BM_WebLoadNewViewOurs(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine()) return state.SkipWithError("no display");
  if (!WebBenchOurs().loadAndDraw()) return state.SkipWithError("the page did not load");
  for (auto _ : state) {
    auto ours = std::make_unique<WebBenchOurs>();
    const bool drawn = ours->loadAndDraw();
    state.PauseTiming();
    ours.reset();
    RunLoop::main().runUntilIdle();
    state.ResumeTiming();
    if (!drawn) return state.SkipWithError("the page did not load");
  }
}
BENCHMARK(BM_WebLoadNewViewOurs)->Name("web_load/ours/new_view")->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The reference draws with GTK in this process, which needs its display opened
// (our engine opens its own connection).
bool webBenchGtkReady() {
  static const bool ready = gtk_init_check(nullptr, nullptr);
  return ready;
}

struct WebBenchReference {
  GtkWidget* window = gtk_offscreen_window_new();
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  bool finished = false;
  bool drawn = false;
  bool evaluated = false;

  WebBenchReference() {
    webkit_web_view_set_zoom_level(view, 2);
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 960);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                       if (event == WEBKIT_LOAD_FINISHED) static_cast<WebBenchReference*>(self)->finished = true;
                     }),
                     this);
  }
  ~WebBenchReference() { gtk_widget_destroy(window); }

  void runUntil(const bool& flag) {
    while (!flag) g_main_context_iteration(nullptr, TRUE);
  }
  void loadAndDraw() {
    finished = drawn = false;
    webkit_web_view_load_uri(view, webBenchServer().url().c_str());
    runUntil(finished);
    webkit_web_view_get_snapshot(
        view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer self) {
          cairo_surface_t* image = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
          if (image) cairo_surface_destroy(image);
          static_cast<WebBenchReference*>(self)->drawn = true;
        },
        this);
    runUntil(drawn);
  }
  std::string evaluate(const char* script) {
    evaluated = false;
    std::string text;
    struct Call {
      WebBenchReference* self;
      std::string* text;
    } call{this, &text};
    webkit_web_view_evaluate_javascript(
        view, script, -1, nullptr, nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* call = static_cast<Call*>(data);
          JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
          if (value) {
            char* chars = jsc_value_to_string(value);
            *call->text = chars ? chars : "";
            g_free(chars);
            g_object_unref(value);
          }
          call->self->evaluated = true;
        },
        &call);
    runUntil(evaluated);
    return text;
  }
};

void BM_WebLoadReference(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine() || !webBenchGtkReady()) return state.SkipWithError("no display");
  WebBenchReference reference;
  reference.loadAndDraw();
  for (auto _ : state) reference.loadAndDraw();
}
BENCHMARK(BM_WebLoadReference)->Name("web_load/reference")->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WebLoadNewViewReference(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine() || !webBenchGtkReady()) return state.SkipWithError("no display");
  WebBenchReference().loadAndDraw();
  for (auto _ : state) {
    auto reference = std::make_unique<WebBenchReference>();
    reference->loadAndDraw();
    state.PauseTiming();
    reference.reset();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WebLoadNewViewReference)
    ->Name("web_load/reference/new_view")
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_WebEvaluateOurs(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine()) return state.SkipWithError("no display");
  auto web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  auto host = WebEnginePageHost::make(*web);
  web->setPageHost(host);
  web->loadRequest(NSURLRequest::requestWithURL(webBenchServer().url()));
  RunLoop::main().runUntil([&] { return !web->isLoading() && host->pageFinished(); }, 30);
  for (auto _ : state) benchmark::DoNotOptimize(web->stringByEvaluatingJavaScriptFromString("document.title"));
}
BENCHMARK(BM_WebEvaluateOurs)->Name("web_evaluate/ours")->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_WebEvaluateReference(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine() || !webBenchGtkReady()) return state.SkipWithError("no display");
  WebBenchReference reference;
  reference.loadAndDraw();
  for (auto _ : state) benchmark::DoNotOptimize(reference.evaluate("document.title"));
}
BENCHMARK(BM_WebEvaluateReference)->Name("web_evaluate/reference")->UseRealTime()->Unit(benchmark::kMicrosecond);

// The plain WebKitGTK program (bench/web_plain) started beside this one, over a
// socket pair: a request a line, its answer a line.
class WebBenchPlainProgram {
 public:
  WebBenchPlainProgram() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    const int theirs = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 4);
    ::close(ends[1]);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, theirs, 3);
    char* argv[] = {const_cast<char*>(QM_BENCH_WEB_PLAIN), nullptr};
    const int failed = posix_spawn(&pid_, QM_BENCH_WEB_PLAIN, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(theirs);
    socket_ = ends[0];
    if (failed) {
      pid_ = -1;
      return;
    }
    ready_ = request("") == "ready";
  }
  ~WebBenchPlainProgram() {
    if (socket_ >= 0) ::close(socket_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }
  // Sends the line (none when empty) and waits for the answer's line.
  std::string request(const std::string& line) {
    if (!line.empty()) {
      const std::string out = line + "\n";
      if (::write(socket_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) return {};
    }
    for (size_t end; (end = input_.find('\n')) == std::string::npos;) {
      char buffer[4096];
      const ssize_t got = ::read(socket_, buffer, sizeof buffer);
      if (got <= 0) return {};
      input_.append(buffer, static_cast<size_t>(got));
    }
    const size_t end = input_.find('\n');
    std::string answer = input_.substr(0, end);
    input_.erase(0, end + 1);
    return answer;
  }
  bool loadAndDraw() { return request("load " + webBenchServer().url()) == "drawn"; }

 private:
  pid_t pid_ = -1;
  int socket_ = -1;
  bool ready_ = false;
  std::string input_;
};

// The pairs against the plain program in its own process: ours as in the pairs above.
BENCHMARK(BM_WebLoadOurs)->Name("web_load/ours/plain_program")->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebLoadNewViewOurs)
    ->Name("web_load/ours/new_view/plain_program")
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebEvaluateOurs)->Name("web_evaluate/ours/plain_program")->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_WebLoadPlainProgram(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine()) return state.SkipWithError("no display");
  WebBenchPlainProgram plain;
  if (!plain.ready() || !plain.loadAndDraw()) return state.SkipWithError("the plain program did not load");
  for (auto _ : state) {
    if (!plain.loadAndDraw()) return state.SkipWithError("the plain program did not load");
  }
}
BENCHMARK(BM_WebLoadPlainProgram)
    ->Name("web_load/reference/plain_program")
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_WebLoadNewViewPlainProgram(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine()) return state.SkipWithError("no display");
  WebBenchPlainProgram plain;
  if (!plain.ready() || !plain.loadAndDraw() || plain.request("close") != "closed")
    return state.SkipWithError("the plain program did not load");
  for (auto _ : state) {
    // The new view's process starts with its first load, as ours does.
    const bool made = plain.request("new") == "new";
    const bool drawn = made && plain.loadAndDraw();
    state.PauseTiming();
    const bool closed = plain.request("close") == "closed";
    state.ResumeTiming();
    if (!drawn || !closed) return state.SkipWithError("the plain program did not load");
  }
}
BENCHMARK(BM_WebLoadNewViewPlainProgram)
    ->Name("web_load/reference/new_view/plain_program")
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_WebEvaluatePlainProgram(benchmark::State& state) {
  if (!WebEnginePageHost::startEngine()) return state.SkipWithError("no display");
  WebBenchPlainProgram plain;
  if (!plain.ready() || !plain.loadAndDraw()) return state.SkipWithError("the plain program did not load");
  for (auto _ : state) benchmark::DoNotOptimize(plain.request("eval document.title"));
}
BENCHMARK(BM_WebEvaluatePlainProgram)
    ->Name("web_evaluate/reference/plain_program")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
