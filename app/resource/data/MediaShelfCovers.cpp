/*
 * Finds the newest cover of a web-reading source on the content host and stores it in a local
 * file. `download` first asks `latestCoverAddress` for the picture's address, then fetches the
 * bytes, lets the caller judge them and only then replaces the file. A failure at any of these
 * steps returns false with the old cover still in place.
 */
#include "app/resource/data/MediaShelfCovers.h"

#include <filesystem>
#include <fstream>

#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/data/WebAppKinds.h"
#include "platform/core/Json.h"
#include "platform/net/HttpClient.h"

namespace {

// Walks the tree depth first and overwrites `last` at each text "iphcover", so the last one
// visited wins: covers "a" then "b" in a list give "b". Without a match `last` stays as passed in.
void collectCovers(const Json& node, std::string& last) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "iphcover" && value.is_string()) last = value.get<std::string>();
      else collectCovers(value, last);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) collectCovers(value, last);
  }
}

// Replaces the file in one step, so a reader sees the old or the new picture.
bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Placed beside the target so that the rename stays within one directory.
  const std::string temporary = path + ".part";
  {
    // The inner block closes the stream, which flushes buffered bytes, before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

std::string MediaShelfCovers::latestCoverAddress(const rssSiteInfo& site) {
  if (site.siteUUID.empty() || site.siteType != rssSiteInfo::kWebReading) return "";
  const std::string address =
      ServiceHosts::urlForKey(kContentHostKey, std::string(kCoverPath) + "?uuid=" + GlobalEncoder::URLEncodedString(site.siteUUID).value_or(""));
  std::string last;
  collectCovers(WebAppKinds::fetchObject(address), last);
  return last;
}

bool MediaShelfCovers::download(const rssSiteInfo& site, const std::string& path,
                                const std::function<bool(const std::vector<uint8_t>&)>& isPicture) {
  const std::string address = latestCoverAddress(site);
  // Covers the empty address of a source without covers, and other texts too short to fetch.
  if (address.size() <= 5) return false;
  HttpRequest request(address);
  request.setTimeout(WebAppKinds::kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return false;
  // Only a picture replaces the cached cover.
  if (!isPicture(response.body)) return false;
  return writeAtomically(path, response.body);
}
