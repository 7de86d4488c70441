#include "app/webapp/data/records/WebAppRecordNotice.h"

#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "platform/core/NSNotificationCenter.h"

Json WebAppRecordNotice::userInfoOf(const std::shared_ptr<RssAppInfo>& app) {
  Json info = Json::object();
  if (app) {
    if (auto object = parseJsonLenient(app->jsonContent); object && object->is_object()) info[kAppKey] = *object;
  }
  return info;
}

std::shared_ptr<RssAppInfo> WebAppRecordNotice::appOf(const NSNotification& note) {
  if (!note.userInfo.is_object()) return nullptr;
  const auto found = note.userInfo.find(kAppKey);
  if (found == note.userInfo.end() || !found->is_object()) return nullptr;
  return WebappDictInfoParser::parserRssAppInfoInDictInfo(*found);
}
