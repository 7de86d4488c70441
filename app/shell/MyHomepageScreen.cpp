// The home tab's place in the registry of screen makers: the root of the first
// tab stack is made by its request (HomepageRequest), so the shell's start makes this screen.

#include "app/shell/MyHomepageScreen.h"

#include "app/shell/MyHomepageViewController.h"
#include "app/shell/data/records/HomepageRequest.h"
#include "app/widgets/ScreenMakers.h"

void MyHomepageScreen::registerScreenMaker() {
  ScreenMakers::registerRequest<HomepageRequest>([](const HomepageRequest&) -> std::shared_ptr<UIViewController> {
    return MyHomepageViewController::create();
  });
}
