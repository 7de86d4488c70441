#include "app/webapp/screens/WebAppPetalCommands.h"

#include <cstdlib>
#include <mutex>

#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/DictionaryValues.h"

namespace {

void webAppInstallPetalEntries() {
  WebAppCommandTable::setHandler(WebAppCommandTable::kShowPetal, WebAppPetalCommands::showPetalViewWithInfor);
  WebAppCommandTable::setHandler(WebAppCommandTable::kShowCoursePetal, WebAppPetalCommands::showNewPetalClass);
}

}  // namespace

void WebAppPetalCommands::install() { WebAppCommandTable::installOnce<webAppInstallPetalEntries>(); }

void WebAppPetalCommands::reinstall() { webAppInstallPetalEntries(); }

long WebAppPetalCommands::petalTag(long random) {
  const long folded = random % kTagSpan;
  return (folded < 0 ? -folded : folded) + kTagBase;
}

void WebAppPetalCommands::showPetalViewWithInfor(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const Json* petal = userInfo.contains("petalInfo") ? &userInfo["petalInfo"] : nullptr;
  if (!petal || !petal->is_object()) return;
  const int64_t type = DictionaryValues::integer(userInfo, "type");
  if (type == 1) {
    const auto person = petal->find("userInfo");
    if (person == petal->end() || !person->is_object()) return;
    auto info = PetalInfo::parserPersonPetalInfo(*petal);
    info->userName = DictionaryValues::text(*person, "name");
    info->uid = DictionaryValues::text(*person, "uid");
    auto view = PetalButtonHelper::showPetalResultView(info, *person, host.sharedController());
    host.prViewTag = petalTag(std::rand());
    if (view) view->setTag(host.prViewTag);
    return;
  }
  if (type == 2) {
    const auto counts = petal->find("count");
    auto info = PetalInfo::parserPetalInfoWithDictionary(counts == petal->end() ? Json() : *counts);
    auto view = PetalResultView::initWithParentView(host.view());
    view->headerTitle = DictionaryValues::text(*petal, "title");
    view->petalInfo = info;
    view->show();
  }
}

void WebAppPetalCommands::bonusAnswered(WebAppViewController& host, std::vector<std::shared_ptr<NewPetalModel>>& scores,
                                        const std::optional<Json>& answer, int64_t row, int64_t points) {
  host.postToPage(WebAppCommandTable::kRefreshEvent, Json{{WebAppViewController::kMessageKey, ""}});
  if (answer && DictionaryValues::integer(*answer, "result") == 1 && row >= 0 &&
      row < static_cast<int64_t>(scores.size()) && scores[static_cast<size_t>(row)])
    scores[static_cast<size_t>(row)]->score += static_cast<int32_t>(points);
  if (auto* box = host.hints().messageCenterView()) {
    box->setAlpha(1);
    box->showWithMessage(answer ? DictionaryValues::text(*answer, "msg") : "", 3);
  }
}

void WebAppPetalCommands::showNewPetalClass(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  auto popup = NewPetalResult::make(UIScreen::mainScreen().bounds());
  host.psNewViewTag = petalTag(std::rand());
  popup->setTag(host.psNewViewTag);
  popup->isTeacher = userInfo.contains("isTeamTeacher");
  auto scores = std::make_shared<std::vector<std::shared_ptr<NewPetalModel>>>();
  if (const auto list = userInfo.find("petalInfo"); list != userInfo.end() && list->is_array())
    for (const Json& item : *list)
      if (item.is_object()) scores->push_back(NewPetalModel::modelWithDict(item));
  std::weak_ptr<UIViewController> weakHost = host.sharedController();
  popup->clickExplain = [weakHost] {
    auto page = weakHost.lock();
    if (!page || !page->navigationController()) return;
    const WebAppPageRequest request = NewPetalResult::explanationPage();
    if (auto screen = ScreenMakers::make(request)) page->navigationController()->pushViewController(screen, true);
  };
  std::weak_ptr<NewPetalResult> weakPopup = popup;
  popup->reloadNewPetalViewData = [weakHost, weakPopup, scores](const std::optional<Json>& answer, int64_t row,
                                                                int64_t points) {
    auto page = std::dynamic_pointer_cast<WebAppViewController>(weakHost.lock());
    if (!page) return;
    bonusAnswered(*page, *scores, answer, row, points);
    if (auto shown = weakPopup.lock()) shown->setDataArray(*scores);
  };
  popup->setDataArray(*scores);
  if (UIWindow* window = UIApplication::sharedApplication().keyWindow()) window->addSubview(popup);
  else host.view()->addSubview(popup);
}
