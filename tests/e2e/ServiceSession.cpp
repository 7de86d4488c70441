#include "tests/e2e/ServiceSession.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <utility>

#include "app/shell/ShippedResources.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppFolders.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/Reachability.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/support/UIDriver.h"

bool e2eAwait(UIDriver& ui, const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    RunLoop::main().runUntil(done, 0.05);
    ui.advance(0.05);
  }
  return done();
}

bool awaitPageStanding(UIWebView& page, UIDriver* ui, double seconds) {
  auto* engine = dynamic_cast<WebEnginePageHost*>(page.pageHost().get());
  if (!engine) return false;
  const auto until = [&](const std::function<bool()>& done) {
    return ui ? e2eAwait(*ui, done, seconds) : RunLoop::main().runUntil(done, seconds);
  };
  if (!until([&] { return !page.isLoading() && engine->pageFinished(); })) return false;
  const long framesBefore = engine->framesDrawn();
  engine->pageDidRepaint();
  return until([&] { return engine->framesDrawn() > framesBefore; });
}

namespace {

// A scroll view whose offset lies outside the range it rests in, or moves by itself
// (decelerating, an animated offset, settling into new insets), is moving on its own
// timer (not a layer's animation): a list whose pull-to-refresh header goes back as its
// first page comes settles into range so, a chat scrolls to its newest row so.
bool scrollingIn(const UIView& view) {
  if (view.isHidden()) return false;
  if (const auto* scroll = dynamic_cast<const UIScrollView*>(&view)) {
    const CGPoint at = scroll->contentOffset(), low = scroll->minimumContentOffset(), high = scroll->maximumContentOffset();
    if (scroll->isDecelerating() || scroll->isMoving() || at.x < low.x || at.y < low.y || at.x > high.x || at.y > high.y) return true;
  }
  for (const auto& child : view.subviews())
    if (scrollingIn(*child)) return true;
  return false;
}

}  // namespace

bool scrollingOnScreen() {
  if (!RunLoop::isMainThread()) return false;
  for (const auto& window : UIApplication::sharedApplication().windows())
    if (window && scrollingIn(*window)) return true;
  return false;
}

void awaitStillScreens() {
  RunLoop::main().runUntilIdle();
  RunLoop::main().runUntil([] { return !CALayer::anyAnimationRunning() && !scrollingOnScreen(); }, 3);
  RunLoop::main().runUntilIdle();
}

