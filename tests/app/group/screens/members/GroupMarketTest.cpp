// The group market: its rows, the verification view, the categories, a category's
// groups with their joining, and the market search, against a loopback service.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/CircleTableCell.h"
#include "app/group/screens/members/JoinCircleCategoryViewController.h"
#include "app/group/screens/members/JoinCircleViewController.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/screens/members/SearchCircleView.h"
#include "app/group/data/records/GroupCategoryInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SearchPanelKeyboard.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Builds one group as the service would send it. status_join stays 0, so a row starts out
// unjoined, and mayJoin becomes the 1 or 0 of userAuth.join, which decides whether the row has a
// join button. check goes to isCheck: 0 joins directly, 1 asks for a message first.
Json marketGroup(const std::string& id, const std::string& name, bool mayJoin = true, int check = 0) {
  return {{"id", id},         {"name", name},    {"createRealName", "王老师"}, {"mem_count", 12},
          {"topic_Count", 3}, {"isCheck", check}, {"status_join", 0},
          {"userAuth", {{"join", mayJoin ? 1 : 0}}}};
}

// Ids count on from first, so groupPage(5, 1, 5, 100) holds m100 to m104; tests use this to tell
// appended rows from replaced ones. pageCount and allCount are passed through without regard to
// count, so a page of 19 can still claim 5 pages and 40 groups.
Json groupPage(int count, int pageCount, int allCount, int first = 0) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) list.push_back(marketGroup("m" + std::to_string(i), "小组" + std::to_string(i)));
  return {{"result", 1}, {"data", {{"pageCount", pageCount}, {"allCount", allCount}, {"list", list}}}};
}

// A delegate that keeps what the verification view hands back.
class CheckRecorder : public JoinGroupCheckViewDelegate {
 public:
  void cancelJoinGroupCheck(const std::string& message, const std::string& groupId) override {
    calls.push_back({"cancel", message, groupId});
  }
  void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) override {
    calls.push_back({"confirm", message, groupId});
  }
  // The callbacks fill this by position, so the order button, message, groupId has to match the
  // braces in both push_back calls.
  struct Call {
    std::string button, message, groupId;
  };
  std::vector<Call> calls;
};

// Counts the taps an embedded category screen passes on instead of opening its own search.
class SearchTapRecorder : public JoinCircleSearchDelegate {
 public:
  void JoinCircleSearchBarDidTap() override { ++taps; }
  int taps = 0;
};

// Each test gets a signed-in user, a local store, a loopback service and a navigation stack with a
// blank screen at the bottom. Tests either push a market screen onto that stack or add a single
// view to the blank screen.
class GroupMarketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This "u1" is the uid the category request is later expected to carry.
    StoreTestHome::signIn("u1", "100");
    academicSqlite store;
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // tables.
    ASSERT_TRUE(store.createAcademicSqlite());
    ASSERT_TRUE(store.createSearchRecordTable());
    RecordingScreenStub::clearRecords();
    // The blank bottom screen hosts the views tested on their own, and it is what remains after a
    // pushed screen is popped.
    root = std::make_shared<UIViewController>();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(root, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
  }
  // The shared state outlives the fixture, so the sign-in has to be cleared here or the next test
  // would start with it.
  void TearDown() override { AppState::shared().resetState(); }
  // Pushes without animation and then lets a little time pass so the screen can appear. A wait for
  // !isLoading() is also met by a screen that has not begun to load, so callers should not poll
  // straight after a bare push.
  void push(const std::shared_ptr<UIViewController>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  // Polls done on the main run loop, moving the UI clock by 0.02 before each check, so replies and
  // animations both progress while waiting. The result has to be checked by the caller, because
  // giving up after the limit of 30 does not stop the test by itself.
  bool waitFor(const std::function<bool()>& done) {
    return RunLoop::main().runUntil(
        [&] {
          ui.advance(0.02);
          return done();
        },
        30);
  }
  // Opens a category's group list and returns it once its first page has been handled. The answer
  // for kCircleList must be set up before the call, since the screen asks for it on its own.
  std::shared_ptr<JoinCircleViewController> openCategory(const std::string& id = "7") {
    auto list = std::make_shared<JoinCircleViewController>();
    // The id and title are set before the push, because the first request is sent without further
    // prompting once the screen shows.
    list->setCategoryId(id);
    list->setTitle("学习交流");
    push(list);
    // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which does not compile in a
    // function returning a pointer.
    EXPECT_TRUE(waitFor([&] { return !list->isLoading(); }));
    ui.advance(0.3);
    return list;
  }
  // Looks the cell up in section 0 and gives null when there is none or it has another type. The
  // pointer is not owned, so tests fetch it again after each change and do not hold on to it.
  CircleTableCell* rowAt(UITableView& table, int64_t row) {
    return dynamic_cast<CircleTableCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
  }

  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  // Reads service.baseUrl() while being constructed, so it must stay declared after service.
  // Destruction runs in reverse, which releases the navigation stack before the settings and the
  // service it relies on.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> navigation;
};

}  // namespace

