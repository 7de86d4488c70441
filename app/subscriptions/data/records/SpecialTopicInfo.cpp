/*
 * Reads one topic of the service into a new record, key by key, either from a parsed object or
 * from its JSON text. The text form parses first and then takes the object form's path, so both
 * treat missing keys alike.
 */
#include "app/subscriptions/data/records/SpecialTopicInfo.h"

#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryValues.h"

std::shared_ptr<SpecialTopicInfo> SpecialTopicInfo::parserSpecialTopicInfo(const Json& topic) {
  using V = DictionaryValues;
  auto info = std::make_shared<SpecialTopicInfo>();
  // Null, an array or a plain value ends here with the created values, toolbarType 2 among them,
  // so the caller gets a record and no null pointer.
  if (!topic.is_object()) return info;
  info->Id = V::text(topic, "id");
  info->name = V::text(topic, "name");
  info->cover = V::text(topic, "cover");
  info->url = V::text(topic, "url");
  info->signatureName = V::text(topic, "author");
  info->createrName = V::text(topic, "createrName");
  info->createrId = V::text(topic, "createrId");
  info->courseId = V::text(topic, "courseId");
  info->moocCourseId = V::text(topic, "mooc_courseId");
  info->describe = V::text(topic, "description");
  info->kwName = V::text(topic, "kw_name");
  info->createTime = V::integer(topic, "createtime");
  info->lastEditTime = V::integer(topic, "lastedittime");
  info->isDeleted = V::flag(topic, "deleted");
  info->isShowUserInfo = V::flag(topic, "showUserInfo");
  info->chapterCount = V::integer(topic, "chaptCount");
  info->praiseCount = V::integer(topic, "praiseCount");
  info->readCount = V::integer(topic, "readCount");
  info->subCount = V::integer(topic, "subCount");
  info->type = V::integer(topic, "type");
  info->toolbarType = V::integer(topic, "useClientTool");
  return info;
}

std::shared_ptr<SpecialTopicInfo> SpecialTopicInfo::parserSpecialTopicInfoWithStr(const std::string& text) {
  // Text that does not parse becomes a null Json, which the object test above turns into the
  // default record.
  return parserSpecialTopicInfo(parseJsonLenient(text).value_or(Json()));
}
