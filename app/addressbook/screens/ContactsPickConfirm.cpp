/*
 * Ends a pick in two ways, each posting the result first and then popping the navigation stack to
 * a screen found by name, so the result is out while the picker is still open. Without a
 * navigation stack the post still happens and only the way back is skipped.
 */
#include "app/addressbook/screens/ContactsPickConfirm.h"

#include "app/addressbook/screens/ContactsListParts.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"

void ContactsPickConfirm::toWebPage(UIViewController& from, const Persons& persons, const Departments& departments,
                                    size_t lowest) {
  const Json result = ContactsListParts::pickJson(persons, departments);
  if (!result.empty()) NSNotificationCenter::defaultCenter().postNotificationName(kWebProtocolResult, nullptr, result);
  UINavigationController* stack = from.navigationController();
  if (!stack) return;
  const auto& screens = stack->viewControllers();
  // Counts down without wrapping at 0: with five screens and `lowest` 2 it looks at 4, 3 and 2, so
  // the nearest match wins.
  for (size_t i = screens.size(); i-- > lowest;) {
    if (screens[i].get() == &from || ScreenMakers::nameOf(*screens[i]) != kWebPage) continue;
    stack->popToViewController(screens[i].get(), true);
    return;
  }
  stack->popViewControllerAnimated(true);
}

void ContactsPickConfirm::toNoticeComposer(UIViewController& from, const Persons& persons,
                                           const Departments& departments) {
  SelectPersonFinished result;
  result.personinfolist = persons;
  result.deptinfolist = departments;
  result.post();
  UINavigationController* stack = from.navigationController();
  if (!stack) return;
  // Walks from the root up, so the lowest match wins; the return matters, as the pop can change
  // the stack being walked.
  for (const auto& screen : stack->viewControllers()) {
    const std::string name = ScreenMakers::nameOf(*screen);
    if (name != kNoticeComposer && name != kGroupInviter) continue;
    stack->popToViewController(screen.get(), true);
    return;
  }
}
