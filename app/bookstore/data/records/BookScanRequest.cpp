/*
 * Converts the scanner request to and from JSON, in two different shapes. `toJson` writes the
 * button and mode flags at the top level, while `fromJson` reads the button flags from the nested
 * "config" object and leaves both mode flags and the delegate at their defaults.
 */
#include "app/bookstore/data/records/BookScanRequest.h"

#include "platform/core/RequestFields.h"

Json BookScanRequest::toJson() const {
  Json arguments{{"inputUnable", inputUnable},     {"lightUnable", lightUnable},
                 {"albumUnable", albumUnable},     {"cancleUnable", cancleUnable},
                 {"isSignInModel", isSignInModel}, {"isWebProInModel", isWebProInModel}};
  // An empty title is left out, so its absence tells the reader to use the scanner's own.
  if (!manualInputTitle.empty()) arguments["manualInputTitle"] = manualInputTitle;
  return arguments;
}

BookScanRequest BookScanRequest::fromJson(const Json& arguments) {
  RequestFields fields(arguments, kScreen);
  BookScanRequest request;
  request.manualInputTitle = fields.optionalText("manualInputTitle");
  RequestFields config = fields.nested("config");
  request.inputUnable = config.optionalFlag("inputUnable");
  request.lightUnable = config.optionalFlag("lightUnable");
  request.albumUnable = config.optionalFlag("albumUnable");
  request.cancleUnable = config.optionalFlag("cancleUnable");
  fields.take(config);
  fields.logFaults();
  return request;
}
