/*
 * Converts the requests that open cloud screens to JSON arguments and back, so that a screen can
 * be opened by name. Arguments that are no object give a request with its defaults.
 */
#include "app/cloud/data/records/CloudScreenRequests.h"

#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "platform/core/DictionaryValues.h"

Json CSResourceListRequest::toJson() const {
  Json arguments{{"cslistType", cslistType}, {"csSearchWords", csSearchWords}, {"csSearchField", csSearchField}};
  // Of the disk only the id is written, which is enough to ask for its files.
  if (csDataInfo) arguments["csId"] = csDataInfo->csId;
  return arguments;
}

CSResourceListRequest CSResourceListRequest::fromJson(const Json& arguments) {
  CSResourceListRequest request;
  if (!arguments.is_object()) return request;
  request.cslistType = DictionaryValues::integer(arguments, "cslistType");
  request.csSearchWords = DictionaryValues::text(arguments, "csSearchWords");
  // Read only when present, so that a missing key keeps the default 1, a search for files.
  if (arguments.contains("csSearchField"))
    request.csSearchField = DictionaryValues::integer(arguments, "csSearchField");
  // Without an id the disk stays null, which makes the list screen pick the first popular disk.
  if (arguments.contains("csId")) {
    request.csDataInfo = std::make_shared<CloudStorgeInfor>();
    request.csDataInfo->csId = DictionaryValues::integer(arguments, "csId");
    request.csDataInfo->csName = DictionaryValues::text(arguments, "csName");
  }
  return request;
}

Json UploadHistoryRequest::toJson() const { return Json{{"webDomain", webDomain}, {"uploadItemType", uploadItemType}}; }

UploadHistoryRequest UploadHistoryRequest::fromJson(const Json& arguments) {
  UploadHistoryRequest request;
  if (!arguments.is_object()) return request;
  request.webDomain = DictionaryValues::text(arguments, "webDomain");
  // A missing type keeps the default 1, books.
  if (arguments.contains("uploadItemType"))
    request.uploadItemType = static_cast<int32_t>(DictionaryValues::integer(arguments, "uploadItemType"));
  return request;
}
