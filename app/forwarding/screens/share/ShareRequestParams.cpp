/*
 * Holds a request's parameters as an ordered list and turns them into either a query string or a
 * multipart body. Both writers walk the same entries and tell texts from files by the variant's
 * held type. serializeURL writes the texts alone, while postBody goes over the list twice, so that
 * texts come before files whatever order they were added in. getParamValueFromUrl goes the other
 * way and reads one value back out of an address.
 */
#include "app/forwarding/screens/share/ShareRequestParams.h"

#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIImage.h"
#include "app/foundation/GlobalEncoder.h"

ShareRequestParams::ShareRequestParams(std::initializer_list<std::pair<std::string, std::string>> texts) {
  // Going through set means a name listed twice keeps its first place and takes its last value.
  for (const auto& [name, value] : texts) set(name, value);
}

void ShareRequestParams::set(std::string_view name, ShareParamValue value) {
  for (auto& entry : entries_) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(name), std::move(value));
}

// Gives null both for an unknown name and for one that holds a picture or data. The pointer leads
// into entries_, so a later set may invalidate it.
const std::string* ShareRequestParams::text(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.first == name) return std::get_if<std::string>(&entry.second);
  }
  return nullptr;
}

namespace {

void appendShareText(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

std::string ShareRequestFormat::serializeURL(std::string_view base, const ShareRequestParams& params,
                                             std::string_view httpMethod) {
  std::string pairs;
  for (const auto& [name, value] : params.entries()) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) {
      if (httpMethod == "GET") Log::info("can not use GET to upload a file");
      continue;
    }
    if (!pairs.empty()) pairs += '&';
    pairs += name + "=" + GlobalEncoder::URLEncodedBytes(*text);
  }
  std::string url(base);
  // For example, "send?v=2" with a=1 and b=2 gives "send?v=2&a=1&b=2".
  url += url.find('?') == std::string::npos ? '?' : '&';
  return url + pairs;
}

std::optional<std::string> ShareRequestFormat::getParamValueFromUrl(std::string_view url, std::string_view paramName) {
  std::string key(paramName);
  // The name may be passed with or without its "=".
  if (key.empty() || key.back() != '=') key += '=';
  const size_t at = url.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  if (at > 0 && url[at - 1] != '?' && url[at - 1] != '&' && url[at - 1] != '#') return std::nullopt;
  // In "cb#token=ab&x=1" the key "token=" is found at 3, so the value runs from 9 up to the "&" at
  // 11: "ab".
  const size_t start = at + key.size();
  const size_t end = url.find('&', start);
  return GlobalEncoder::URLDecodedString(url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

ShareRequestFormat::Body ShareRequestFormat::postBody(const ShareRequestParams& params) {
  const std::string delimiter = "--" + std::string(kBoundary) + "\r\n";
  const std::string closing = "\r\n--" + std::string(kBoundary) + "--\r\n";
  Body body;
  appendShareText(body.bytes, delimiter);
  for (const auto& [name, value] : params.entries()) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) continue;
    appendShareText(body.bytes, "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + *text + "\r\n");
    // This delimiter closes the text part and at the same time opens whichever part follows, so
    // the first file part writes none of its own.
    appendShareText(body.bytes, delimiter);
  }
  for (const auto& [name, value] : params.entries()) {
    if (std::holds_alternative<std::string>(value)) continue;
    body.hasFileParts = true;
    appendShareText(body.bytes, "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"file\"\r\n");
    if (const auto* picture = std::get_if<std::shared_ptr<const UIImage>>(&value)) {
      appendShareText(body.bytes, "Content-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n\r\n");
      // A null picture still gets its part headers, with empty content.
      if (*picture) {
        const auto png = UIImagePNGRepresentation(**picture);
        body.bytes.insert(body.bytes.end(), png.begin(), png.end());
      }
    } else {
      const auto& data = std::get<ShareRequestData>(value).bytes;
      appendShareText(body.bytes, "Content-Type: content/unknown\r\nContent-Transfer-Encoding: binary\r\n\r\n");
      body.bytes.insert(body.bytes.end(), data.begin(), data.end());
    }
    appendShareText(body.bytes, closing);
  }
  return body;
}
