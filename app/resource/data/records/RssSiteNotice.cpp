/*
 * Posts a source in two forms, as the model object and as a small dictionary in the user info, and
 * rebuilds a source from the dictionary alone.
 */
#include "app/resource/data/records/RssSiteNotice.h"

#include "app/resource/data/records/ResModel.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"

void RssSiteNotice::post(const std::string& name, const std::shared_ptr<rssSiteInfo>& site) {
  Json info = Json::object();
  if (site) info[kSourceKey] = {{"siteUUID", site->siteUUID}, {"siteType", site->siteType}, {"siteName", site->siteName}};
  // The temporary `ResModel` lives until this call returns, so observers must not keep its
  // address.
  SubscriptionBroadcasts::postModel(name.c_str(), site ? ResModel(site) : ResModel(), info);
}

std::shared_ptr<rssSiteInfo> RssSiteNotice::sourceOf(const NSNotification& note) {
  if (!note.userInfo.is_object()) return nullptr;
  const auto found = note.userInfo.find(kSourceKey);
  if (found == note.userInfo.end() || !found->is_object()) return nullptr;
  auto site = std::make_shared<rssSiteInfo>();
  site->siteUUID = DictionaryValues::text(*found, "siteUUID");
  // The id is required: a source posted with an empty `siteUUID` reads back as null.
  if (site->siteUUID.empty()) return nullptr;
  site->siteType = DictionaryValues::integer(*found, "siteType");
  site->siteName = DictionaryValues::text(*found, "siteName");
  return site;
}
