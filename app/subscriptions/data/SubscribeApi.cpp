/*
 * Wraps three services as blocking calls: each builds its parameters, sends them with
 * httpGetWithUrl and reads the answer. The plain topic list is the keyword search without a
 * keyword, so both share one request and one reader. The section page and the cancelling also
 * check the service's own result, so an answer that did arrive can still end as nothing or false.
 */
#include "app/subscriptions/data/SubscribeApi.h"

#include "app/foundation/ServiceHosts.h"
#include "app/subscriptions/data/records/SpecialTopicInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::optional<SpecialTopicListAnswer> SubscribeApi::getUserCreatedZhuanTiListWithPUId(const std::string& puid,
                                                                                      const std::string& uid,
                                                                                      const std::string& currentPUId,
                                                                                      int64_t pageNum) {
  return searchUserCreatedZhuanTiListWithPUId(puid, uid, currentPUId, std::nullopt, pageNum);
}

std::optional<SpecialTopicListAnswer> SubscribeApi::searchUserCreatedZhuanTiListWithPUId(
    const std::string& puid, const std::string& uid, const std::string& currentPUId,
    const std::optional<std::string>& keyWord, int64_t pageNum) {
  (void)puid;
  Json params = Json::object();
  // The two ids are easy to swap: currentPUId is sent as "puid", while uid goes out as "hisUid",
  // the user whose topics are listed.
  setNoNilObject(params, Json(currentPUId), "puid");
  setNoNilObject(params, Json(uid), "hisUid");
  if (keyWord && !keyWord->empty()) params["kw"] = *keyWord;
  params["pageNo"] = pageNum;
  params["pageSize"] = kSpecialTopicPageSize;
  return answerOf<SpecialTopicListAnswer>(
      httpGetWithUrl(ServiceHosts::specialTopicHost() + kHisSpecialListPath, params, true),
      [](const Json& data, SpecialTopicListAnswer& result) {
        result.allCount = DictionaryValues::integer(data, "allCount");
        result.pageCount = DictionaryValues::integer(data, "pageCount");
        result.pageSize = DictionaryValues::integer(data, "pageSize");
        result.page = DictionaryValues::integer(data, "page");
        // The paging figures are already set by now; a missing or non-array "list" just leaves
        // infoArray empty.
        const Json* list = DictionaryValues::member(data, "list");
        if (list && list->is_array()) {
          for (const Json& topic : *list) result.infoArray.push_back(SpecialTopicInfo::parserSpecialTopicInfo(topic));
        }
      });
}

std::optional<Json> SubscribeApi::getUserOperLogSection(const std::string& uid, const std::string& cataid,
                                                       const std::string& key) {
  Json params = Json::object();
  if (!uid.empty()) params["uid"] = uid;
  if (!cataid.empty()) params["cataid"] = cataid;
  if (!key.empty()) params["key"] = key;
  const auto answer = httpGetWithUrl(ServiceHosts::appsHost() + kUserOperLogSectionPath, params, true);
  // A failed transfer, a refusal and, below, data of the wrong shape all end as the same nullopt,
  // so the caller can't tell them apart.
  if (!answer || JsonValues::integer(answer->value("result", Json())) != 1) return std::nullopt;
  const Json* data = DictionaryValues::member(*answer, "data");
  if (!data || !data->is_object()) return std::nullopt;
  // Returned as a copy, because `data` points into `answer`, which ends with this call.
  return *data;
}

bool SubscribeApi::deleteSubscribeFromCloudWithUId(const std::string& uid, const std::string& resUid,
                                                   const std::string& cataId) {
  Json params = Json::object();
  setNoNilObject(params, Json(uid), "uid");
  setNoNilObject(params, Json(resUid), "key");
  setNoNilObject(params, Json(cataId), "cataid");
  const auto answer = httpGetWithUrl(ServiceHosts::appsHost() + kCancelSubscribePath, params, true);
  // `answer` is tested first, since resultFlag is given the dereferenced optional.
  return answer && resultFlag(*answer);
}
