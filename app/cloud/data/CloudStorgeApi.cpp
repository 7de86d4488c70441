/*
 * Turns cloud disk operations into HTTP requests and their answers into values. A path helper
 * builds the address part, requestFor adds host and timeout, bodyOf filters the answer and
 * CloudReply reads it. A missing host travels as an empty URL, which the sending methods test
 * before they use the client. Apart from hotListAsync, the methods that send wait for the answer
 * and belong on a worker queue; uploadRequest only builds and leaves the sending to its caller.
 */
#include "app/cloud/data/CloudStorgeApi.h"

#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "platform/core/Strings.h"
#include "platform/net/MimeType.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/QueryBuilder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <initializer_list>
#include <string_view>

namespace cloud_api_detail {

constexpr const char* kPrefix = "/apis/yunfile/";

// An API path: the prefix, then its parts (appended in place: GCC 12 at -O2 takes a
// moved short string built by operator+ for an overflow, -Warray-bounds).
std::string apiPath(std::initializer_list<std::string_view> parts) {
  // The parts may view temporaries such as the string from pageQuery. Those live until the
  // caller's full expression ends, so the text is copied here and no view is kept.
  std::string path(kPrefix);
  for (const std::string_view part : parts) path.append(part);
  return path;
}

// Page 2 gives "page=2&pageSize=25". There is no leading separator, so callers put "?" or "&" in
// front.
std::string pageQuery(int64_t page) {
  return "page=" + std::to_string(page) + "&pageSize=" + std::to_string(CloudStorgeApi::kPageSize);
}

HttpRequest requestFor(const std::string& pathAndQuery) {
  HttpRequest request(CloudStorgeApi::serviceAddress(pathAndQuery));
  request.setTimeout(CloudStorgeApi::kTimeout);
  return request;
}

}  // namespace cloud_api_detail

std::string CloudStorgeApi::serviceAddress(const std::string& pathAndQuery) {
  const std::string host = OpacUserConfigInfo::getWebDomain();
  if (host.empty()) return "";
  // A host that names its scheme is kept as it is. It should not end in a slash, because the paths
  // begin with one.
  const std::string base = Strings::contains(host, "://") ? host : "http://" + host;
  return base + pathAndQuery;
}

std::string CloudStorgeApi::hotListPath(int64_t page) {
  return cloud_api_detail::apiPath({"hotYunFileList.jspx?", cloud_api_detail::pageQuery(page)});
}

std::string CloudStorgeApi::myListPath(int64_t page) {
  return cloud_api_detail::apiPath({"iYunResourceList.jspx?", cloud_api_detail::pageQuery(page)});
}

std::string CloudStorgeApi::diskFilesPath(int64_t diskID, int64_t page) {
  // Disk 7, page 2 gives "/apis/yunfile/yunResourceList.jspx?fid=7&page=2&pageSize=25".
  return cloud_api_detail::apiPath(
      {"yunResourceList.jspx?fid=", std::to_string(diskID), "&", cloud_api_detail::pageQuery(page)});
}

std::string CloudStorgeApi::searchPath(const std::string& words, int64_t field, int64_t page) {
  // Encoding keeps an "&" or "=" in the words from being read as a new parameter. If encoding
  // fails, the search goes out with an empty "sw".
  return cloud_api_detail::apiPath({"yunSearch.jspx?sw=", GlobalEncoder::URLEncodedString(words).value_or(""),
                                    "&type=", std::to_string(field), "&", cloud_api_detail::pageQuery(page)});
}

std::string CloudStorgeApi::deletePath(int64_t fileID) {
  return cloud_api_detail::apiPath({"iDeleteFiles.jspx?id=", std::to_string(fileID)});
}

std::string CloudStorgeApi::diskStatePath() { return cloud_api_detail::apiPath({"iYunFileState.jspx"}); }

std::string CloudStorgeApi::diskOpenPath(const std::string& name) {
  return cloud_api_detail::apiPath({"iYunFileOpen.jspx?name=", GlobalEncoder::URLEncodedString(name).value_or("")});
}

