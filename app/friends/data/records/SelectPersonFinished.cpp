/*
 * Turns a finished person pick into JSON and posts it beside the object itself, so observers can
 * read either form.
 */
#include "app/friends/data/records/SelectPersonFinished.h"

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/NSNotificationCenter.h"

Json SelectPersonFinished::toJson() const {
  Json persons = Json::array();
  for (const auto& person : personinfolist)
    if (person) persons.push_back(person->dictionary());
  Json result = {{"personinfolist", persons}, {"onlyPerson", onlyPerson}};
  // Without departments the key is left out, so readers must test for it; departments travel as
  // ids only.
  if (!deptinfolist.empty()) {
    Json departments = Json::array();
    for (const auto& department : deptinfolist)
      if (department) departments.push_back(department->departmentId);
    result["deptinfolist"] = departments;
  }
  return result;
}

void SelectPersonFinished::post() const {
  NSNotificationCenter::defaultCenter().postNotificationName(kName, this, toJson());
}
