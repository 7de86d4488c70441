#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "app/shell/AppDelegate.h"
#include "app/shell/screens/ClientScreens.h"
#include "app/shell/screens/ScreenReach.h"
#include "app/mail/data/MailCommon.h"
#include "app/shell/StartScreen.h"
#include "app/webapp/screens/PlainBridgePage.h"
#include "platform/core/Log.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "app/widgets/ScreenRegistry.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/InboundURLChannel.h"
#include "platform/ui/UIApplicationLaunchArguments.h"
#include "platform/ui/desktop/DesktopDemo.h"
#include "platform/ui/desktop/DesktopWindow.h"

namespace {

void printUsage() {
  std::puts(
      "Usage: client [options]\n"
      "\n"
      "The learning and library client.\n"
      "\n"
      "Options:\n"
      "  --home DIR        the app home (Documents, Library, tmp); default\n"
      "                    $QM_HOME, else $XDG_DATA_HOME/learning-client\n"
      "  --resources DIR   the resource bundle; default $QM_RESOURCES, else the\n"
      "                    resources/ folder beside the program\n"
      "  --service URL     connect every host to the local service at URL\n"
      "                    (http://127.0.0.1:PORT); default $QM_SERVICE, else\n"
      "                    each host itself\n"
      "  --chat-settings FILE\n"
      "                    where the chat server is: a JSON object of the chat\n"
      "                    kit's settings (scripts/run's chat-peer writes it)\n"
      "  --window          open the client in the desktop window\n"
      "  --headless        run without a window (the default)\n"
      "  --demo-window     open the desktop window with a small demo screen\n"
      "  --scale 1|2|3     window pixels a point takes; default 2 where the screen\n"
      "                    is tall enough, else 1\n"
      "  --screenshot FILE save the screen as PNG once the start has settled, then\n"
      "                    quit (headless or in a window)\n"
      "  --launch-options FILE\n"
      "                    a JSON object handed to the launch (a push payload under\n"
      "                    \"UIApplicationLaunchOptionsRemoteNotificationKey\")\n"
      "  --mail-servers FILE  the mail servers on 127.0.0.1 named by FILE (imap=PORT smtp=PORT anchor=PEM)\n"
      "  --open-screen NAME  push the screen of that name (e.g. BookStoreRecommendCon)\n"
      "                    on the selected tab once the start has settled\n"
      "  --screen-arguments JSON\n"
      "                    the JSON object that screen takes (e.g. {\"groupId\":\"1006\"})\n"
      "  --open-url URL    hand a URL of the client's schemes to the running client\n"
      "                    (with --demo-window and no client running: launch with it)\n"
      "  --list-screens    print every screen --open-screen can open, a line each:\n"
      "                    its name, a tab, the subsystem that registers it, a tab\n"
      "                    and how a person reaches it (taps from a tab, a page, a push)\n"
      "  --help            this text\n"
      "\n"
      "Headless, the client runs its start-up (the files of its home folder, the\n"
      "stores, the automatic login of a stored user), waits for the login and the\n"
      "requests of the start to end, saves the screenshot when asked and exits.");
}

// Whether the flag "--name" is given.
bool hasOption(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

// "--name value" or "--name=value"; nothing when absent.
const char* optionValue(int argc, char** argv, const char* name) {
  const size_t length = std::strlen(name);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) return argv[i + 1];
    if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return argv[i] + length + 1;
  }
  return nullptr;
}

// "http://127.0.0.1:PORT" (a trailing "/" allowed): every request goes there and
// keeps its own host. False for any other form.
bool connectToService(const std::string& url) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string address = url.substr(scheme.size());
  if (!address.empty() && address.back() == '/') address.pop_back();
  if (address.find('/') != std::string::npos || !HttpConnectTo::setEveryHost(address)) return false;
  // The local service plays the push gateway and the share platforms as well, on
  // the loopback without TLS.
  const std::string gateway = VendorKitSettings::text("push", "gatewayURL");
  const std::string secure = "https://";
  if (gateway.rfind(secure, 0) == 0) VendorKitSettings::setValue("push", "gatewayURL", scheme + gateway.substr(secure.size()));
  VendorKitSettings::withoutTls("shareAccounts");
  return true;
}

