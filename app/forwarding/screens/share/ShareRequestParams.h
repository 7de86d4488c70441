#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class UIImage;

// The parameters of a share-platform request, in the order they were added: a
// text, a picture (sent as PNG) or raw bytes. Texts stand in the address; with
// POST every parameter is also a part of the multipart body.
struct ShareRequestData {
  std::vector<uint8_t> bytes;
};
using ShareParamValue = std::variant<std::string, std::shared_ptr<const UIImage>, ShareRequestData>;

class ShareRequestParams {
 public:
  using Entry = std::pair<std::string, ShareParamValue>;

  ShareRequestParams() = default;
  ShareRequestParams(std::initializer_list<std::pair<std::string, std::string>> texts);

  // Sets a parameter; an existing one of that name keeps its place.
  void set(std::string_view name, ShareParamValue value);
  const std::string* text(std::string_view name) const;
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Building and reading the addresses and bodies of the share-platform requests.
namespace ShareRequestFormat {
// The base, "&" when it already has a query (else "?"), and every text parameter
// as name=value with the value encoded as a query component, joined with "&".
// Pictures and data are left out (with GET each writes a console line).
std::string serializeURL(std::string_view base, const ShareRequestParams& params, std::string_view httpMethod);
// The value of the first "name=" that starts the address or follows "?", "&" or
// "#", up to the next "&", percent-decoded; nothing when that first occurrence is
// part of a longer name or the name is missing.
std::optional<std::string> getParamValueFromUrl(std::string_view url, std::string_view paramName);

inline constexpr std::string_view kBoundary = "064tvgepqamwwjrlvltv56wntapd860c16hkbryqnfrj0ak";
struct Body {
  std::vector<uint8_t> bytes;
  bool hasFileParts = false;
};
// The multipart POST body: every text part, then each picture or data part with
// its own closing line. Without file parts there is no closing line.
Body postBody(const ShareRequestParams& params);
}  // namespace ShareRequestFormat
