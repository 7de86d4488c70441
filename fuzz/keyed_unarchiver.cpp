// Reads any bytes as a keyed archive. Whatever reads must archive again and read
// back; nothing may crash, leak or overflow.
#include "platform/core/NSCoder.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSKeyedUnarchiver.h"

#include <cstdlib>

namespace {

// A record that asks for every kind of value, so that every decoder meets the input.
struct FuzzRecord : NSCoding {
  // An optional left empty is not written back by encodeWithCoder, so a value that did not decode
  // leaves no key in the second archive.
  std::optional<int64_t> integer;
  std::optional<double> real;
  std::optional<float> single;
  std::optional<bool> flag;
  std::optional<std::string> text;
  std::optional<std::vector<uint8_t>> data;
  std::optional<Json> plist;
  std::shared_ptr<FuzzRecord> child;
  std::optional<std::vector<std::shared_ptr<FuzzRecord>>> children;

  // The keys and kinds must match those in initWithCoder, or a value written here is not found
  // again. The child is handed over even when it is null, unlike the optionals.
  void encodeWithCoder(NSCoder& coder) const override {
    if (integer) coder.encodeInt64(*integer, "i");
    if (real) coder.encodeDouble(*real, "d");
    if (single) coder.encodeFloat(*single, "f");
    if (flag) coder.encodeBool(*flag, "b");
    if (text) coder.encodeString(*text, "s");
    if (data) coder.encodeData(*data, "data");
    if (plist) coder.encodePropertyList(*plist, "plist");
    coder.encodeObject(child, "child");
    if (children) coder.encodeObjects({children->begin(), children->end()}, "children");
  }
  void initWithCoder(const NSCoder& coder) override {
    integer = coder.decodeInt64ForKey("i");
    real = coder.decodeDoubleForKey("d");
    single = coder.decodeFloatForKey("f");
    flag = coder.decodeBoolForKey("b");
    text = coder.decodeStringForKey("s");
    data = coder.decodeDataForKey("data");
    plist = coder.decodePropertyListForKey("plist");
    child = coder.decodeObjectForKey<FuzzRecord>("child");
    children = coder.decodeObjectsForKey<FuzzRecord>("children");
  }
};

// Adds no fields. It gives the typed list read a class that a plain FuzzRecord is not, although an
// OtherRecord still counts as a FuzzRecord.
struct OtherRecord : FuzzRecord {};

bool registerRecords() {
  return NSCodingRegistry::shared().registerClass<FuzzRecord>("FuzzRecord") &&
         NSCodingRegistry::shared().registerClass<OtherRecord>("OtherRecord");
}

// The flag must name the call that wrote the archive, since a list is read back with rootObjects
// and a single root with rootObject. This checks that reading succeeds and does not compare
// values.
void expectRoundTrip(const std::optional<std::vector<uint8_t>>& archive, bool list) {
  if (!archive) std::abort();  // what was read must archive again
  const bool readBack = list ? NSKeyedUnarchiver::rootObjects(*archive).has_value()
                             : NSKeyedUnarchiver::rootObject(*archive) != nullptr;
  if (!readBack) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A function-local static is initialised once, so the classes are registered on the first input
  // and later inputs reuse the result.
  static const bool registered = registerRecords();
  if (!registered) std::abort();
  const std::span<const uint8_t> bytes(data, size);
  if (const NSCodingPtr root = NSKeyedUnarchiver::rootObject(bytes)) {
    expectRoundTrip(NSKeyedArchiver::archivedDataWithRootObject(*root), false);
  }
  // The same bytes are tried as a list whether or not they read as a single root.
  if (const auto roots = NSKeyedUnarchiver::rootObjects(bytes)) {
    expectRoundTrip(NSKeyedArchiver::archivedDataWithRootObjects(*roots), true);
  }
  NSKeyedUnarchiver::unarchiveObjectsWithData<OtherRecord>(bytes);
  return 0;
}