TEST_F(GroupMarketTest, MarketRowsReadTheirCountsAndOfferJoiningByRight) {
  // An empty creator drops the name and its comma, leaving "12人 3话题". The join right alone decides
  // whether the button shows; having joined only disables it. So the fourth case (joined, right 0)
  // has no button, while the fifth (joined, right 1) has one that takes no taps.
  struct Case {
    const char* creator;
    int64_t join;
    bool joined;
    const char* info;
    bool button;
  } cases[] = {
      {"王老师", 1, false, "王老师，12人 3话题", true},
      {"", 1, false, "12人 3话题", true},
      {"", 0, false, "12人 3话题", false},
      {"", 0, true, "12人 3话题", false},
      {"王老师", 1, true, "王老师，12人 3话题", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.creator) + " join " + std::to_string(c.join) + (c.joined ? " joined" : ""));
    GroupInfo group;
    group.groupName = "青川读书会";
    group.createrName = c.creator;
    group.groupMemberCount = 12;
    group.groupTopicCount = 3;
    group.hasJoin = c.joined;
    // The row reads the right through userAuth, which is attached here by hand; groupAuth is used
    // on the next line without being set, so UserAuthority has to provide it itself.
    group.userAuth = std::make_shared<UserAuthority>();
    group.userAuth->groupAuth->join = c.join;
    CircleTableCell row(UITableViewCellStyleDefault, "circleCellIdentifier");
    row.setContent(group);
    EXPECT_EQ(row.infoLabel().text(), c.info);
    EXPECT_EQ(row.joinButton().isHidden(), !c.button);
    if (c.button) {
      EXPECT_EQ(row.joinButton().isEnabled(), !c.joined) << "a joined group's button takes no taps";
    }
  }
  // A category row: its name and the arrow, no counts and no button.
  GroupCategoryInfo category;
  category.categoryName = "学习交流";
  // The same cell class serves both kinds of row; which set-content method is called decides the
  // layout, and viewStyle() 1 marks the category form.
  CircleTableCell row(UITableViewCellStyleDefault, "categoryCellIdentifier");
  row.setContentWithGroupCategoryInfo(category);
  EXPECT_EQ(row.viewStyle(), 1);
  EXPECT_EQ(row.nameLabel().text(), "学习交流");
  EXPECT_TRUE(row.infoLabel().isHidden());
  EXPECT_TRUE(row.joinButton().isHidden());
  EXPECT_EQ(row.accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
}

TEST_F(GroupMarketTest, TheVerificationViewCutsAtTwentyFiveUnitsAndEmptiesAfterEachButton) {
  auto recorder = std::make_shared<CheckRecorder>();
  auto check = JoinGroupCheckView::create(root->view()->bounds());
  check->setDelegate(recorder);
  root->view()->addSubview(check);
  // The view hands this id back with the message, so it has to be set before each showing.
  check->setGroupID("g1");
  ui.advance(0.1);
  EXPECT_NE(ui.findView(JoinGroupCheckView::kTitle), nullptr);
  EXPECT_FALSE(check->placeholder().isHidden());

  // The limit counts UTF-16 units, not bytes or characters. The emoji takes two, so 24 + 2 = 26 is
  // over 25, and cutting at 25 would leave half a pair; the text falls back to 24. "请通过" is 9
  // bytes in UTF-8 but only 3 units and stays whole. It must remain the last case, because the
  // confirm below sends what the field then holds.
  struct Case {
    std::string pasted, kept;
  } cases[] = {
      {std::string(40, 'a'), std::string(25, 'a')},
      {std::string(25, 'b'), std::string(25, 'b')},
      // An emoji across the limit goes whole.
      {std::string(24, 'c') + "😀", std::string(24, 'c')},
      {"请通过", "请通过"},
  };
  for (const auto& c : cases) {
    check->messageField().setText(c.pasted);
    // The delegate method is called by hand after setText, so the cut is tested as the work of
    // textViewDidChange.
    check->textViewDidChange(check->messageField());
    EXPECT_EQ(check->messageField().text(), c.kept);
  }
  ui.tap(check->confirmButton());
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].button, "confirm");
  EXPECT_EQ(recorder->calls[0].message, "请通过");
  EXPECT_EQ(recorder->calls[0].groupId, "g1");
  EXPECT_EQ(check->messageField().text(), "");
  EXPECT_EQ(check->groupID(), "") << "the next showing needs its own group";
  EXPECT_FALSE(check->placeholder().isHidden());
  // Confirming has already emptied the message and the id, so cancelling right after hands back
  // two empty strings.
  ui.tap(check->cancelButton());
  ASSERT_EQ(recorder->calls.size(), 2u);
  EXPECT_EQ(recorder->calls[1].button, "cancel");
  EXPECT_EQ(recorder->calls[1].message, "");
  EXPECT_EQ(recorder->calls[1].groupId, "");
}

