#pragma once

#include <functional>

#include "platform/core/Json.h"

class UIViewController;

// A class group opened from outside the groups tab (a course page, a push): the
// groups tab is selected and the group's page shown, reusing it when the stack
// already holds it. A group announced before the tab is chosen waits until the
// groups tab is selected; a recorded group's page is closed again when the class
// is left. The dictionaries name the group by "Groupbbsid" or "GroupId". The root
// lends its tab selection through a `Host`. Main thread.
class RootClassGroups {
 public:
  struct Host {
    std::function<void(UIViewController& tab)> selectTab;
  };

  explicit RootClassGroups(Host host) : host_(std::move(host)) {}

  void showGroupSectionWithInfo(const Json& info);
  // Shows the group; with "needRecord" it is recorded, to be closed by resetClassGroupStatus.
  void getInGroupSection(const Json& info);
  // The group that opens once the groups tab is selected.
  void initClassGroupInfo(const Json& info);
  // The groups tab was selected: the waiting group opens and is recorded.
  void groupsTabSelected();
  // Closes the recorded group's page when it is on top, and forgets both groups.
  void resetClassGroupStatus();
  const Json& classGroupInfo() const { return classGroupInfo_; }
  const Json& classGroupRecord() const { return classGroupRecord_; }

 private:
  Host host_;
  Json classGroupInfo_;
  Json classGroupRecord_;
};
