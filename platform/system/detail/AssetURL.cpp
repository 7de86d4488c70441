#include "platform/system/detail/AssetURL.h"

#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"

namespace asset_url {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool usableExtension(std::string_view ext) {
  if (ext.empty() || ext.size() > 8) return false;
  for (char c : ext)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::optional<std::string> usableId(std::string_view encoded) {
  const std::optional<std::string> decoded = Strings::percentDecode(encoded);
  if (!decoded) return std::nullopt;
  return SafePath::component(*decoded);
}

}  // namespace asset_url

std::string AssetURL::make(std::string_view id, std::string_view extension) {
  const std::string ext = asset_url::upper(extension);
  return std::string(kPrefix) + ext + "?id=" + Strings::percentEncode(id) + "&ext=" + ext;
}

std::optional<AssetURL::Parts> AssetURL::parse(std::string_view url) {
  if (url.size() < kPrefix.size() || Strings::asciiLowercase(url.substr(0, kPrefix.size())) != kPrefix)
    return std::nullopt;
  const size_t query = url.find('?');
  if (query == std::string_view::npos) return std::nullopt;
  std::optional<std::string> id, ext;
  std::string_view rest = url.substr(query + 1);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    const size_t eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
    if (key == "id" && !id) {
      id = asset_url::usableId(value);
      if (!id) return std::nullopt;
    } else if (key == "ext" && !ext) {
      if (!asset_url::usableExtension(value)) return std::nullopt;
      ext = asset_url::upper(value);
    }
  }
  if (!id || !ext) return std::nullopt;
  return Parts{*id, *ext};
}

std::string AssetURL::localIdentifier(std::string_view id) {
  return Strings::percentEncode(id) + std::string(kLocalIdentifierSuffix);
}

std::optional<std::string> AssetURL::idOfLocalIdentifier(std::string_view localIdentifier) {
  return asset_url::usableId(localIdentifier.substr(0, localIdentifier.find('/')));
}
