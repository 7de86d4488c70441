#include "app/shell/HomeSearchStrip.h"

#include "app/foundation/state/AppState.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/Json.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "app/foundation/GlobalEncoder.h"

void HomeSearchStrip::createSearchBar(UIView& parent) {
  parent_ = parent.sharedView();
  const CGFloat width = parent.bounds().size.width;
  searchBarView_ = std::make_shared<UIView>(CGRectMake(0, ScreenParts::barHeight(), width, kSearchStripHeight));
  searchBarView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchBarView_->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(kSearchBackgroundImage)));
  const CGRect field = CGRectMake(8, 8, width - 16, 40);
  auto bar = std::make_shared<QMDiscoverySearchBar>(field, kSearchPlaceholder, false);
  bar->setEnabled(false);
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchBarView_->addSubview(bar);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(field);
  searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget(shared_from_this(), &HomeSearchStrip::triggerSearchButton, UIControlEventTouchUpInside);
  searchBarView_->addSubview(searchButton_);
  parent.addSubview(searchBarView_);
}

void HomeSearchStrip::triggerSearchButton() {
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  showDiscoverySearchView();
}

void HomeSearchStrip::showDiscoverySearchView() {
  const auto parent = parent_.lock();
  if (!parent) return;
  if (host_.dismissMask) host_.dismissMask();
  if (!discoverySearchView_) {
    discoverySearchView_ = QMDiscoverySearchView::create(parent->bounds(), false);
    discoverySearchView_->setDelegate(weak_from_this());
  }
  discoverySearchView_->setAlpha(0);
  discoverySearchView_->setPlaceholder(kSearchPlaceholder);
  discoverySearchView_->setFrame(parent->bounds());
  discoverySearchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  parent->addSubview(discoverySearchView_);
  discoverySearchView_->showSearchBar();
  auto search = discoverySearchView_;
  UIView::animateWithDuration(kFadeSeconds, [search] { search->setAlpha(1); });
}

std::string HomeSearchStrip::getWebAppURLStringWithSearchWords(const std::string& words) {
  std::string site = AppState::shared().areaInfor()->wapdomain;
  if (site.find("://") == std::string::npos) site = "http://" + site;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + kSearchPath + GlobalEncoder::URLEncodedBytes(words);
}

void HomeSearchStrip::dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) {
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  if (discoverySearchView_) {
    discoverySearchView_->dismissSearchBar();
    auto search = discoverySearchView_;
    UIView::animateWithDuration(
        kFadeSeconds, [search] { search->setAlpha(0); }, [search](bool) { search->removeFromSuperview(); });
  }
  if (!words || words->empty()) return;
  const Json app{{"aid", "1437"},          {"appid", "quillmarfaxian"}, {"appname", "岚岫发现"},
                 {"cataid", "100000001"},  {"useClientTool", "2"},      {"available", "1"},
                 {"focus", "1"},           {"needLogin", "0"},          {"accountKey", "qm_veldo"},
                 {"loginId", "2"},         {"appurl", getWebAppURLStringWithSearchWords(*words)}};
  auto appInfo = WebappDictInfoParser::parserRssAppInfoInDictInfo(app);
  if (!appInfo) return;
  auto resource = QMResParser::realQMResInfoWithInfo(ResModel(appInfo));
  if (!resource || (host_.checkNetWork && !host_.checkNetWork())) return;
  if (host_.open) host_.open(resource, QMResParser::getControlInfoWithResInfo(*resource));
}
