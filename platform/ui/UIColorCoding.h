#pragma once

#include "platform/core/NSCoding.h"
#include "platform/ui/UIColor.h"

#include <cstdint>
#include <optional>
#include <vector>

// A colour as a record of keyed archives, under the class name "UIColor": its red,
// green, blue and alpha components (a pattern colour keeps only those). The
// helpers register the class before they archive or read.
class UIColorCoding : public NSCoding {
 public:
  UIColorCoding() = default;
  explicit UIColorCoding(const UIColor& color) : color_(color) {}

  // Registers "UIColor" with NSCodingRegistry (once; later calls do nothing).
  static void registerClass();

  // A keyed archive of the list of colours (NSUserDefaults::setData takes it).
  static std::optional<std::vector<uint8_t>> archivedColors(const std::vector<UIColor>& colors);
  // The colours of such an archive; nothing when it is not one.
  static std::optional<std::vector<UIColor>> colorsFromArchive(const std::vector<uint8_t>& bytes);

  const UIColor& color() const { return color_; }

  void encodeWithCoder(NSCoder& coder) const override;
  void initWithCoder(const NSCoder& coder) override;

 private:
  UIColor color_;
};
