// The contacts' program (the contacts, friend and address-book screens) shows its
// person rows as the client does: with the petal badges the client's start hands over.
#include <gtest/gtest.h>

#include "tests/support/PetalPersonBadges.h"

namespace contacts_petal_badges {

class PetalBadgesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { PersonBadges::set(petalPersonBadges()); }
  void TearDown() override { PersonBadges::set({}); }
};

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new PetalBadgesEnvironment);

}  // namespace contacts_petal_badges
