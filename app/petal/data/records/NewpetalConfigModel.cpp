/*
 * Reads one stage rule from a JSON item and moves it to and from a keyed archive. The JSON reader,
 * the encoder and the decoder use the same key names, so renaming one breaks the match with data
 * already stored.
 */
#include "app/petal/data/records/NewpetalConfigModel.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/NSCoder.h"

void NewpetalConfigModel::initJsonWithDict(const Json& dict) {
  // Bounds are not checked here: with svalue above evalue, matchesScore holds for no score.
  evalue = DictionaryValues::integer(dict, "evalue");
  flowerType = DictionaryValues::integer(dict, "flowerType");
  percentage = DictionaryValues::integer(dict, "percentage");
  petals = DictionaryValues::integer(dict, "petals");
  stage = DictionaryValues::integer(dict, "stage");
  svalue = DictionaryValues::integer(dict, "svalue");
  flowerName = DictionaryValues::text(dict, "flowerName");
  petalsName = DictionaryValues::text(dict, "petalsName");
}

void NewpetalConfigModel::encodeWithCoder(NSCoder& coder) const {
  // Numbers are written even when they are 0, unlike the texts, so decoding can replace a nonzero
  // value with 0.
  coder.encodeInteger(evalue, "evalue");
  // Texts are objects in the archive: an empty one is left out.
  if (!flowerName.empty()) coder.encodeString(flowerName, "flowerName");
  coder.encodeInteger(flowerType, "flowerType");
  coder.encodeInteger(percentage, "percentage");
  coder.encodeInteger(petals, "petals");
  if (!petalsName.empty()) coder.encodeString(petalsName, "petalsName");
  coder.encodeInteger(stage, "stage");
  coder.encodeInteger(svalue, "svalue");
}

// Decodes over the present values, so use a new object if omitted texts are to read as "".
void NewpetalConfigModel::initWithCoder(const NSCoder& coder) {
  evalue = coder.decodeInt64ForKey("evalue").value_or(evalue);
  flowerName = coder.decodeStringForKey("flowerName").value_or(flowerName);
  flowerType = coder.decodeInt64ForKey("flowerType").value_or(flowerType);
  percentage = coder.decodeInt64ForKey("percentage").value_or(percentage);
  petals = coder.decodeInt64ForKey("petals").value_or(petals);
  petalsName = coder.decodeStringForKey("petalsName").value_or(petalsName);
  stage = coder.decodeInt64ForKey("stage").value_or(stage);
  svalue = coder.decodeInt64ForKey("svalue").value_or(svalue);
}