TEST_F(GroupMarketTest, TheVerificationBoxRisesAboveAKeyboardOnlyWhenItWouldBeCovered) {
  auto check = JoinGroupCheckView::create(CGRectMake(0, 0, 320, 568));
  root->view()->addSubview(check);
  ui.advance(0.1);
  // The box's resting place in the 568-point view. Its lower edge lies at 284 + kBoxHeight / 2,
  // which the keyboard's top edge is measured against.
  const CGFloat centred = (568 - JoinGroupCheckView::kBoxHeight) / 2;
  // Builds the notification's user info for a keyboard resting on the bottom edge: height 150 puts
  // its top at y 418, height 300 at y 268.
  const auto keyboard = [](CGFloat height) {
    return Json{{UIKeyboard::kFrameEndUserInfoKey, {{"x", 0}, {"y", 568 - height}, {"width", 320}, {"height", height}}},
                {UIKeyboard::kAnimationDurationUserInfoKey, 0.25}};
  };
  NSNotificationCenter::defaultCenter().postNotificationName(UIKeyboard::kWillShowNotification, nullptr, keyboard(150));
  // Longer than the 0.25 of the keyboard's animation, so the frame is read after the box has come
  // to rest.
  ui.advance(0.5);
  // With the keyboard's top at 418, a centred box stays clear only while kBoxHeight is at most
  // 268; a taller box would need a lower keyboard here.
  EXPECT_EQ(check->box().frame().origin.y, centred) << "a low keyboard leaves the box centred";
  NSNotificationCenter::defaultCenter().postNotificationName(UIKeyboard::kWillShowNotification, nullptr, keyboard(300));
  ui.advance(0.5);
  // The keyboard's top is at 568 - 300 = 268 and the box ends 2 points above it, so its own top is
  // 266 - kBoxHeight.
  EXPECT_EQ(check->box().frame().origin.y, 568 - JoinGroupCheckView::kBoxHeight - 300 - 2);
  // The hide notification carries the same frame as the show before it. The box must return to the
  // centre because of the notification's name, not because of the frame inside.
  NSNotificationCenter::defaultCenter().postNotificationName(UIKeyboard::kWillHideNotification, nullptr, keyboard(300));
  ui.advance(0.5);
  EXPECT_EQ(check->box().frame().origin.y, centred);
}