// The chat server's place from a file of the chat kit's settings (domain, host,
// port, group and file-share services, trust anchor): its values replace the
// vendor-kit settings' "chat" ones. False when the file is no JSON object.
bool useChatSettings(const std::string& path) {
  const auto text = PrivateFile::read(path);
  const auto settings = text ? parseJsonLenient(*text) : std::nullopt;
  if (!settings || !settings->is_object()) return false;
  for (const char* key : {"domain", "serverHost", "serverPort", "conferenceDomain", "uploadDomain", "trustAnchorFile"})
    if (settings->contains(key)) VendorKitSettings::setValue("chat", key, (*settings)[key]);
  return true;
}

// The cookie jar lives in the app home, so a stored login survives a restart.
void openCookieStore() {
  const std::string folder = AppHome::libraryPath() + "/Cookies";
  NSFileManager::defaultManager().createDirectoryAtPath(folder, true);
  HttpCookieStorage::sharedHTTPCookieStorage().setStorePath(folder + "/Cookies.json");
}

// The start-up sequence without a window: launched, then run until the automatic
// login (when a user was stored) and the start's requests have ended; with a
// screenshot path, the screen is saved once the animations have settled.
int runHeadlessLaunch(const Json& launchOptions, const char* screenshotPath, const char* openScreen,
                      const Json& screenArguments) {
  constexpr double kLoginWaitSeconds = 30;
  constexpr double kSettleSeconds = 1.5;
  AppDelegate::initialize();
  // The application terminates before the program ends, so threads the kits keep
  // (the push receiver's) end first, as they do when the window closes.
  struct Termination {
    ~Termination() { UIApplication::sharedApplication().terminate(); }
  } termination;
  const auto delegate = AppDelegate::create();
  UIApplication& application = UIApplication::sharedApplication();
  application.setDelegate(delegate);
  application.finishLaunching(launchOptions);
  RunLoop::main().runUntil([&] { return !delegate->isAutoLoginRunning(); }, kLoginWaitSeconds);
  RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, kLoginWaitSeconds);
  if (openScreen && !StartScreen::open(*delegate, openScreen, screenArguments)) {
    std::fprintf(stderr, "client: no tab to open %s on\n", openScreen);
  }
  if (screenshotPath) {
    RunLoop::main().runFor(kSettleSeconds);
    if (!UIScreenWriteSnapshotPNG(screenshotPath)) {
      std::fprintf(stderr, "client: cannot write the screenshot %s\n", screenshotPath);
      return 1;
    }
  }
  const auto user = AppDelegate::sharedDelegate().userInfor();
  std::printf("client: started; %s\n", user->bLogin            ? "the stored user is logged in"
                                        : user->userTypeCode != 0 ? "the stored user is not logged in"
                                                                  : "no stored user");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Two heaps for every thread, before any thread starts: the workers that decode
  // pages and pictures each got a heap of their own, and what they freed stayed
  // spread over them in pieces too small to give back (40 MB after a few books).
  mallopt(M_ARENA_MAX, 2);
  // Blocks from 256 KiB (drawings, decoded pictures, a book's buffers) in mappings of
  // their own, given back to the system when freed. The allocator's own threshold
  // rose with each large block freed, up to 32 MB, so such blocks came from the heaps
  // and, freed between the few that stayed, left holes no trim gives back (the heaps
  // held 37 MB resident for 23 MB in use on the shelf at rest). A buffer of that size
  // freed and asked for again would be mapped and faulted in anew each time, so the
  // pictures and groups of the frames keep theirs while the window moves
  // (platform/ui/internal/PixelBuffers.h) and give them back once it is still.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      printUsage();
      return 0;
    }
  }
  if (const char* resources = optionValue(argc, argv, "--resources")) {
    NSBundle::setMainBundlePath(resources);
  }
  if (!AppHome::setUp(argc, argv)) {
    std::fprintf(stderr, "client: cannot create the app home folder %s\n", AppHome::path().c_str());
    return 1;
  }
  openCookieStore();
  // The screens that are built take their places in the registry of screen makers,
  // each under the subsystem that owns it (client --list-screens).
  ClientScreens::install();
  if (hasOption(argc, argv, "--list-screens")) {
    for (const auto& screen : ScreenRegistry::registrations()) {
      const ScreenReach* reach = ScreenReach::of(screen.name);
      std::printf("%s\t%s\t%s\n", screen.name.c_str(), screen.subsystem.c_str(), reach ? reach->text().c_str() : "");
    }
    return 0;
  }
  // Web views run their pages in the web engine; where it cannot start (no
  // display), the plain page engine draws them and speaks the page side of the bridge.
  if (!WebEnginePageHost::installForEveryWebView()) {
    Log::warning("client: the web engine cannot start (no display): pages are drawn as plain text");
    PlainBridgePage::installForEveryWebView();
  }
  if (const char* mailServers = optionValue(argc, argv, "--mail-servers")) {
    std::ifstream file(mailServers);
    std::string line;
    std::getline(file, line);
    if (!MailCommon::useLocalServers(line)) std::fprintf(stderr, "client: no mail servers in %s\n", mailServers);
  }
  const char* service = optionValue(argc, argv, "--service");
  if (!service) service = std::getenv("QM_SERVICE");
  if (service && *service && !connectToService(service)) {
    std::fprintf(stderr, "client: the service address must be http://127.0.0.1:PORT, not %s\n", service);
    return 2;
  }
  if (const char* chat = optionValue(argc, argv, "--chat-settings"); chat && !useChatSettings(chat)) {
    std::fprintf(stderr, "client: %s holds no chat settings\n", chat);
    return 2;
  }
  const auto launch = UIApplicationLaunchArguments::parse(argc, argv);
  if (!launch.error.empty()) {
    std::fprintf(stderr, "client: %s\n", launch.error.c_str());
    return 2;
  }
  bool demoWindow = false;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    demoWindow = demoWindow || std::strcmp(argv[i], "--demo-window") == 0;
    window = window || std::strcmp(argv[i], "--window") == 0;
  }
  if (launch.url) {
    switch (InboundURLChannel::send(*launch.url, "")) {
      case InboundURLChannel::SendResult::Accepted: return 0;
      case InboundURLChannel::SendResult::Refused:
        std::fprintf(stderr, "client: the running client refused the URL\n");
        return 1;
      case InboundURLChannel::SendResult::Failed:
        std::fprintf(stderr, "client: cannot hand the URL to the running client\n");
        return 1;
      case InboundURLChannel::SendResult::NoListener:
        if (demoWindow || window) break;
        std::fprintf(stderr, "client: no client is running to take the URL\n");
        return 1;
    }
  }
  const char* screenshot = optionValue(argc, argv, "--screenshot");
  const char* openScreen = optionValue(argc, argv, "--open-screen");
  Json screenArguments = Json::object();
  if (const char* given = optionValue(argc, argv, "--screen-arguments")) {
    auto parsed = parseJsonLenient(given);
    if (!parsed || !parsed->is_object()) {
      std::fprintf(stderr, "client: --screen-arguments takes a JSON object, not %s\n", given);
      return 2;
    }
    screenArguments = std::move(*parsed);
  }
  if (demoWindow || window) {
    DesktopWindowOptions options;
    if (screenshot) options.screenshotPath = screenshot;
    if (const char* scale = optionValue(argc, argv, "--scale")) {
      const std::string value = scale;
      if (value != "1" && value != "2" && value != "3") {
        std::fprintf(stderr, "client: --scale takes 1, 2 or 3, not %s\n", scale);
        return 2;
      }
      options.scale = value[0] - '0';
    }
    options.launchOptions = launch.launchOptionsWithURL();
    if (demoWindow) return runDesktopWindow(options, showDesktopDemo);
    // The client's own start in the window: the delegate builds its windows as the
    // launch finishes.
    std::shared_ptr<AppDelegate> delegate;
    return runDesktopWindow(options, [&delegate, openScreen, &screenArguments] {
      AppDelegate::initialize();
      delegate = AppDelegate::create();
      UIApplication::sharedApplication().setDelegate(delegate);
      if (openScreen) StartScreen::openWhenStarted(*delegate, openScreen, screenArguments);
    });
  }
  return runHeadlessLaunch(launch.launchOptionsWithURL(), screenshot, openScreen, screenArguments);
}
