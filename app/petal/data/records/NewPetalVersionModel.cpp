/*
 * Fills a version record from JSON and carries it through a keyed archive. Encoder and decoder
 * share the same key names, so a key renamed on one side must be renamed on the other.
 */
#include "app/petal/data/records/NewPetalVersionModel.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/NSCoder.h"

void NewPetalVersionModel::initJsonWithDict(const Json& dict) {
  createdate = DictionaryValues::text(dict, "createdate");
  fversion = DictionaryValues::integer(dict, "fversion");
  updatedate = DictionaryValues::text(dict, "updatedate");
}

void NewPetalVersionModel::encodeWithCoder(NSCoder& coder) const {
  // Texts are objects in the archive: an empty one is left out.
  if (!createdate.empty()) coder.encodeString(createdate, "createdate");
  if (!updatedate.empty()) coder.encodeString(updatedate, "updatedate");
  coder.encodeInteger(fversion, "fversion");
}

// Where a decode yields nothing the member keeps its present value, so a text left out by the
// encoder reads as "" in a freshly made object.
void NewPetalVersionModel::initWithCoder(const NSCoder& coder) {
  createdate = coder.decodeStringForKey("createdate").value_or(createdate);
  updatedate = coder.decodeStringForKey("updatedate").value_or(updatedate);
  fversion = coder.decodeInt64ForKey("fversion").value_or(fversion);
}