TEST_F(GroupMarketTest, CategoriesShowTheirTextWhenEmptyThePlaceholderWithoutReplyAndOpenTheirGroups) {
  // A successful reply with no categories is a valid answer: it gives a text in the hint box, not
  // the placeholder that offers to load again.
  service.onJson(GroupAPI::kCategoryList, {{"result", 1}, {"data", Json::array()}});
  auto empty = std::make_shared<JoinCircleCategoryViewController>();
  push(empty);
  ASSERT_TRUE(waitFor([&] { return !empty->isLoading(); }));
  EXPECT_EQ(empty->hintBox().message(), JoinCircleCategoryViewController::kEmptyText);
  EXPECT_TRUE(empty->reloadView().isHidden());
  EXPECT_FALSE(empty->spinner().isAnimating());
  navigation->popViewControllerAnimated(false);

  // No reply: only the placeholder; its tap loads again.
  service.onText(GroupAPI::kCategoryList, "busy", 503);
  auto market = std::make_shared<JoinCircleCategoryViewController>();
  push(market);
  ASSERT_TRUE(waitFor([&] { return !market->isLoading(); }));
  EXPECT_FALSE(market->reloadView().isHidden());
  EXPECT_FALSE(market->spinner().isAnimating());
  // The new answer has to be in place before the tap, since the tap sends the request.
  service.onJson(GroupAPI::kCategoryList,
                 {{"result", 1}, {"data", {{{"id", "7"}, {"name", "学习交流"}}, {{"id", "8"}, {"name", "兴趣爱好"}}}}});
  ui.tap(market->reloadView());
  // Waits for the categories themselves and not for !isLoading(), which was already true before
  // the tap.
  ASSERT_TRUE(waitFor([&] { return market->categories().size() == 2; }));
  EXPECT_TRUE(market->reloadView().isHidden());
  EXPECT_FALSE(market->tableView().pullDownRefreshEnabled()) << "loaded once per screen";
  EXPECT_EQ(service.requestsTo(GroupAPI::kCategoryList).back().queryValue("uid"), "u1");

  // Set before the row is selected, because the screen that opens asks for its groups by itself.
  service.onJson(GroupAPI::kCircleList, groupPage(3, 1, 3));
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-market-categories.png", "qm-group-shots")));
  market->didSelectRowAtIndexPath(market->tableView().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ui.advance(0.5);
  // The cast gives null if another kind of screen is on top, so the ASSERT after it also checks
  // which screen was opened.
  auto* list = dynamic_cast<JoinCircleViewController*>(navigation->topViewController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->title(), "学习交流");
  EXPECT_EQ(list->categoryId(), "7");
  ASSERT_TRUE(waitFor([&] { return list->groups().size() == 3; }));
  const auto asked = service.lastRequest(GroupAPI::kCircleList);
  EXPECT_EQ(asked.queryValue("categoryId"), "7");
  // The category list asks with order 4, while the market search asks the same address with order
  // 2.
  EXPECT_EQ(asked.queryValue("order"), "4");
}

TEST_F(GroupMarketTest, TheSearchFieldGoesToTheHomeWhenEmbeddedAndOpensTheSearchOnItsOwn) {
  service.onJson(GroupAPI::kCategoryList, {{"result", 1}, {"data", {{{"id", "7"}, {"name", "学习交流"}}}}});
  auto recorder = std::make_shared<SearchTapRecorder>();
  auto embedded = std::make_shared<JoinCircleCategoryViewController>();
  // Both settings are made before the push: one removes the screen's own title bar, the other
  // sends search taps to the recorder.
  embedded->setResetAllFrame(true);
  embedded->setSearchDelegate(recorder);
  push(embedded);
  ASSERT_TRUE(waitFor([&] { return !embedded->isLoading(); }));
  EXPECT_EQ(embedded->tableView().frame().origin.y, 0) << "no title bar of its own";
  ui.tap(embedded->searchButton());
  EXPECT_EQ(recorder->taps, 1);
  // With a delegate set, the tap only tells the delegate; the screen must not create a search view
  // of its own as well.
  EXPECT_EQ(embedded->searchView(), nullptr);

  auto own = std::make_shared<JoinCircleCategoryViewController>();
  push(own);
  ASSERT_TRUE(waitFor([&] { return !own->isLoading(); }));
  // On its own the screen has a title bar, so the table starts 64 points down and not at 0.
  EXPECT_EQ(own->tableView().frame().origin.y, 64);
  ui.tap(own->searchButton());
  ui.advance(0.5);
  ASSERT_NE(own->searchView(), nullptr);
  EXPECT_EQ(own->searchView()->superview(), own->view());
  EXPECT_EQ(own->searchView()->alpha(), 1);
  // Calls the search view's dismissal callback directly. The view is taken out of the hierarchy
  // only after its fade, hence the wait before the check; the screen still holds it, as
  // searchView() is used again below.
  own->didDismissSearchViewCompletion();
  ui.advance(0.5);
  EXPECT_EQ(own->searchView()->superview(), nullptr) << "faded out and taken off";
}

TEST_F(GroupMarketTest, APageOfFewerThanTwentyIsTheLastAndOfExactlyTwentyOnlyAtThePageCount) {
  // A page is the last when it has fewer than 20 groups or when its number reaches pageCount. 19
  // of 5 pages is therefore last in spite of the count, 20 of 1 is last by the count, and 20 of 2
  // is not. allCount is 40 each time, so it plays no part in the outcome.
  struct Case {
    int count, pageCount;
    bool last;
  } cases[] = {{19, 5, true}, {20, 1, true}, {20, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " of page count " + std::to_string(c.pageCount));
    service.onJson(GroupAPI::kCircleList, groupPage(c.count, c.pageCount, 40));
    auto list = openCategory();
    EXPECT_EQ(static_cast<int>(list->groups().size()), c.count);
    EXPECT_EQ(list->allLoaded(), c.last);
    // Pulling up stays possible exactly as long as another page may follow.
    EXPECT_EQ(list->tableView().pullUpRefreshEnabled(), !c.last);
    navigation->popViewControllerAnimated(false);
  }
  // An empty first page, here even without pageCount, is answered with the empty text.
  service.onJson(GroupAPI::kCircleList, {{"result", 1}, {"data", {{"list", Json::array()}}}});
  auto empty = openCategory();
  EXPECT_EQ(empty->hintBox().message(), JoinCircleViewController::kEmptyText);
  // A "list" that is not a list, and no reply: the placeholder, no spinner.
  for (const auto& answer : {Json{{"result", 1}, {"data", {{"list", "不是列表"}}}}, Json()}) {
    // Takes off the list left by the step before, so that one category list at a time is on the
    // stack.
    navigation->popViewControllerAnimated(false);
    // A null answer stands for no reply; a 503 is used for it.
    if (answer.is_null()) {
      service.onText(GroupAPI::kCircleList, "", 503);
    } else {
      service.onJson(GroupAPI::kCircleList, answer);
    }
    auto list = openCategory();
    EXPECT_TRUE(list->groups().empty());
    EXPECT_FALSE(list->reloadView().isHidden());
    EXPECT_FALSE(list->spinner().isAnimating());
  }
}

TEST_F(GroupMarketTest, PullsAskTheNextPageOrPageOneAndAPageWithoutGroupsOrNoReplyKeepsTheRows) {
  service.onJson(GroupAPI::kCircleList, groupPage(20, 3, 45));
  auto list = openCategory();
  ASSERT_EQ(list->groups().size(), 20u);
  UITableView& table = list->tableView().tableView();
  // An empty page that still claims 3 pages and 45 groups, so nothing in its counts says the list
  // is complete.
  const Json none = {{"result", 1}, {"data", {{"pageCount", 3}, {"allCount", 45}, {"list", Json::array()}}}};
  // The pulls run in order and each starts from the rows the one before left. 20 + 20 gives 40
  // rows after page 2. Neither the empty page nor the missing reply moves the counter, so page 3
  // is asked twice. The pull-down then goes back to page 1 and leaves only m100 to m104, which as
  // a page of 5 is also the last.
  struct Pull {
    const char* what;
    bool up;
    Json answer;  // null: no reply
    const char* page;
    size_t rows;
    const char* first;
    bool last;
  } pulls[] = {
      {"a pull-up adds page 2", true, groupPage(20, 3, 45, 20), "2", 40, "m0", false},
      {"a page without groups keeps the rows and the page to ask", true, none, "3", 40, "m0", false},
      {"no reply keeps them, without the placeholder", true, Json(), "3", 40, "m0", false},
      {"a pull-down replaces them with page 1", false, groupPage(5, 1, 5, 100), "1", 5, "m100", true},
  };
  for (const Pull& pull : pulls) {
    SCOPED_TRACE(pull.what);
    if (pull.answer.is_null()) {
      service.onText(GroupAPI::kCircleList, "", 503);
    } else {
      service.onJson(GroupAPI::kCircleList, pull.answer);
    }
    // Counted before the pull, so the check below shows that a pull sends exactly one request.
    const size_t asked = service.requestsTo(GroupAPI::kCircleList).size();
    if (pull.up) {
      list->DidPullUpTriggerRefreshInTableView(table);
    } else {
      list->DidPullDownTriggerRefreshInTableView(table);
    }
    ASSERT_TRUE(waitFor([&] { return !list->isLoading(); }));
    ASSERT_EQ(service.requestsTo(GroupAPI::kCircleList).size(), asked + 1);
    EXPECT_EQ(service.lastRequest(GroupAPI::kCircleList).queryValue("page"), pull.page);
    ASSERT_EQ(list->groups().size(), pull.rows);
    EXPECT_EQ(list->groups()[0]->groupId, pull.first);
    EXPECT_EQ(list->allLoaded(), pull.last);
    // Rows are on screen throughout, so even the pull without a reply must not cover them with the
    // placeholder.
    EXPECT_TRUE(list->reloadView().isHidden());
  }
}

TEST_F(GroupMarketTest, ARefusedCategoryListShowsThePlaceholderWithTheServicesText) {
  // result 0 is a refusal: unlike an empty list it shows the placeholder, and unlike a missing
  // reply it brings a text to show with it.
  service.onJson(GroupAPI::kCategoryList, {{"result", 0}, {"errorMsg", "分类暂不可用"}});
  auto market = std::make_shared<JoinCircleCategoryViewController>();
  push(market);
  ASSERT_TRUE(waitFor([&] { return !market->isLoading(); }));
  EXPECT_TRUE(market->categories().empty());
  EXPECT_FALSE(market->reloadView().isHidden());
  EXPECT_EQ(market->hintBox().message(), "分类暂不可用");
}

TEST_F(GroupMarketTest, ADirectJoinMarksTheRowAtOnceAndARefusalOrNoReplyTurnsItBack) {
  service.onJson(GroupAPI::kCircleList, groupPage(3, 1, 3));
  auto list = openCategory();
  UITableView& table = list->tableView().tableView();
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-market-category.png", "qm-group-shots")));
  std::vector<std::string> posted;
  // The handler casts note.object without a check, so whoever posts "AddGroupFinished" must pass a
  // GroupInfo. It writes to the local posted, which is why the observer is removed at the end of
  // the test.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "AddGroupFinished", nullptr, [&posted](const NSNotification& note) {
        posted.push_back(static_cast<const GroupInfo*>(note.object)->groupId);
      });

  // Accepted: marked before the reply, then announced.
  FakeService::Answer slow = FakeService::jsonAnswer({{"result", 1}, {"msg", "加入成功"}});
  // The delay leaves time to see the row marked while the request is still under way.
  slow.delaySeconds = 0.5;
  service.on(GroupAPI::kJoinCircle, slow);
  ui.tap(rowAt(table, 0)->joinButton());
  EXPECT_TRUE(list->groups()[0]->hasJoin);
  // Set to 1 together with hasJoin before the reply. Elsewhere in these tests checkState is 0 for
  // a request awaiting the managers and -2 for one that failed.
  EXPECT_EQ(list->groups()[0]->checkState, 1);
  EXPECT_FALSE(rowAt(table, 0)->joinButton().isEnabled());
  // Joining is tracked by group id, so the wait follows this one row.
  ASSERT_TRUE(waitFor([&] { return !list->joining().isJoining("m0"); }));
  EXPECT_TRUE(list->groups()[0]->hasJoin);
  EXPECT_EQ(posted, std::vector<std::string>{"m0"});
  EXPECT_EQ(list->hintBox().message(), "加入成功");

  // Three ways to fail: a refusal with a text, a reply that lacks result, and no reply. An empty
  // text means the hint is not checked for that case.
  struct Case {
    const char* name;
    std::function<void()> answer;
    std::string text;
  } cases[] = {
      {"refused", [&] { service.onJson(GroupAPI::kJoinCircle, {{"result", 0}, {"errorMsg", "该小组暂不接受新成员"}}); },
       "该小组暂不接受新成员"},
      {"no result", [&] { service.onJson(GroupAPI::kJoinCircle, {{"msg", "?"}}); }, ""},
      {"no reply", [&] { service.onText(GroupAPI::kJoinCircle, "", 503); }, JoinCircleViewController::kNoReplyText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.answer();
    // The button of a joined group takes no taps, so the row has to be unjoined before each case.
    list->groups()[1]->hasJoin = false;
    ui.tap(rowAt(table, 1)->joinButton());
    ASSERT_TRUE(waitFor([&] { return !list->joining().isJoining("m1"); }));
    EXPECT_FALSE(list->groups()[1]->hasJoin) << "the row is offered again";
    EXPECT_TRUE(rowAt(table, 1)->joinButton().isEnabled());
    EXPECT_FALSE(list->spinner().isAnimating());
    if (!c.text.empty()) {
      EXPECT_EQ(list->hintBox().message(), c.text);
    }
  }
  // Still only m0 from the accepted join: a join that is turned back is not announced to other
  // screens.
  EXPECT_EQ(posted.size(), 1u);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(GroupMarketTest, AGroupAskingAMessageOpensTheDialogAndTwoQuickConfirmsSendOneRequest) {
  Json page = groupPage(2, 1, 2);
  // Only m0 asks for a message; m1 keeps isCheck 0.
  page["data"]["list"][0]["isCheck"] = 1;
  service.onJson(GroupAPI::kCircleList, page);
  auto list = openCategory();
  UITableView& table = list->tableView().tableView();
  FakeService::Answer slow = FakeService::jsonAnswer({{"result", 1}, {"msg", "申请已提交，请等待管理员审核"}});
  // Keeps the first request running while the second confirm arrives.
  slow.delaySeconds = 0.5;
  service.on(GroupAPI::kJoinCircle, slow);

  ui.tap(rowAt(table, 0)->joinButton());
  ui.advance(0.5);
  ASSERT_NE(list->checkView(), nullptr);
  EXPECT_EQ(list->checkView()->superview(), list->view());
  EXPECT_EQ(list->checkView()->groupID(), "m0");
  EXPECT_FALSE(list->groups()[0]->hasJoin) << "nothing sent yet";
  EXPECT_EQ(service.requestCount(GroupAPI::kJoinCircle), 0u);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-market-check.png", "qm-group-shots")));

  // An empty message: no joinDesc; the second confirm while the first runs sends nothing.
  ui.tap(list->checkView()->confirmButton());
  // Confirming empties the dialog's group id, so it is put back to imitate a second confirm made
  // before the dialog has gone.
  list->checkView()->setGroupID("m0");
  // Calls the delegate method the dialog would call. The running request must make it drop this
  // message, so the single request counted below is the first one.
  list->confirmJoinGroupCheck("再来一次", "m0");
  ASSERT_TRUE(waitFor([&] { return !list->joining().joinRequestRunning(); }));
  ASSERT_EQ(service.requestCount(GroupAPI::kJoinCircle), 1u);
  const auto sent = service.lastRequest(GroupAPI::kJoinCircle);
  EXPECT_EQ(sent.queryValue("circleId"), "m0");
  // Looks through the whole target and not for a value, so a joinDesc sent empty would be noticed
  // too.
  EXPECT_EQ(sent.target.find("joinDesc"), std::string::npos);
  // Success here means the application was filed, so checkState is 0 and hasJoin stays false,
  // where a direct join gives 1 and true.
  EXPECT_EQ(list->groups()[0]->checkState, 0);
  EXPECT_FALSE(list->groups()[0]->hasJoin) << "the request waits for the managers";
  EXPECT_EQ(list->hintBox().message(), "申请已提交，请等待管理员审核");

  // A failed request: -2.
  service.onText(GroupAPI::kJoinCircle, "", 503);
  // Also shows that a finished request no longer blocks the next one for the same group.
  list->confirmJoinGroupCheck("请通过", "m0");
  ASSERT_TRUE(waitFor([&] { return !list->joining().joinRequestRunning(); }));
  EXPECT_EQ(list->groups()[0]->checkState, -2);
  EXPECT_EQ(service.lastRequest(GroupAPI::kJoinCircle).queryValue("joinDesc"), "请通过");
}

TEST_F(GroupMarketTest, JoinsDeparturesAndNewNamesElsewhereReachTheRows) {
  service.onJson(GroupAPI::kCircleList, groupPage(2, 1, 2));
  auto list = openCategory();
  // Stands for the record of another screen. Only its id ties it to the row; the list copies the
  // name and the joined state into its own record.
  GroupInfo changed;
  changed.groupId = "m1";
  changed.hasJoin = true;
  changed.groupName = "新名字";
  NSNotificationCenter::defaultCenter().postNotificationName("AddGroupFinished", &changed);
  // Checked without letting time pass, so the list has to update its groups within the post
  // itself.
  EXPECT_TRUE(list->groups()[1]->hasJoin);
  EXPECT_EQ(list->groups()[1]->groupName, "新名字");
  changed.hasJoin = false;
  changed.groupName = "";
  NSNotificationCenter::defaultCenter().postNotificationName("EscapeGroupFinished", &changed);
  EXPECT_FALSE(list->groups()[1]->hasJoin);
  EXPECT_EQ(list->groups()[1]->groupName, "新名字") << "an empty name keeps the old one";
}

TEST_F(GroupMarketTest, TheSearchKeepsTenKeywordsAndSaysWhenNothingIsFound) {
  auto search = SearchCircleView::create(root->view()->bounds());
  root->view()->addSubview(search);
  search->showSearchBar();
  ui.advance(0.5);
  EXPECT_NE(ui.findView(SearchCircleView::kNoHistoryText), nullptr);

  service.onJson(GroupAPI::kCircleList, {{"result", 1}, {"data", {{"pageCount", 1}, {"allCount", 0}, {"list", Json::array()}}}});
  // The spaces and the tab are there to be trimmed: both the kept keyword and the kw sent are the
  // bare "词11". Waiting for each search to end keeps the eleven in order.
  for (int i = 1; i <= 11; ++i) {
    search->searchWithKeyword("  词" + std::to_string(i) + "\t");
    ASSERT_TRUE(waitFor([&] { return !search->isSearching(); }));
  }
  // Newest first and capped at ten: after 词1 to 词11 the list runs from 词11 down to 词2.
  ASSERT_EQ(search->history().size(), 10u);
  EXPECT_EQ(search->history().front(), "词11");
  EXPECT_EQ(search->history().back(), "词2") << "the eleventh keyword drops the oldest";
  EXPECT_EQ(search->hintBox().message(), SearchCircleView::kNoResultText);
  const auto asked = service.lastRequest(GroupAPI::kCircleList);
  EXPECT_EQ(asked.queryValue("kw"), "词11");
  EXPECT_EQ(asked.queryValue("order"), "2");

  // An earlier keyword again moves to the front; spaces alone search but are not kept.
  search->searchWithKeyword("词5");
  ASSERT_TRUE(waitFor([&] { return !search->isSearching(); }));
  EXPECT_EQ(search->history().front(), "词5");
  EXPECT_EQ(search->history().size(), 10u);
  search->searchWithKeyword("   ");
  ASSERT_TRUE(waitFor([&] { return !search->isSearching(); }));
  EXPECT_EQ(search->history().size(), 10u);

  // Found groups, paged.
  service.onJson(GroupAPI::kCircleList, groupPage(20, 2, 25));
  // Page 1 of 2 with a full 20 groups leaves more to load, while totalResult takes the 25 from
  // allCount.
  search->searchWithKeyword("小组");
  ASSERT_TRUE(waitFor([&] { return !search->isSearching(); }));
  EXPECT_EQ(search->results().size(), 20u);
  EXPECT_FALSE(search->allLoaded());
  EXPECT_EQ(search->searchState().totalResult, 25);
  // Starts at 20, so the second page brings m20 to m24 and 20 + 5 makes 25. The new answer must be
  // set before the pull sends its request.
  service.onJson(GroupAPI::kCircleList, groupPage(5, 2, 25, 20));
  search->DidPullUpTriggerRefreshInTableView(search->resultsList().tableView());
  ASSERT_TRUE(waitFor([&] { return !search->isSearching(); }));
  EXPECT_EQ(search->results().size(), 25u);
  EXPECT_TRUE(search->allLoaded());
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleList).queryValue("page"), "2");

  // Showing the search bar again also clears the keyword left in the field.
  search->showSearchBar();
  ui.advance(4);
  EXPECT_EQ(search->searchField().text(), "");
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-market-search.png", "qm-group-shots")));
  ui.tap(search->trashButton());
  EXPECT_TRUE(search->history().empty());
  EXPECT_NE(ui.findView(SearchCircleView::kNoHistoryText), nullptr);
}

