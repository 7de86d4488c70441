#pragma once

#include <memory>

class NSCoder;

// A record that a keyed archive can hold. encodeWithCoder writes the record's
// fields under their keys; initWithCoder, called on a new record made by the
// class's registration (NSCodingRegistry), reads them back and leaves a field at
// its default when its key is missing.
class NSCoding {
 public:
  virtual ~NSCoding() = default;
  virtual void encodeWithCoder(NSCoder& coder) const = 0;
  virtual void initWithCoder(const NSCoder& coder) = 0;
};

using NSCodingPtr = std::shared_ptr<NSCoding>;
