#pragma once

#include "app/contacts/screens/PersonBadges.h"
#include "app/petal/screens/PetalButtonHelper.h"

// The petal entries of the contacts' person rows, as the program sets them at start
// (`installPersonBadges`), for tests of lists that show persons without the shell.
inline PersonBadges petalPersonBadges() {
  return {PetalButtonHelper::makePersonBadge, PetalButtonHelper::showPersonCounts,
          PetalButtonHelper::takePersonalRanges, PetalButtonHelper::openPersonPopUp,
          PetalButtonHelper::fadePersonPopUps};
}
