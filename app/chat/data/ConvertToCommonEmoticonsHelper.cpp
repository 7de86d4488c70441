#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"

namespace {

std::string emoticonsReplacing(std::string text, bool toCodes) {
  for (const auto& [emoji, code] : ConvertToCommonEmoticonsHelper::pairs()) {
    const std::string& from = toCodes ? emoji : code;
    const std::string& to = toCodes ? code : emoji;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& ConvertToCommonEmoticonsHelper::pairs() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"\U0001F60A", "[):]"},  {"\U0001F603", "[:D]"},  {"\U0001F609", "[;)]"},  {"\U0001F62E", "[:-o]"},
      {"\U0001F60B", "[:p]"},  {"\U0001F60E", "[(H)]"}, {"\U0001F621", "[:@]"},  {"\U0001F616", "[:s]"},
      {"\U0001F633", "[:$]"},  {"\U0001F61E", "[:(]"},  {"\U0001F62D", "[:'(]"}, {"\U0001F610", "[:|]"},
      {"\U0001F607", "[(a)]"}, {"\U0001F62C", "[8o|]"}, {"\U0001F606", "[8-|]"}, {"\U0001F631", "[+o(]"},
      {"\U0001F385", "[<o)]"}, {"\U0001F634", "[|-)]"}, {"\U0001F615", "[*-)]"}, {"\U0001F637", "[:-#]"},
      {"\U0001F62F", "[:-*]"}, {"\U0001F60F", "[^o)]"}, {"\U0001F611", "[8-)]"}, {"\U0001F496", "[(|)]"},
      {"\U0001F494", "[(u)]"}, {"\U0001F319", "[(S)]"}, {"\U0001F31F", "[(*)]"}, {"\U0001F31E", "[(#)]"},
      {"\U0001F308", "[(R)]"}, {"\U0001F61A", "[(})]"}, {"\U0001F60D", "[({)]"}, {"\U0001F48B", "[(k)]"},
      {"\U0001F339", "[(F)]"}, {"\U0001F342", "[(W)]"}, {"\U0001F44D", "[(D)]"},
  };
  return table;
}

const std::vector<std::string>& ConvertToCommonEmoticonsHelper::allEmoji() {
  static const std::vector<std::string> faces = [] {
    std::vector<std::string> list;
    for (const auto& pair : pairs()) list.push_back(pair.first);
    std::swap(list[29], list[30]);
    return list;
  }();
  return faces;
}

std::string ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(const std::string& text) {
  return emoticonsReplacing(text, true);
}

std::string ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(const Json& value) {
  if (!value.is_string()) return {};
  return emoticonsReplacing(value.get<std::string>(), false);
}
