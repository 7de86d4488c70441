#include "app/contacts/records/DepartmentInfo.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

std::string departmentText(const Json& department, const char* key) {
  return DictionaryValues::optionalText(department, key).value_or("");
}

}  // namespace

std::shared_ptr<DepartmentInfo> DepartmentInfo::fromServiceJson(const Json& department) {
  if (!department.is_object()) return nullptr;
  auto info = std::make_shared<DepartmentInfo>();
  info->departmentId = departmentText(department, "id");
  info->departmentName = departmentText(department, "name");
  info->level = departmentText(department, "level");
  info->code = departmentText(department, "code");
  info->fid = departmentText(department, "fid");
  info->pid = departmentText(department, "pid");
  if (const Json* custom = DictionaryValues::present(department, "custom")) info->custom = JsonValues::integer(*custom);
  info->creatorId = departmentText(department, "creatorid");
  if (const Json* count = DictionaryValues::present(department, "usercount"))
    info->memberCount = JsonValues::integer(*count);
  info->category = departmentText(department, "category");
  return info;
}

std::vector<std::shared_ptr<DepartmentInfo>> DepartmentInfo::listFromServiceJson(const Json& list) {
  std::vector<std::shared_ptr<DepartmentInfo>> departments;
  if (!list.is_array()) return departments;
  for (const Json& item : list)
    if (auto department = fromServiceJson(item)) departments.push_back(std::move(department));
  return departments;
}
