/*
 * Turns the directory service's JSON into department records. The list reader hands each entry to
 * the single-object reader and relies on its null answer to drop entries that are no objects, so
 * the result can be shorter than the reply and holds no null pointers.
 */
#include "app/contacts/data/records/DepartmentInfo.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::shared_ptr<DepartmentInfo> DepartmentInfo::fromServiceJson(const Json& department) {
  if (!department.is_object()) return nullptr;
  auto info = std::make_shared<DepartmentInfo>();
  info->departmentId = DictionaryValues::text(department, "id");
  info->departmentName = DictionaryValues::text(department, "name");
  info->level = DictionaryValues::text(department, "level");
  info->code = DictionaryValues::text(department, "code");
  info->fid = DictionaryValues::text(department, "fid");
  info->pid = DictionaryValues::text(department, "pid");
  // Assigned only when the reply has the value; otherwise the default 0 stays and the record
  // counts as a department of the unit.
  if (const Json* custom = DictionaryValues::present(department, "custom")) info->custom = JsonValues::integer(*custom);
  info->creatorId = DictionaryValues::text(department, "creatorid");
  // Without a count the record keeps its default of 1, not 0.
  if (const Json* count = DictionaryValues::present(department, "usercount"))
    info->memberCount = JsonValues::integer(*count);
  info->category = DictionaryValues::text(department, "category");
  return info;
}

std::vector<std::shared_ptr<DepartmentInfo>> DepartmentInfo::listFromServiceJson(const Json& list) {
  std::vector<std::shared_ptr<DepartmentInfo>> departments;
  if (!list.is_array()) return departments;
  for (const Json& item : list)
    if (auto department = fromServiceJson(item)) departments.push_back(std::move(department));
  return departments;
}
