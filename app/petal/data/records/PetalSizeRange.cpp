/*
 * Builds count ranges from configuration items or given numbers and formats them for the log.
 * Whether a range includes its own ends is decided by the code that searches the ranges.
 */
#include "app/petal/data/records/PetalSizeRange.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

std::shared_ptr<PetalSizeRange> PetalSizeRange::parserPetalSizeRange(const Json& item) {
  auto range = std::make_shared<PetalSizeRange>();
  if (!item.is_object()) return range;
  range->begin = DictionaryValues::integer(item, "svalue");
  range->end = DictionaryValues::integer(item, "evalue");
  const auto percentage = static_cast<float>(DictionaryValues::integer(item, "percentage"));
  // The percentage becomes a fraction in single precision: 58 gives the float nearest to 0.58, so
  // an exact comparison with the double 0.58 fails.
  range->ratio = percentage / 100.0f;
  range->petalsName = DictionaryValues::text(item, "petalsName");
  range->flowerName = DictionaryValues::text(item, "flowerName");
  range->grade = DictionaryValues::integer(item, "stage");
  return range;
}

std::shared_ptr<PetalSizeRange> PetalSizeRange::rangeBegin(int64_t begin, int64_t end, double ratio) {
  return std::make_shared<PetalSizeRange>(begin, end, ratio);
}

void PetalSizeRange::setRangeBegin(int64_t rangeBegin, int64_t rangeEnd, double rangeRatio) {
  begin = rangeBegin;
  end = rangeEnd;
  ratio = rangeRatio;
}

std::string PetalSizeRange::stringRangeValue() const {
  // A range from 1 to 10 at ratio 0.58 with grade 7 reads "g[7](1, 10, 0.58)".
  return stringWithFormat("g[%ld](%ld, %ld, %.2f)", grade, begin, end, ratio);
}

void PetalSizeRange::printRangeValue() const { Log::info(stringRangeValue()); }
