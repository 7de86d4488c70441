/*
 * Turns lists of colours into keyed archives and back by wrapping each colour in a record that
 * writes and reads four components. Both directions register the class first and leave the byte
 * format to the archiver classes.
 */
#include "platform/ui/UIColorCoding.h"

#include "platform/core/NSCoder.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSKeyedUnarchiver.h"

#include <mutex>

void UIColorCoding::registerClass() {
  // Several threads may arrive here together; call_once makes the others wait until the one
  // registration is done.
  static std::once_flag once;
  std::call_once(once, [] { NSCodingRegistry::shared().registerClass<UIColorCoding>("UIColor"); });
}

std::optional<std::vector<uint8_t>> UIColorCoding::archivedColors(const std::vector<UIColor>& colors) {
  registerClass();
  std::vector<NSCodingPtr> records;
  records.reserve(colors.size());
  for (const UIColor& color : colors) records.push_back(std::make_shared<UIColorCoding>(color));
  return NSKeyedArchiver::archivedDataWithRootObjects(records);
}

std::optional<std::vector<UIColor>> UIColorCoding::colorsFromArchive(const std::vector<uint8_t>& bytes) {
  registerClass();
  const auto records = NSKeyedUnarchiver::unarchiveObjectsWithData<UIColorCoding>(bytes);
  // A failed read gives nothing instead of an empty list, so a caller can tell the two apart.
  if (!records) return std::nullopt;
  std::vector<UIColor> colors;
  colors.reserve(records->size());
  for (const auto& record : *records) colors.push_back(record->color());
  return colors;
}

void UIColorCoding::encodeWithCoder(NSCoder& coder) const {
  coder.encodeDouble(color_.red(), "red");
  coder.encodeDouble(color_.green(), "green");
  coder.encodeDouble(color_.blue(), "blue");
  coder.encodeDouble(color_.alpha(), "alpha");
}

void UIColorCoding::initWithCoder(const NSCoder& coder) {
  // The keys must match those of encodeWithCoder. A record without any of them reads as opaque
  // black.
  color_ = UIColor::colorWithRed(coder.decodeDoubleForKey("red").value_or(0),
                                 coder.decodeDoubleForKey("green").value_or(0),
                                 coder.decodeDoubleForKey("blue").value_or(0),
                                 coder.decodeDoubleForKey("alpha").value_or(1));
}
