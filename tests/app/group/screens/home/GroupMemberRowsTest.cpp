// The member row of the group details and the member tile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/home/GroupDetailInfoMemberCell.h"
#include "app/group/screens/home/MemberCollectionCell.h"
#include "app/group/screens/home/SearchGroupDetailMemberView.h"
#include "app/group/data/GroupSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SearchPanelKeyboard.h"
#include "tests/support/SettingsOverride.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace group_member_rows_test {

class MemberRowOwner : public GroupDetailInfoMemberCellDelegate {
 public:
  void didAddFriendClickedWithIndexPath(const NSIndexPath& path) override {
    events.push_back("friend " + std::to_string(path.row));
  }
  int64_t OPLevelForUser() override { return level; }
  bool canShowEditStatus() override { return allowOpen; }
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& m) override {
    events.push_back("delete " + m->realName);
  }
  void didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& m) override {
    events.push_back("admin " + m->realName);
  }
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& m) override {
    events.push_back("tap " + m->realName);
  }
  int64_t level = 2;
  bool allowOpen = true;
  std::vector<std::string> events;
};

std::shared_ptr<MemberInfo> rowMember(const std::string& name, int64_t type, const std::string& uid = "m1") {
  auto member = std::make_shared<MemberInfo>();
  member->realName = name;
  member->createrId = uid;
  member->memberManageType = type;
  member->facilityName = "青川大学";
  return member;
}

class GroupMemberRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto user = std::make_shared<User_Infor>();
    user->uuid = "me";
    AppState::shared().setUserInfor(user);
  }
  void TearDown() override { AppState::shared().setUserInfor(std::make_shared<User_Infor>()); }
  std::shared_ptr<GroupDetailInfoMemberCell> placeRow(const std::shared_ptr<MemberInfo>& member, bool deleteMember,
                                                      bool deleteAdmin) {
    auto cell = std::make_shared<GroupDetailInfoMemberCell>(UITableViewCellStyleDefault, "member");
    cell->setFrame(CGRectMake(0, 100, 320, 66));
    cell->delegate = owner_;
    cell->indexPath = NSIndexPath::indexPathForRow(4, 1);
    cell->canDeleteMember = deleteMember;
    cell->canDeleteAdmin = deleteAdmin;
    cell->setContent(member);
    ui_.window().addSubview(cell);
    cell->layoutIfNeeded();
    return cell;
  }

  UIDriver ui_;
  std::shared_ptr<MemberRowOwner> owner_ = std::make_shared<MemberRowOwner>();
};

TEST_F(GroupMemberRowsTest, TheActionAreaFollowsTheViewersLevelAndTheMembersRole) {
  struct Case {
    int64_t level, type;
    bool deleteMember, deleteAdmin;
    CGFloat offset;
    const char* adminTitle;  // "" when the manager button stays hidden
    bool deleteShown;
  };
  const std::vector<Case> cases = {
      {2, 0, true, false, -155, "设置管理员", true}, {2, 0, false, false, -85, "设置管理员", false},
      {1, 0, false, false, -70, "", true},          {1, 0, true, false, -70, "", true},
      {2, 5, true, true, 0, "", false},             {2, 1, true, false, 0, "", false},
      {2, 1, true, true, -155, "取消管理员", true}, {1, 1, true, false, 0, "", false},
      {0, 0, true, true, 0, "", false},             {2, 3, true, false, -155, "取消管理员", true},
  };
  for (const Case& c : cases) {
    owner_->level = c.level;
    auto row = placeRow(rowMember("成员", c.type), c.deleteMember, c.deleteAdmin);
    const std::string what = "level " + std::to_string(c.level) + " type " + std::to_string(c.type);
    EXPECT_EQ(row->getBtnOffsetAfterLayoutControlButtons(), c.offset) << what;
    EXPECT_EQ(!row->adminButton().isHidden(), std::string(c.adminTitle) != "") << what;
    if (!row->adminButton().isHidden()) {
      EXPECT_EQ(row->adminButton().titleForState(UIControlStateNormal).value_or(""), c.adminTitle) << what;
    }
    EXPECT_EQ(!row->deleteButton().isHidden(), c.deleteShown) << what;
    if (c.deleteShown) {
      EXPECT_EQ(row->deleteButton().frame().size.width, 70) << what;
    }
    row->removeFromSuperview();
  }
  // An owner that does not answer the level (none at all here) gets rows that never open.
  auto orphan = std::make_shared<GroupDetailInfoMemberCell>(UITableViewCellStyleDefault, "member");
  orphan->setContent(rowMember("成员", 0));
  orphan->canDeleteMember = true;
  EXPECT_EQ(orphan->getBtnOffsetAfterLayoutControlButtons(), 0);
}