std::string CloudStorgeApi::diskClosePath() { return cloud_api_detail::apiPath({"iYunFileClose.jspx"}); }

std::optional<std::string> CloudStorgeApi::bodyOf(const HttpResponse& response) {
  // Other success codes, such as 204, count as no answer too.
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  return response.bodyText();
}

std::optional<std::string> CloudStorgeApi::get(const std::string& pathAndQuery) {
  const HttpRequest request = cloud_api_detail::requestFor(pathAndQuery);
  // Tested before the client is touched, so a missing host ends here without any network traffic.
  if (request.url().empty()) return std::nullopt;
  return bodyOf(HttpClient::shared().send(request));
}

std::optional<CloudReply::ListMessage> CloudStorgeApi::listMessage(const std::string& pathAndQuery) {
  const auto body = get(pathAndQuery);
  if (!body) return std::nullopt;
  return CloudReply::listMessage(*body);
}

void CloudStorgeApi::hotListAsync(int64_t page, std::function<void(std::optional<CloudReply::ListMessage>)> done) {
  HttpRequest request = cloud_api_detail::requestFor(hotListPath(page));
  if (request.url().empty()) {
    // With no host `done` runs on the caller's thread before this method returns. Callers must
    // have their loading state set up before the call, as getHotListData does with startLoad.
    done(std::nullopt);
    return;
  }
  HttpClient::shared().sendAsync(std::move(request), [done = std::move(done)](HttpResponse response) {
    const auto body = bodyOf(response);
    done(body ? CloudReply::listMessage(*body) : std::nullopt);
  });
}

bool CloudStorgeApi::deleteFile(int64_t fileID) {
  const auto body = get(deletePath(fileID));
  // False covers both a request that failed and a service that refused, so the caller cannot tell
  // them apart.
  return body && CloudReply::succeeded(*body);
}

std::optional<CloudStorgeInfor> CloudStorgeApi::myDiskRequest(const std::string& pathAndQuery) {
  const auto body = get(pathAndQuery);
  CloudStorgeInfor disk;
  // applyDiskState fills `disk` in place, and the record is handed out only when that succeeded,
  // so a partly filled one does not get out.
  if (!body || !CloudReply::applyDiskState(*body, disk)) return std::nullopt;
  return disk;
}

std::optional<std::vector<std::string>> CloudStorgeApi::knownFingerprints(const CloudReply::Files& books) {
  HttpRequest request = cloud_api_detail::requestFor(kPrecheckPath);
  if (request.url().empty()) return std::nullopt;
  request.setMethod("POST");
  // The list goes percent-encoded into a form field that the form encoding
  // encodes once more; the service decodes both.
  QueryBuilder form;
  // A comma, for example, becomes "%2C" in the first encoding and "%252C" in the form. Dropping
  // either step would change what the service decodes.
  form.add("res", GlobalEncoder::URLEncodedString(CloudReply::precheckList(books)).value_or(""));
  request.setFormBody(form);
  const auto body = bodyOf(HttpClient::shared().send(request));
  // Nullopt means that the check did not take place; it must not be read as "none of the books are
  // known".
  if (!body) return std::nullopt;
  return CloudReply::knownFingerprints(*body);
}

HttpRequest CloudStorgeApi::uploadRequest(const CSResourceInfor& task, const std::string& path) {
  HttpRequest request = cloud_api_detail::requestFor(kUploadPath);
  request.setMethod("POST");
  MultipartForm form;
  // For "/tmp/a.epub" the last slash is at 4, so the name starts at 5. Without a slash npos + 1
  // wraps to 0 and the whole path is the name.
  const std::string fileName = path.substr(path.find_last_of('/') + 1);
  form.addFileAtPath("files", fileName, MimeType::forPath(path), path);
  form.addField("restype", task.resFileSuffix);
  form.addField("title", task.resName);
  request.setMultipartForm(std::move(form));
  return request;
}
