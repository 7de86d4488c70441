#include "app/petal/data/PetalApi.h"

#include "app/foundation/ServiceHosts.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::optional<Json> PetalApi::getFlowerConfigsVersionWithType(int64_t type) {
  const auto answer =
      httpGetWithUrl(ServiceHosts::userHost() + kSuperFlowerConfigsPath, Json{{"version", type}}, true);
  if (!answer || !resultFlag(*answer)) return std::nullopt;
  const Json* message = DictionaryValues::member(*answer, "msg");
  if (!message || !message->is_object()) return std::nullopt;
  return *message;
}

int64_t PetalApi::getFlowerConfigsVersionNumFromServer() {
  const auto message = getFlowerConfigsVersionFromServer();
  return message ? DictionaryValues::integer(*message, "version") : -1;
}

std::optional<FlowerConfigAnswer> PetalApi::getFlowerConfigInfoWithType(int64_t type) {
  Json params = Json::object();
  params["ftype"] = type;
  params["vs"] = FlowerConfigInfo::kCurrentFormatStamp;
  const auto answer = httpGetWithUrl(ServiceHosts::userHost() + kSuperFlowerConfigsPath, params, true);
  if (!answer || !resultFlag(*answer)) return std::nullopt;
  FlowerConfigAnswer result;
  result.vs = FlowerConfigInfo::kCurrentFormatStamp;
  const Json* message = DictionaryValues::member(*answer, "msg");
  if (message && message->is_object()) {
    result.flowerConfig = FlowerConfigInfo::parserFlowerConfigInfo(*message);
    result.flowerConfig->vs = FlowerConfigInfo::kCurrentFormatStamp;
  } else {
    result.flowerConfig = std::make_shared<FlowerConfigInfo>();
  }
  return result;
}

std::optional<PersonPetalAnswer> PetalApi::getPetalInfoWithUUID(const std::string& uid, const std::string& uids,
                                                               const std::string& puids) {
  Json params = Json::object();
  params["uid"] = uid;
  params["uids"] = uids;
  params["puids"] = puids;
  const auto answer = httpGetWithUrl(ServiceHosts::groupHost() + kUsersTongPath, params, true);
  if (!answer) return std::nullopt;
  PersonPetalAnswer result;
  const Json* data = DictionaryValues::member(*answer, "data");
  if (!resultFlag(*answer) || !data || !data->is_object()) {
    result.reply = *answer;
    return result;
  }
  result.result = true;
  const Json* list = DictionaryValues::member(*data, "list");
  if (list && list->is_array()) {
    for (const Json& person : *list) result.infolist.push_back(PetalInfo::parserPersonPetalInfo(person));
  }
  return result;
}

std::optional<PetalInfoListAnswer> PetalApi::getPetalInfoWithResUids(const std::string& resUids,
                                                                     const std::string& categoryId) {
  Json formValue = Json::object();
  setNoNilObject(formValue, Json(categoryId), "cataid");
  Json postValue = Json::object();
  setNoNilObject(postValue, Json(resUids), "ids");
  setNoNilObject(postValue, Json(categoryId), "cataid");
  return answerOf<PetalInfoListAnswer>(
      httpPostWithUrl(ServiceHosts::appsHost() + kRecDatasCntsPath, formValue, postValue, false),
      [](const Json& data, PetalInfoListAnswer& result) {
        for (const auto& [uid, counts] : data.items()) {
          auto info = PetalInfo::parserPetalInfoWithDictionary(counts);
          info->resUID = uid;
          result.petalInfoList.push_back(std::move(info));
        }
      });
}