TEST_F(GroupMemberRowsTest, MarksFriendButtonsAndBadges) {
  auto creator = rowMember("张老师", 5);
  creator->attentioned = 1;
  auto row = placeRow(creator, true, true);
  EXPECT_EQ(row->roleMark().text(), "创建者");
  EXPECT_FALSE(row->roleMark().isHidden());
  EXPECT_EQ(row->friendButton().titleForState(UIControlStateNormal).value_or(""), "已是好友");
  EXPECT_EQ(row->unitLabel().text(), "青川大学");
  EXPECT_TRUE(row->petalBadge().isHidden()) << "no statistics, no badge";

  auto manager = rowMember("李管理", 1);
  manager->tongInfo = std::make_shared<PersonTongInfo>();
  manager->tongInfo->myStarCount = 2;
  row->setContent(manager);
  row->layoutIfNeeded();
  EXPECT_EQ(row->roleMark().text(), "管理员");
  EXPECT_EQ(row->friendButton().titleForState(UIControlStateNormal).value_or(""), "+好友");
  EXPECT_FALSE(row->petalBadge().isHidden());
  EXPECT_NEAR(row->petalBadge().frame().size.width, 2 * 15.6 + 31, 0.01);
  EXPECT_NEAR(row->petalBadge().frame().origin.x, CGRectGetMaxX(row->roleMark().frame()) + 3, 0.01);

  row->setContent(rowMember("自己", 0, "me"));
  row->layoutIfNeeded();
  EXPECT_TRUE(row->friendButton().isHidden()) << "no friend button on the viewer's own row";
  EXPECT_TRUE(row->roleMark().isHidden());
  EXPECT_TRUE(row->petalBadge().isHidden()) << "the reused row drops the badge of the member before";

  // A long name is cut so the mark and the badge follow it.
  auto longName = rowMember(std::string(60, 'W'), 1);
  row->setContent(longName);
  row->layoutIfNeeded();
  EXPECT_LE(CGRectGetMaxX(row->nameLabel().frame()), 320 - 60 - 10 - 10);
  EXPECT_NEAR(row->roleMark().frame().origin.x, CGRectGetMaxX(row->nameLabel().frame()) + 5, 0.01);

  row->friendButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(owner_->events.back(), "friend 4");
}

TEST_F(GroupMemberRowsTest, SwipesOpenAsFarAsAllowedTapsCloseAndReuseComesBackClosed) {
  auto row = placeRow(rowMember("王同学", 0), true, false);
  row->swipedLeft();
  ui_.advance(0.5);
  EXPECT_TRUE(row->editStatus());
  EXPECT_EQ(row->contentPanel().frame().origin.x, -155);
  EXPECT_TRUE(row->controlPanel().isUserInteractionEnabled());
  row->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  row->adminButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(owner_->events, (std::vector<std::string>{"delete 王同学", "admin 王同学"}));
  EXPECT_TRUE(row->editStatus()) << "the row stays open after an action";

  row->tapped();
  ui_.advance(0.5);
  EXPECT_FALSE(row->editStatus());
  EXPECT_EQ(row->contentPanel().frame().origin.x, 0);
  EXPECT_EQ(owner_->events.size(), 2u) << "a tap on an open row only closes it";
  row->tapped();
  EXPECT_EQ(owner_->events.back(), "tap 王同学");

  // The owner refuses while another row is open.
  owner_->allowOpen = false;
  row->swipedLeft();
  ui_.advance(0.5);
  EXPECT_FALSE(row->editStatus());
  owner_->allowOpen = true;
  row->swipedLeft();
  ui_.advance(0.5);
  row->swipedRight();
  ui_.advance(0.5);
  EXPECT_FALSE(row->editStatus());

  row->swipedLeft();
  ui_.advance(0.5);
  row->prepareForReuse();
  EXPECT_FALSE(row->editStatus());
  EXPECT_EQ(row->contentPanel().frame().origin.x, 0);
  EXPECT_FALSE(row->controlPanel().isUserInteractionEnabled());

  // The creator's row never opens.
  row->setContent(rowMember("张老师", 5));
  row->swipedLeft();
  ui_.advance(0.5);
  EXPECT_FALSE(row->editStatus());
}

