/*
 * Turns one quiz item into a model that stays usable when the item is malformed: the number is set
 * before the object check, and a missing field keeps its default, empty text or an empty array.
 */
#include "app/player/data/TestDataModel.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

TestDataModel TestDataModel::fromItem(const Json& item, int64_t questionID) {
  TestDataModel model;
  model.questionID = questionID;
  if (!item.is_object()) return model;
  if (const Json* text = DictionaryValues::member(item, "description")) model.questionDesc = JsonValues::text(*text).value_or("");
  if (const Json* kind = DictionaryValues::member(item, "questionType")) model.questionType = JsonValues::text(*kind).value_or("");
  if (const Json* options = DictionaryValues::member(item, "options"); options && options->is_array())
    model.questionData = *options;
  return model;
}
