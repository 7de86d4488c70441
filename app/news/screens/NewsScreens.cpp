#include "app/news/screens/NewsScreens.h"

#include "app/news/screens/NewsDetailViewController.h"
#include "app/news/screens/NewsListViewController.h"
#include "app/widgets/ScreenMakers.h"

void NewsScreens::install() {
  ScreenMakers::registerMaker(NewsListViewController::kScreenName, [](const Json& arguments) {
    return std::static_pointer_cast<UIViewController>(NewsListViewController::fromArguments(arguments));
  });
  ScreenMakers::registerMaker(NewsDetailViewController::kScreenName, [](const Json& arguments) {
    return std::static_pointer_cast<UIViewController>(NewsDetailViewController::fromArguments(arguments));
  });
}