TEST_F(GroupMemberRowsTest, TilesShowTheNameOnlyInTheirNamedStyle) {
  auto tile = std::make_shared<MemberCollectionCell>(CGRectMake(0, 0, 80, 90));
  ui_.window().addSubview(tile);
  auto member = rowMember("周以宁", 0);
  tile->setContentWithMemberInfo(*member, 1);
  tile->layoutIfNeeded();
  EXPECT_FALSE(tile->nameLabel().isHidden());
  EXPECT_EQ(tile->nameLabel().text(), "周以宁");
  EXPECT_EQ(tile->headImageView().frame(), CGRectMake(10, 10, 40, 40));
  EXPECT_EQ(tile->nameLabel().frame().origin.y, (90 + 40) / 2 + 8);

  PersonInfo person;
  person.name = "林雨桐";
  tile->setContentWithPersonInfo(person);
  tile->layoutIfNeeded();
  EXPECT_TRUE(tile->nameLabel().isHidden()) << "a reused tile that showed a name shows none";
  EXPECT_EQ(tile->headImageView().frame(), CGRectMake(10, 25, 40, 40));
  EXPECT_NE(tile->headImageView().image(), nullptr) << "no picture address: the default avatar";
}

// What the member search handed back.
class MemberSearchOwner : public SearchGroupDetailMemberViewDelegate {
 public:
  void didDismissSearchViewCompletion() override { events.push_back("dismiss"); }
  void didSearchGroupMemberSelected(const std::shared_ptr<MemberInfo>& m) override { events.push_back("open " + m->realName); }
  void didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& m) override { events.push_back("friend " + m->realName); }
  int64_t OPLevelForUser() override { return 2; }
  std::vector<std::string> events;
};

// The member search against a loopback fake: 25 members named 林…, a friend among them.
class MemberSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    std::filesystem::create_directories(sqliteObject::storeFolder());
    GroupSqlite store;
    ASSERT_TRUE(store.createGroupSqlite());
    ASSERT_TRUE(store.createSearchRecordTable());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "m0";
    AppState::shared().setUserInfor(user);
    service_.on("/apis/circle/circleMems", [this](const FakeService::Request& request) {
      const std::string name = request.queryValue("name");
      const int page = std::atoi(request.queryValue("page").c_str());
      Json list = Json::array();
      int matching = 0;
      for (int i = 0; i < 25; ++i) {
        const std::string member = "林" + std::to_string(i);
        if (!name.empty() && member.find(name) == std::string::npos) continue;
        if (matching++ / 20 + 1 != page) continue;
        list.push_back({{"uid", "m" + std::to_string(i)}, {"name", member}, {"manager", i == 1 ? 1 : 0}});
      }
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = failPages_ && page > 1 ? std::string(R"({"result":1,"data":{"pageCount":2}})")
                                           : Json{{"result", 1},
                                                  {"data", {{"list", list}, {"pageCount", (matching + 19) / 20},
                                                            {"allCount", matching}}}}.dump();
      return answer;
    });
    service_.onJson("/apis/friend/friendIds", {{"result", true}, {"msg", {"m2"}}});
    service_.onJson("/apis/user/getUsersTong", {{"result", true}, {"data", {{"list", Json::array()}}}});
    search_ = SearchGroupDetailMemberView::create(ui_.window().bounds());
    search_->delegate = owner_;
    search_->groupID = "9144";
    ui_.window().addSubview(search_);
    search_->showSearchBar();
    ui_.advance(0.5);
  }
  void TearDown() override {
    search_.reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  void searchFor(const std::string& word) {
    search_->searchField().setText(word);
    search_->textFieldShouldReturn(search_->searchField());
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !search_->isLoading(); }, 20));
    ui_.advance(0.5);
  }

  ScratchAppHome home_{"qm-member-search"};
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images"}};
  UIDriver ui_;
  std::shared_ptr<SearchGroupDetailMemberView> search_;
  std::shared_ptr<MemberSearchOwner> owner_ = std::make_shared<MemberSearchOwner>();
  bool failPages_ = false;
};