// The keywords' panel ends above a keyboard that would cover the keywords.
TEST_F(GroupMarketTest, TheSearchKeywordsPanelEndsAboveAKeyboardOverItsKeywords) {
  auto search = SearchCircleView::create(root->view()->bounds());
  root->view()->addSubview(search);
  search->showSearchBar();
  ui.advance(0.5);
  expectWordsPanelEndsAboveTheKeyboard(ui, *search, search->historyArea(), 42 + 49);
  search->removeFromSuperview();
}

TEST_F(GroupMarketTest, AGroupOfTheSearchAskingAMessageShowsOnlyTheDialog) {
  Json page = groupPage(2, 1, 2);
  // Only the second group asks for a message; the first is kept for the direct join at the end.
  page["data"]["list"][1]["isCheck"] = 1;
  service.onJson(GroupAPI::kCircleList, page);
  auto search = SearchCircleView::create(root->view()->bounds());
  root->view()->addSubview(search);
  search->searchWithKeyword("小组");
  ASSERT_TRUE(waitFor([&] { return !search->isSearching(); }));
  UITableView& table = search->resultsList().tableView();
  // Selecting the row itself leads to the dialog here, without a tap on its join button.
  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  ui.advance(0.5);
  ASSERT_NE(search->checkView(), nullptr);
  EXPECT_EQ(search->checkView()->superview(), search.get());
  // The list takes no touches while the dialog is up, so no other row can be chosen beneath it.
  // Cancelling must give them back, or the tap on the first row below would do nothing.
  EXPECT_FALSE(search->resultsList().isUserInteractionEnabled());
  ui.tap(search->checkView()->cancelButton());
  ui.advance(0.5);
  EXPECT_EQ(search->checkView()->superview(), nullptr);
  // No reply to a direct join: the search's own text, and the row turned back.
  service.onText(GroupAPI::kJoinCircle, "", 503);
  ui.tap(rowAt(table, 0)->joinButton());
  ASSERT_TRUE(waitFor([&] { return !search->results()[0]->hasJoin && !search->spinner().isAnimating(); }));
  EXPECT_EQ(search->hintBox().message(), SearchCircleView::kNoReplyText);
}

