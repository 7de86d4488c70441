#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell/AppDelegate.h"
#include "app/account/AccountScreens.h"
#include "app/shell/MyHomepageScreen.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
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
      "  --demo-window     open the desktop window with a small demo screen\n"
      "  --screenshot FILE with --demo-window: save the window as PNG, then quit\n"
      "  --launch-options FILE\n"
      "                    a JSON object handed to the launch (a push payload under\n"
      "                    \"UIApplicationLaunchOptionsRemoteNotificationKey\")\n"
      "  --open-url URL    hand a URL of the client's schemes to the running client\n"
      "                    (with --demo-window and no client running: launch with it)\n"
      "  --help            this text\n"
      "\n"
      "Without --demo-window the client runs its start-up headless (the files of\n"
      "its home folder, the stores, the automatic login of a stored user), waits for\n"
      "the login to end and exits; the client's own window comes later.");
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

// The cookie jar lives in the app home, so a stored login survives a restart.
void openCookieStore() {
  const std::string folder = AppHome::libraryPath() + "/Cookies";
  NSFileManager::defaultManager().createDirectoryAtPath(folder, true);
  HttpCookieStorage::sharedHTTPCookieStorage().setStorePath(folder + "/Cookies.json");
}

// The start-up sequence without a window: launched, then run until the automatic
// login (when a user was stored) has ended.
int runHeadlessLaunch(const Json& launchOptions) {
  constexpr double kLoginWaitSeconds = 30;
  AppDelegate::initialize();
  const auto delegate = AppDelegate::create();
  UIApplication& application = UIApplication::sharedApplication();
  application.setDelegate(delegate);
  application.finishLaunching(launchOptions);
  RunLoop::main().runUntil([&] { return !delegate->isAutoLoginRunning(); }, kLoginWaitSeconds);
  const auto user = AppDelegate::sharedDelegate().userInfor();
  std::printf("client: started; %s\n", user->bLogin            ? "the stored user is logged in"
                                        : user->userTypeCode != 0 ? "the stored user is not logged in"
                                                                  : "no stored user");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
  // The screens that are built take their places in the registry of screen makers.
  AccountScreens::install();
  MyHomepageScreen::registerScreenMaker();
  const auto launch = UIApplicationLaunchArguments::parse(argc, argv);
  if (!launch.error.empty()) {
    std::fprintf(stderr, "client: %s\n", launch.error.c_str());
    return 2;
  }
  bool demoWindow = false;
  for (int i = 1; i < argc; ++i) demoWindow = demoWindow || std::strcmp(argv[i], "--demo-window") == 0;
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
        if (demoWindow) break;
        std::fprintf(stderr, "client: no client is running to take the URL\n");
        return 1;
    }
  }
  if (demoWindow) {
    DesktopWindowOptions options;
    if (const char* shot = optionValue(argc, argv, "--screenshot")) options.screenshotPath = shot;
    options.launchOptions = launch.launchOptionsWithURL();
    return runDesktopWindow(options, showDesktopDemo);
  }
  return runHeadlessLaunch(launch.launchOptionsWithURL());
}