TEST_F(MemberSearchTest, PagesOfTwentyMarkFriendsAndFollowTheOwnersChanges) {
  searchFor("林");
  ASSERT_EQ(search_->results().size(), 20u);
  EXPECT_EQ(service_.lastRequest("/apis/circle/circleMems").queryValue("circleId"), "9144");
  EXPECT_EQ(search_->results()[0]->attentioned, 1) << "the user's own row";
  EXPECT_EQ(search_->results()[2]->attentioned, 1) << "a friend";
  EXPECT_EQ(search_->results()[3]->attentioned, 0);
  search_->DidPullUpTriggerRefreshInTableView(search_->resultTable().tableView());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search_->isLoading() && search_->results().size() == 25; }, 20));
  EXPECT_TRUE(search_->hasLoadedAll());
  // The word is kept and read back on a worker of its own, apart from the pages.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return !search_->historyWords().empty(); }, 20));
  EXPECT_EQ(search_->historyWords(), std::vector<std::string>{"林"});
  search_->resultTable().tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0),
                                                            UITableViewScrollPositionTop, false);
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("group-details-member-search.png")));

  // The owner's changes reach the rows.
  auto changed = std::make_shared<MemberInfo>(*search_->results()[3]);
  changed->newManageType = 1;
  NSNotificationCenter::defaultCenter().postNotificationName("SetGroupManagerTypeSuccessFinished", changed.get());
  EXPECT_EQ(search_->results()[3]->memberManageType, 1);
  NSNotificationCenter::defaultCenter().postNotificationName("FriendStateChangedInGroupInfo", changed.get(),
                                                             Json{{"state", 1}});
  EXPECT_EQ(search_->results()[3]->attentioned, 1);
  NSNotificationCenter::defaultCenter().postNotificationName("DeleteGroupMemberSuccessFinished", changed.get());
  EXPECT_EQ(search_->results().size(), 24u);

  // A tap hands the member over; the back button dismisses.
  search_->didTriggerSingleTapEventInCellWithInfo(search_->results()[0]);
  search_->backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(owner_->events, (std::vector<std::string>{"open 林0", "dismiss"}));
}

TEST_F(MemberSearchTest, NoMatchBlankWordsBbsidsAndFailedLaterPages) {
  searchFor("王");
  EXPECT_TRUE(search_->results().empty());
  EXPECT_EQ(search_->hintBox().message(), "抱歉，没有找到相应结果");

  searchFor("   ");
  EXPECT_EQ(search_->results().size(), 20u) << "a blank word lists every member";
  EXPECT_EQ(service_.lastRequest("/apis/circle/circleMems").target.find("name="), std::string::npos);
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return !search_->historyWords().empty(); }, 20));
  EXPECT_EQ(search_->historyWords(), std::vector<std::string>{"王"}) << "a blank word is not kept";

  failPages_ = true;
  search_->DidPullUpTriggerRefreshInTableView(search_->resultTable().tableView());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search_->isLoading(); }, 20));
  EXPECT_EQ(search_->results().size(), 20u) << "a failed later page leaves the list";
  EXPECT_EQ(search_->pageNum(), 1);

  search_->groupID.clear();
  search_->bbsid = "b77";
  searchFor("林1");
  EXPECT_EQ(service_.lastRequest("/apis/circle/circleMems").queryValue("bbsid"), "b77");

  search_->trashButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search_->historyWords().empty(); }, 20));
}

// The recent words' panel ends above a keyboard that would cover its words.
TEST_F(MemberSearchTest, TheWordsPanelEndsAboveAKeyboardOverItsWords) {
  expectWordsPanelEndsAboveTheKeyboard(ui_, *search_, search_->historyPanel(), 42 + 49);
}

}  // namespace group_member_rows_test
