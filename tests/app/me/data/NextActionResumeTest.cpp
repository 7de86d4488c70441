/*
 * Checks how an action interrupted by a login is remembered and carried out later. An owner
 * records a tag with an optional payload; a notification that the user changed then either opens
 * it or drops it, and a cancelled login drops it as well. The owners, the current user in AppState
 * and the notification centre are tied together only by posted names, so each test sets the user
 * first and posts afterwards. The last two tests cover the choice made at the tap and the request
 * for the login screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/me/data/NextActionResume.h"
#include "platform/core/NSNotificationCenter.h"

namespace {

// A tapped shelf item: the function tag it opens and the login id it needs.
struct ShelfItem {
  int32_t tag = 0;
  int64_t loginId = 0;
};

// Installs a fresh record rather than editing the current one, so an empty change gives a plain
// guest and nothing carries over from an earlier user.
void becomeUser(const std::function<void(User_Infor&)>& change) {
  auto user = std::make_shared<User_Infor>();
  change(*user);
  AppState::shared().setUserInfor(user);
}

// The tests look at the outcome right after this call, so they rely on the observers having run by
// the time it returns.
void post(const char* name) { NSNotificationCenter::defaultCenter().postNotificationName(name); }

class NextActionResumeTest : public ::testing::Test {
 protected:
  // AppState is shared by the whole process, so it is reset on both sides of a test to keep a user
  // from leaking in or out.
  void SetUp() override { AppState::shared().resetState(); }
  void TearDown() override { AppState::shared().resetState(); }

  // A shelf-like owner: the record's type is the tag, its payload the item.
  std::shared_ptr<NextActionResume> shelfOwner() {
    // The first callback decides whether the user qualifies, the second opens the function. A
    // record made without a payload yields no item and so does not qualify. The second callback
    // writes to the fixture, so an owner must not outlive it.
    return NextActionResume::create(
        {[](const NextActionInfo& info) {
           const auto item = info.nextActionData<ShelfItem>();
           return item && NextActionResume::userQualifiesForLoginId(item->loginId);
         },
         [this](const NextActionInfo& info) { opened.push_back(info.nextActionType()); }});
  }
  std::vector<int32_t> opened;
};

TEST_F(NextActionResumeTest, ACancelledLoginLeavesEveryRecordEmpty) {
  auto first = shelfOwner();
  auto second = shelfOwner();
  first->record(7, std::make_shared<ShelfItem>(ShelfItem{7, 0}));
  // Records a bare tag without a payload, to show that cancelling clears this kind of record too.
  second->recordType(21);
  post(NextActionResume::kUserLoginCancelNotification);
  EXPECT_TRUE(first->info().isEmpty());
  EXPECT_TRUE(second->info().isEmpty());

  becomeUser([](User_Infor& user) { user.bLogin = true; });
  post(NextActionResume::kUserDidChanged);
  EXPECT_TRUE(opened.empty()) << "a later login opens nothing";
}

TEST_F(NextActionResumeTest, AUserWhoDoesNotQualifyClearsTheRecordWithoutOpening) {
  auto owner = shelfOwner();
  // The item asks for login 2 and the user's loginId is 2, but boundId is 1, so a matching loginId
  // alone is not enough to open it.
  owner->record(3, std::make_shared<ShelfItem>(ShelfItem{3, 2}));
  becomeUser([](User_Infor& user) {
    user.bLogin = true;
    user.loginId = 2;
    user.boundId = 1;  // bound to the library account only
  });
  post(NextActionResume::kUserDidChanged);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(owner->info().isEmpty());
}

TEST_F(NextActionResumeTest, AShelfTagReopensItsFunctionAfterTheLogin) {
  auto owner = shelfOwner();
  owner->record(12, std::make_shared<ShelfItem>(ShelfItem{12, 1}));
  owner->record(15, std::make_shared<ShelfItem>(ShelfItem{15, 1}));  // a second tap replaces the first
  becomeUser([](User_Infor& user) {
    user.bLogin = true;
    user.loginId = 1;
    user.boundId = 1;
  });
  post(NextActionResume::kUserDidChanged);
  EXPECT_EQ(opened, std::vector<int32_t>{15});
  EXPECT_TRUE(owner->info().isEmpty());
  // The first post emptied the record, so this one finds nothing to open.
  post(NextActionResume::kUserDidChanged);
  EXPECT_EQ(opened.size(), 1u) << "carried out once";
}

TEST_F(NextActionResumeTest, TheTapDecisionFollowsTheUsersState) {
  using D = NextActionResume::TapDecision;
  // Rows run from a guest to a fully authorised user. With login id 1 asked, boundId 1 alone gives
  // AuthoriseThenOpen, and adding loginId 1 gives OpenNow. Asking for login id 0 opens at once,
  // even without an invitation code.
  const struct {
    const char* state;
    std::function<void(User_Infor&)> user;
    int64_t loginId;
    D decision;
  } cases[] = {
      {"guest", [](User_Infor&) {}, 1, D::RecordAndPresentLogin},
      {"login running", [](User_Infor& u) { u.loginStatus = 1; }, 1, D::ShowLoggingIn},
      {"stored account", [](User_Infor& u) { u.name = "li"; }, 1, D::LoginInBackground},
      {"stored account, error 601", [](User_Infor& u) { u.name = "li"; u.errorCode = 601; }, 1,
       D::RecordAndPresentLogin},
      {"no invitation code", [](User_Infor& u) { u.bLogin = true; }, 1, D::RecordAndPresentInvitation},
      {"no login id asked", [](User_Infor& u) { u.bLogin = true; }, 0, D::OpenNow},
      {"not bound", [](User_Infor& u) { u.bLogin = true; u.inviteCode = "c"; }, 1, D::RecordAndPresentLogin},
      {"bound, not authorised", [](User_Infor& u) { u.bLogin = true; u.inviteCode = "c"; u.boundId = 1; }, 1,
       D::AuthoriseThenOpen},
      {"authorised", [](User_Infor& u) { u.bLogin = true; u.inviteCode = "c"; u.boundId = 1; u.loginId = 1; }, 1,
       D::OpenNow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    becomeUser(c.user);
    EXPECT_EQ(NextActionResume::decideTap(c.loginId), c.decision);
  }
}

TEST_F(NextActionResumeTest, TheLoginScreenIsAskedForWithTheLoginIdAsANumber) {
  Json seen;
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      NextActionResume::kToPresentUserLoginComponent, nullptr, [&](const NSNotification& n) { seen = n.userInfo; });
  NextActionResume::presentLogin(2);
  // The observer writes to a local variable through a reference, so it has to be gone before the
  // test returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
  // The id travels under "object" as the number 2; the text "2" would not compare equal.
  EXPECT_EQ(seen, (Json{{"object", 2}}));
}

}  // namespace
