#include "app/bookstore/data/records/BookScanRequest.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace book_scan_request_detail {

bool flagOf(const Json& arguments, const char* key) {
  const Json* value = DictionaryValues::member(arguments, key);
  return value && JsonValues::flag(*value);
}

}  // namespace book_scan_request_detail

Json BookScanRequest::toJson() const {
  Json arguments{{"inputUnable", inputUnable},     {"lightUnable", lightUnable},
                 {"albumUnable", albumUnable},     {"cancleUnable", cancleUnable},
                 {"isSignInModel", isSignInModel}, {"isWebProInModel", isWebProInModel}};
  if (!manualInputTitle.empty()) arguments["manualInputTitle"] = manualInputTitle;
  return arguments;
}

BookScanRequest BookScanRequest::fromJson(const Json& arguments) {
  namespace d = book_scan_request_detail;
  BookScanRequest request;
  if (arguments.is_object() && arguments.contains("manualInputTitle") && arguments["manualInputTitle"].is_string())
    request.manualInputTitle = arguments["manualInputTitle"].get<std::string>();
  request.inputUnable = d::flagOf(arguments, "inputUnable");
  request.lightUnable = d::flagOf(arguments, "lightUnable");
  request.albumUnable = d::flagOf(arguments, "albumUnable");
  request.cancleUnable = d::flagOf(arguments, "cancleUnable");
  request.isSignInModel = d::flagOf(arguments, "isSignInModel");
  request.isWebProInModel = d::flagOf(arguments, "isWebProInModel");
  return request;
}