namespace {

// The reader's resource folder as a client's first start leaves it in the home: the
// shipped archive unpacked and the reader fonts assembled from the system's faces
// (several megabytes, a tenth of a short road's CPU). The process's first client
// start keeps it; each later home gets it before its client starts, as a home that
// started once before has it. Not kept: the shelf database, which every start copies
// from the bundle when it is missing and then upgrades.
class ReaderResourcesTemplate {
 public:
  static ReaderResourcesTemplate& shared() {
    static ReaderResourcesTemplate resources;
    return resources;
  }
  ~ReaderResourcesTemplate() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // Into the current home, when a start before kept it.
  void give() const {
    namespace fs = std::filesystem;
    if (folder_.empty()) return;
    std::error_code error;
    const fs::path home = homeFolder();
    for (auto entry = fs::recursive_directory_iterator(folder_, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
      const fs::path to = home / fs::relative(entry->path(), folder_, error);
      if (entry->is_directory()) {
        fs::create_directories(to, error);
        continue;
      }
      // The fonts linked, not copied: they are only read.
      if (isFont(entry->path())) {
        fs::create_hard_link(entry->path(), to, error);
        if (!error) continue;
      }
      fs::copy_file(entry->path(), to, error);
    }
  }
  // From the current home, once, when its start made the folder with its marker font.
  void keep() {
    namespace fs = std::filesystem;
    if (!folder_.empty()) return;
    std::error_code error;
    const fs::path home = homeFolder();
    if (!fs::exists(home / ShippedResources::kMarkerFontPath, error)) return;
    const fs::path folder = fs::temp_directory_path() / ("qm-e2e-reader-resources-" + std::to_string(::getpid()));
    fs::remove_all(folder, error);
    for (auto entry = fs::recursive_directory_iterator(home, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
      const fs::path to = folder / fs::relative(entry->path(), home, error);
      if (entry->is_directory()) fs::create_directories(to, error);
      else if (entry->path().filename().string().rfind(fvBookSQLite::kFileName, 0) != 0) fs::copy_file(entry->path(), to, error);
    }
    if (error) {
      fs::remove_all(folder, error);
      return;
    }
    folder_ = folder;
  }

 private:
  static std::filesystem::path homeFolder() {
    return std::filesystem::path(AppFolders::applicationPrivateDocumentsDirectory()) / ShippedResources::kResourceFolderName;
  }
  static bool isFont(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".ttf" || extension == ".otf";
  }
  std::filesystem::path folder_;
};

}  // namespace

void keepReaderResourcesOfThisHome() { ReaderResourcesTemplate::shared().keep(); }

std::string e2eEnvironment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

ServiceSession::ServiceSession(const std::string& name, Log log, Time time)
    : engineCeiling_(WebEnginePageHost::evaluationCeiling()) {
  namespace fs = std::filesystem;
  root_ = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(root_);
  LocalService::Options options;
  options.dataFolder = e2eEnvironment("QM_SOURCE_DIR", ".") + "/service/data";
  options.stateFolder = (root_ / "service").string();
  options.booksFolder = e2eEnvironment("QM_SERVICE_BOOKS");
  if (time == Time::Road) {
    Clock::useRealFrom(kRoadClockStart);
    options.clock = [] { return Clock::nowSeconds(); };
  }
  // The code images show the same digits on every run, one after another.
  options.codeDigit = [digits = std::make_shared<std::pair<std::mutex, std::minstd_rand>>()] {
    std::lock_guard<std::mutex> guard(digits->first);
    return static_cast<int>(digits->second() % 10);
  };
  options.log = log ? std::move(log)
                    : Log([](const std::string& line) { std::fprintf(stderr, "local-service: %s\n", line.c_str()); });
  service_ = LocalService::start(options, error_);
  if (!service_) {
    if (error_.empty()) error_ = "the local service did not start";
    return;
  }
  if (!HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port()))) {
    error_ = "cannot connect the hosts to the local service";
    return;
  }
  home_ = std::make_unique<ScratchAppHome>(name + "-home");
  if (!home_->ok()) {
    error_ = "cannot make the app home";
    return;
  }
  ReaderResourcesTemplate::shared().give();
  // A page's script answer may take long on a loaded machine: the roads are not about
  // the engine's ceiling (its own tests are), and a page ended for it loses the road.
  WebEnginePageHost::setEvaluationCeiling(kRoadScriptCeiling);
  NSBundle::setMainBundlePath(e2eEnvironment("QM_RESOURCES"));
  // As the client program does: the cookie jar in the home.
  NSFileManager::defaultManager().createDirectoryAtPath(AppHome::libraryPath() + "/Cookies", true);
  HttpCookieStorage::sharedHTTPCookieStorage().setStorePath(AppHome::libraryPath() + "/Cookies/Cookies.json");
  KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
  // A device of 64 GiB with 40 left, whatever the machine's disk holds (the downloads
  // screen shows it).
  NSFileManager::defaultManager().setSpaceSource([](const std::string&) {
    constexpr uint64_t kGiB = 1ull << 30;
    return std::optional<NSFileManager::SpaceInfo>(NSFileManager::SpaceInfo{40 * kGiB, 64 * kGiB});
  });
  // The service plays the push gateway too, on the loopback without TLS (as the
  // client program's --service does).
  VendorKitSettings::setValue("push", "gatewayURL", "http://push.vendor.test");
  VendorKitSettings::withoutTls("shareAccounts");
}

ServiceSession::~ServiceSession() {
  // Background work ends while the service and its settings are still there.
  Shutdown::run();
  VendorKitSettings::setOverride(std::nullopt);
  Reachability::shared().setSource(nullptr);
  NSFileManager::defaultManager().setSpaceSource(nullptr);
  HttpClient::closeIdleConnections();
  HttpCookieStorage::sharedHTTPCookieStorage().setStorePath("");
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  HttpConnectTo::setEveryHost("");
  WebEnginePageHost::setEvaluationCeiling(engineCeiling_);
  KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  home_.reset();
  service_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
  if (!Clock::current().isVirtual()) Clock::useReal();
}