namespace {

// Keeps the message as an optional, so a cancel, which has none, can be told from a failure with a
// text.
class ResCheckRecorder : public JoinGroupResCheckViewDelegate {
 public:
  void groupCheckView(JoinGroupResCheckView&, bool succeeded, const std::optional<std::string>& message) override {
    outcomes.push_back({succeeded, message});
  }
  std::vector<std::pair<bool, std::optional<std::string>>> outcomes;
};

}  // namespace

TEST_F(GroupMarketTest, TheResourceGroupsDialogSendsOneRequestAndReportsItsOutcome) {
  auto recorder = std::make_shared<ResCheckRecorder>();
  auto dialog = JoinGroupResCheckView::create(root->view()->bounds());
  dialog->setDelegate(recorder);
  root->view()->addSubview(dialog);
  // Without a group nothing happens.
  ui.tap(dialog->confirmButton());
  EXPECT_FALSE(dialog->isRequesting());
  EXPECT_TRUE(recorder->outcomes.empty());

  // The dialog and the test share this record, so what the dialog writes to it can be read here
  // directly.
  auto group = std::make_shared<GroupInfo>();
  group->groupId = "1102";
  // Starts as true so that the false expected later can only come from the dialog's own change.
  group->hasJoin = true;
  dialog->setGroupInfo(group);
  FakeService::Answer slow = FakeService::jsonAnswer({{"result", 1}, {"msg", "申请已提交"}});
  slow.delaySeconds = 0.5;
  service.on(GroupAPI::kJoinCircle, slow);
  ui.tap(dialog->confirmButton());
  ui.tap(dialog->confirmButton());
  // Waits for the report and for the end of the request, so that the cases below do not meet a
  // request still running.
  ASSERT_TRUE(waitFor([&] { return !recorder->outcomes.empty() && !dialog->isRequesting(); }));
  EXPECT_EQ(service.requestCount(GroupAPI::kJoinCircle), 1u) << "two quick confirms, one request";
  EXPECT_EQ(service.lastRequest(GroupAPI::kJoinCircle).target.find("joinDesc"), std::string::npos);
  ASSERT_EQ(recorder->outcomes.size(), 1u);
  EXPECT_TRUE(recorder->outcomes[0].first);
  EXPECT_EQ(recorder->outcomes[0].second, "申请已提交");
  // As with the category list's dialog, success only files the request: not joined, checkState 0.
  EXPECT_FALSE(group->hasJoin);
  EXPECT_EQ(group->checkState, 0);

  // A refusal passes on the service's text. A body that is an array and not an object counts as no
  // reply, just as a 503 does.
  struct Case {
    std::function<void()> answer;
    std::string text;
  } cases[] = {
      {[&] { service.onJson(GroupAPI::kJoinCircle, {{"result", 0}, {"errorMsg", "该小组暂不接受新成员"}}); },
       "该小组暂不接受新成员"},
      {[&] { service.onJson(GroupAPI::kJoinCircle, Json::array({1})); }, JoinGroupResCheckView::kNoReplyText},
      {[&] { service.onText(GroupAPI::kJoinCircle, "", 503); }, JoinGroupResCheckView::kNoReplyText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    c.answer();
    // Emptied first, or the wait below would end at once on the outcome of the case before.
    recorder->outcomes.clear();
    // A value success would overwrite with 0, so finding it unchanged shows the record was left
    // alone.
    group->checkState = -2;
    // Starts the request with a given message, without going through the dialog's text field.
    dialog->checkGroupWithMsg("请通过");
    ASSERT_TRUE(waitFor([&] { return !recorder->outcomes.empty(); }));
    EXPECT_FALSE(recorder->outcomes[0].first);
    EXPECT_EQ(recorder->outcomes[0].second, c.text);
    EXPECT_EQ(group->checkState, -2) << "the record changes only on success";
  }
  // "取消": failure without a message, nothing sent.
  const size_t sent = service.requestCount(GroupAPI::kJoinCircle);
  recorder->outcomes.clear();
  ui.tap(dialog->cancelButton());
  // No wait comes before this: cancelling reports within the tap, as there is no reply to wait
  // for.
  ASSERT_EQ(recorder->outcomes.size(), 1u);
  EXPECT_FALSE(recorder->outcomes[0].first);
  EXPECT_FALSE(recorder->outcomes[0].second.has_value());
  EXPECT_EQ(service.requestCount(GroupAPI::kJoinCircle), sent);
}
