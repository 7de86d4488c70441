#include "app/webapp/WebAppPetalCommands.h"

#include <cstdlib>
#include <mutex>

#include "app/petal/PetalButtonHelper.h"
#include "app/petal/PetalResultView.h"
#include "app/resource/records/PetalInfo.h"
#include "app/webapp/WebAppCommandTable.h"
#include "app/webapp/WebAppViewController.h"
#include "platform/core/DictionaryValues.h"

namespace {

void webAppInstallPetalEntries() {
  WebAppCommandTable::setHandler(WebAppCommandTable::kShowPetal, WebAppPetalCommands::showPetalViewWithInfor);
}

}  // namespace

void WebAppPetalCommands::install() {
  static std::once_flag once;
  std::call_once(once, webAppInstallPetalEntries);
}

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
