/*
 * Brings the groups tab to one group's page and closes that page again later. Requests come either
 * straight through getInGroupSection or in two steps: initClassGroupInfo stores a waiting group,
 * and groupsTabSelected opens it. Both end in showGroupSectionWithInfo, which works on the
 * navigation stack of the current tab bar host. The waiting group and the recorded group are
 * separate members, and a null Json in either means there is none. resetClassGroupStatus uses the
 * record to decide whether the top page may be popped.
 */
#include "app/shell/root/RootClassGroups.h"

#include "app/group/data/records/EnterSectionRequest.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace root_class_groups_detail {

// Whether a screen is the group page of the group the dictionary names.
bool isGroupPageFor(const UIViewController& screen, const Json& info) {
  if (ScreenMakers::nameOf(screen) != ScreenMakers::kEnterSection) return false;
  const Json arguments = ScreenMakers::argumentsOf(screen);
  const std::string bbsid = DictionaryValues::text(info, "Groupbbsid");
  const std::string groupId = DictionaryValues::text(info, "GroupId");
  // An id the dictionary lacks is skipped. Otherwise two empty texts would compare equal, and a
  // page opened by "groupbbsid" alone would match a dictionary without a "GroupId".
  return (!bbsid.empty() && DictionaryValues::text(arguments, "groupbbsid") == bbsid) ||
         (!groupId.empty() && DictionaryValues::text(arguments, "groupId") == groupId);
}

}  // namespace root_class_groups_detail

void RootClassGroups::showGroupSectionWithInfo(const Json& info) {
  namespace d = root_class_groups_detail;
  if (!info.is_object()) return;
  const auto app = RootTabbarHost::current();
  const auto groups = app ? app->navGroup() : nullptr;
  if (!groups) return;
  if (host_.selectTab) host_.selectTab(*groups);
  for (const auto& screen : groups->viewControllers()) {
    if (d::isGroupPageFor(*screen, info)) {
      // Popping to the page drops the screens above it, so the group is not pushed a second time.
      groups->popToViewController(screen.get(), false);
      return;
    }
  }
  // No page of this group is in the stack, so it is cut back to its root first; going back from
  // the new page then leads there and not to another group.
  if (!groups->viewControllers().empty()) groups->popToRootViewControllerAnimated(false);
  const std::string bbsid = DictionaryValues::text(info, "Groupbbsid");
  const std::string groupId = DictionaryValues::text(info, "GroupId");
  EnterSectionRequest group;
  // "Groupbbsid" wins when both ids are given, and the request carries just one of them.
  if (!bbsid.empty()) group.groupbbsid = bbsid;
  else group.groupId = groupId;
  groups->pushViewController(ScreenMakers::make(group), false);
}

void RootClassGroups::getInGroupSection(const Json& info) {
  if (!info.is_object()) return;
  const Json* needRecord = DictionaryValues::member(info, "needRecord");
  // Without the flag an earlier record stays as it was.
  if (needRecord && JsonValues::flag(*needRecord)) classGroupRecord_ = info;
  showGroupSectionWithInfo(info);
}

void RootClassGroups::initClassGroupInfo(const Json& info) {
  if (info.is_object()) classGroupInfo_ = info;
}

void RootClassGroups::groupsTabSelected() {
  if (!classGroupInfo_.is_object()) return;
  showGroupSectionWithInfo(classGroupInfo_);
  classGroupRecord_ = classGroupInfo_;
  // Cleared after it has been copied to the record, so the next selection of the tab does not open
  // the group again.
  classGroupInfo_ = Json();
}

void RootClassGroups::resetClassGroupStatus() {
  const auto app = RootTabbarHost::current();
  const auto groups = app ? app->navGroup() : nullptr;
  // Only the top screen is compared. If the user has gone on to another screen nothing is popped,
  // yet both groups are still forgotten below.
  if (classGroupRecord_.is_object() && groups && groups->topViewController() &&
      root_class_groups_detail::isGroupPageFor(*groups->topViewController(), classGroupRecord_)) {
    groups->popViewControllerAnimated(false);
  }
  classGroupRecord_ = Json();
  classGroupInfo_ = Json();
}
