/*
 * Checks how a city's units are read, listed, searched and chosen, against canned replies from a
 * fake service. The helper stacks three screens, login, areas and units, so that a choice can be
 * followed back down to the login screen. Another test presents the unit list alone to show what a
 * choice does without one. A reply has to be registered before the screen that asks for it opens,
 * and ui->advance has to run before the effect of a tap is read.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AreaListViewController.h"
#include "app/account/screens/FacilityListViewController.h"
#include "app/account/screens/UserLoginViewController.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "tests/app/account/screens/AccountScreenFixture.h"

namespace {

// The third id is a bare number where the others are text, which exercises the conversion. "Alpha"
// and "beta" both contain the letter a in different cases and the second name has none, so a
// search for "A" must give two of the three.
const std::string kUnits = R"({"result":true,"froms":[{"rzfid":"R1","id":"P1","name":"Alpha 学院"},
  {"rzfid":"R2","id":"P2","name":"第二中学"},{"rzfid":"R3","id":3,"name":"beta 图书馆"}]})";

class AreaAndUnitChoiceTest : public AccountScreenFixture {
 protected:
  // The login screen with the area list and the unit list of city 7 above it.
  std::shared_ptr<FacilityListViewController> openUnits(const std::string& body) {
    // Registered before any screen is pushed, so that the reply is ready whenever the unit list
    // asks.
    service.onText("/org/froms", body);
    login = std::make_shared<UserLoginViewController>();
    stack = present(login);
    stack->pushViewController(std::make_shared<AreaListViewController>(), false);
    auto units = std::make_shared<FacilityListViewController>();
    units->setToolbarTitle("杭州");
    units->setParentId(7);
    stack->pushViewController(units, false);
    ui->advance(0.3);
    // The wait ends once a unit is held or the limit of 10 is reached, and the screen is returned
    // in both cases. A list that stayed empty therefore shows up in the caller's own checks. The
    // advance that follows gives the table time to take the rows.
    await([&] { return !units->facilityList().empty(); }, 10);
    ui->advance(0.3);
    return units;
  }
  static std::vector<std::string> names(const std::vector<std::shared_ptr<facility_Infor>>& list) {
    std::vector<std::string> out;
    for (const auto& unit : list) out.push_back(unit->facilityName);
    return out;
  }

  std::shared_ptr<UserLoginViewController> login;
  std::shared_ptr<UINavigationController> stack;
};

TEST_F(AreaAndUnitChoiceTest, RepliesAreReadAsTheServiceSendsThem) {
  std::string padded;
  // Every byte gets a zero after it, also the bytes inside a multi-byte Chinese character. The
  // result is passed as a std::string, whose length keeps the zeros from ending the text early.
  for (const char c : kUnits) {
    padded.push_back(c);
    padded.push_back('\0');
  }
  const auto units = FacilityListViewController::parseUnits(padded, 7);
  ASSERT_EQ(units.size(), 3u) << "zero bytes between the characters are dropped";
  EXPECT_EQ(units[0]->facilityName, "Alpha 学院");
  EXPECT_EQ(units[2]->ppFidStr, "3") << "a number reads as its text";
  EXPECT_EQ(units[1]->parentId, 7);
  EXPECT_EQ(units[1]->dateType, 1);

  // A false result outweighs the list: the entry in froms must not come through.
  EXPECT_TRUE(FacilityListViewController::parseUnits(R"({"result":false,"froms":[{"id":"1"}]})", 7).empty());
  EXPECT_TRUE(AreaListViewController::parseRegions(R"({"result":true,"citys":[]})").empty());
  const auto cities = AreaListViewController::parseRegions(R"({"result":true,"citys":[{"id":"12","name":"杭州"}]})");
  ASSERT_EQ(cities.size(), 1u);
  // The city id arrives as the text "12" and has to come out as the number 12.
  EXPECT_EQ(cities[0].regionId, 12);
}

TEST_F(AreaAndUnitChoiceTest, AnEmptyCityListShowsTheNetworkToast) {
  service.onText("/org/allcity", R"({"result":true,"citys":[]})");
  auto areas = std::make_shared<AreaListViewController>();
  present(areas);
  // The toast is found by its text anywhere in the window; if it fails to come, the view tree is
  // printed with the failure.
  ASSERT_TRUE(await([&] { return ui->findView("亲，您的网络出错了哦") != nullptr; })) << ui->dumpTree();
  EXPECT_EQ(areas->listTable()->numberOfRowsInSection(0), 0);
}

TEST_F(AreaAndUnitChoiceTest, TheCurrentUnitIsMarkedAndAChoiceGoesBackToTheLoginScreen) {
  // The user's unit is set before the list opens. P2 is the second entry of the reply, so the tick
  // belongs in row 1 and row 0 must stay bare.
  signIn([](User_Infor& user) { user.ppFidStr = "P2"; });
  auto units = openUnits(kUnits);
  EXPECT_EQ(service.lastRequest("/org/froms").queryValue("cityid"), "7");
  ASSERT_EQ(units->listTable()->numberOfRowsInSection(0), 3);
  UITableViewCell* marked = units->listTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(marked, nullptr);
  EXPECT_NE(marked->accessoryView(), nullptr) << "the user's unit carries the tick";
  EXPECT_EQ(units->listTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))->accessoryView(), nullptr);

  UITableViewCell* first = units->listTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ui->tap(*first);
  // Leaves time for the way back to the login screen before the stack is counted.
  ui->advance(0.8);
  ASSERT_NE(login->facilityInfor(), nullptr);
  // Row 0 is the first entry of the reply: its id P1 becomes ppFidStr and its rzfid R1 becomes
  // rzFidStr.
  EXPECT_EQ(login->facilityInfor()->ppFidStr, "P1");
  EXPECT_EQ(login->facilityInfor()->rzFidStr, "R1");
  EXPECT_EQ(stack->viewControllers().size(), 1u) << "back on the login screen";
  EXPECT_EQ(login->unitLabel()->text(), "Alpha 学院");
}

TEST_F(AreaAndUnitChoiceTest, SearchIgnoresCaseAndBlankWordsAndTakesVoiceText) {
  auto units = openUnits(kUnits);
  EXPECT_TRUE(units->filterContentForSearchText("A"));
  EXPECT_EQ(names(units->filteredList()), (std::vector<std::string>{"Alpha 学院", "beta 图书馆"}));
  // False means that no new search was made, so the two hits for "A" must still be there
  // afterwards.
  EXPECT_FALSE(units->filterContentForSearchText("   ")) << "white space leaves the results";
  EXPECT_EQ(units->filteredList().size(), 2u);

  ASSERT_NE(units->voiceButton(), nullptr);
  ui->tap(*units->voiceButton());
  ui->advance(0.5);
  ASSERT_FALSE(ui->findViewsByTag(FacilityListViewController::kVoicePopViewTag).empty()) << "the voice pop-up opens";
  // The recognised text is handed in directly, so no speech is needed. This one call must close
  // the pop-up, fill the search bar, switch the search on and filter the list.
  units->recognizeResult("第二");
  ui->advance(0.5);
  EXPECT_TRUE(ui->findViewsByTag(FacilityListViewController::kVoicePopViewTag).empty());
  EXPECT_EQ(units->searchBar()->text(), "第二");
  EXPECT_TRUE(units->searchDisplay()->isActive());
  EXPECT_EQ(names(units->filteredList()), std::vector<std::string>{"第二中学"});
}

TEST_F(AreaAndUnitChoiceTest, WithoutALoginScreenBelowAChoiceOnlyMovesTheMark) {
  service.onText("/org/froms", kUnits);
  auto units = std::make_shared<FacilityListViewController>();
  units->setParentId(7);
  auto alone = present(units);
  await([&] { return !units->facilityList().empty(); }, 10);
  ui->advance(0.3);
  // Calls the table's selection method itself instead of tapping. Row 2 holds the unit with the
  // numeric id 3, hence the text "3" below, and the stack must keep its single screen.
  units->didSelectRowAtIndexPath(*units->listTable(), NSIndexPath::indexPathForRow(2, 0));
  ui->advance(0.5);
  EXPECT_EQ(units->selectedFacilityId(), "3");
  EXPECT_EQ(units->selectedIndexPathInListTable(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(alone->viewControllers().size(), 1u);
}

}  // namespace
