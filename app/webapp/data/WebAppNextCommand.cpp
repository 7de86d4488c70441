#include "app/webapp/data/WebAppNextCommand.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::optional<WebAppNextCommand::Command> WebAppNextCommand::replayOnUserChange(const Rights& rightsHold) {
  const Json* loginId = entry_.is_object() ? DictionaryValues::member(entry_, kLoginIdKey) : nullptr;
  if (!loginId || !loginId->is_number() || !rightsHold || !rightsHold(JsonValues::integer(*loginId))) {
    clear();
    return std::nullopt;
  }
  const Json* userInfo = DictionaryValues::member(entry_, kUserInfoKey);
  const Json* name = DictionaryValues::member(entry_, kNameKey);
  if (!userInfo || !userInfo->is_object() || !name || !name->is_string()) return std::nullopt;
  return Command{name->get<std::string>(), *userInfo};
}
