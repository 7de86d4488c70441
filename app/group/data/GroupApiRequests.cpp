/*
 * Prefixes paths with the group host and forwards requests to the base client: get always asks for
 * the token, while httpGetWithUrl leaves the full address and the token choice to its caller.
 */
#include "app/group/data/GroupApiRequests.h"

#include "app/foundation/ServiceHosts.h"

std::string GroupApiRequests::groupUrl(const char* path) { return ServiceHosts::groupHost() + path; }

GroupApiRequests::Reply GroupApiRequests::httpGetWithUrl(const std::string& url, const Json& params, bool useToken) {
  return BaseApi::httpGetWithUrl(url, params, useToken);
}

GroupApiRequests::Reply GroupApiRequests::get(const char* path, const Json& params) {
  return httpGetWithUrl(groupUrl(path), params, true);
}

GroupApiRequests::Reply GroupApiRequests::post(const std::string& url, const Json& query, const Json& body, bool multiFileMode) {
  return httpPostWithUrl(url, query, body, multiFileMode);
}
