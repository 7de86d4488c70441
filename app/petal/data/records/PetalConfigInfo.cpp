/*
 * Turns a configuration item, given as JSON or as text, into a petal record that also keeps its
 * source.
 */
#include "app/petal/data/records/PetalConfigInfo.h"

#include "platform/core/DictionaryValues.h"

std::shared_ptr<PetalConfigInfo> PetalConfigInfo::parserPetalConfigInfo(const Json& item) {
  auto petal = std::make_shared<PetalConfigInfo>();
  if (!item.is_object()) return petal;
  // imageInfo and rangeArray are not read here and stay empty.
  petal->index = DictionaryValues::integer(item, "petals");
  petal->petalName = DictionaryValues::text(item, "petalsName");
  petal->flowerName = DictionaryValues::text(item, "flowerName");
  petal->flowerType = DictionaryValues::integer(item, "flowerType");
  petal->jsonStr = jsonCompact(item);
  return petal;
}

// Empty text gives a null pointer, but text that cannot be parsed gives an empty petal.
std::shared_ptr<PetalConfigInfo> PetalConfigInfo::parserPetalConfigInfoWithStr(const std::string& text) {
  if (text.empty()) return nullptr;
  return parserPetalConfigInfo(parseJsonLenient(text).value_or(Json()));
}
