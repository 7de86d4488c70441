#include "app/bookstore/data/ScannedCode.h"

#include <regex>
#include <vector>

#include "app/foundation/GlobalEncoder.h"

namespace {

// The text behind the first occurrence of `prefix`, when the code holds it.
std::optional<std::string> textAfter(const std::string& code, const std::string& prefix) {
  const size_t at = code.find(prefix);
  if (at == std::string::npos) return std::nullopt;
  return code.substr(at + prefix.size());
}

}  // namespace

ScannedCodeRoute ScannedCode::routeFor(const std::string& code, bool isQRCode, bool isbnButtonHidden) {
  if (!isQRCode) {
    if (isbnButtonHidden) return {ScannedCodeRoad::UnsupportedBarcode, {}};
    return {ScannedCodeRoad::Isbn, code};
  }
  if (auto rest = textAfter(code, "BORROWMACHINE:")) return {ScannedCodeRoad::BorrowingMachine, *rest};
  if (auto rest = textAfter(code, "DUDA:")) {
    return {ScannedCodeRoad::BorrowingMachine, "http://" + GlobalEncoder::URLDecodedString(*rest).value_or("")};
  }
  if (code.find("http://") != std::string::npos) return {ScannedCodeRoad::WebLink, code};
  struct Prefix {
    const char* text;
    ScannedCodeRoad road;
  };
  static const Prefix kPrefixes[] = {{"GROUP:", ScannedCodeRoad::GroupCode},
                                     {"dazidovuro://imGroup/", ScannedCodeRoad::GroupChat},
                                     {"userInfoQR:", ScannedCodeRoad::Person},
                                     {"userInviteCodeQR:", ScannedCodeRoad::InviteCode}};
  for (const auto& prefix : kPrefixes) {
    if (auto rest = textAfter(code, prefix.text)) return {prefix.road, *rest};
  }
  std::string isbn = getIsbnFromSymbolStr(code);
  if (!isbn.empty()) return {ScannedCodeRoad::Isbn, std::move(isbn)};
  return {ScannedCodeRoad::UnsupportedQRCode, {}};
}

std::string ScannedCode::getIsbnFromSymbolStr(const std::string& text) {
  static const std::regex kIsbn(R"((\d){1,5}(-?(\d){1,7}){3}-?(\d|X))");
  std::smatch match;
  if (!std::regex_search(text, match, kIsbn)) return {};
  return match.str(0);
}

std::optional<std::string> ScannedCode::parseUrl(const std::string& link, const std::string& name) {
  const size_t question = link.find('?');
  if (question == std::string::npos) return std::nullopt;
  const std::string query = link.substr(question + 1);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const size_t equals = pair.find('=');
    if (equals != std::string::npos && pair.compare(0, equals, name) == 0 && equals == name.size()) {
      // "=" splits the pair: the value ends at a further "=".
      const size_t next = pair.find('=', equals + 1);
      return pair.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
    }
    start = end + 1;
  }
  return std::nullopt;
}
