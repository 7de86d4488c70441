/*
 * Sends petal commands with JSON payloads to a hosted web page and checks which view appears, what
 * it was filled with and which tag it carries. The fixture's ui is searched by class name, and the
 * tag found on the view is compared with the one the host stored. A view must be gone before the
 * next command is tested, since the lookups take the first match or expect exactly one.
 */
#include "app/webapp/screens/WebAppPetalCommands.h"

#include <gtest/gtest.h>

#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"

namespace {

class WebAppPetalCommandsTest : public HostCommandFixture {
 protected:
  PetalResultView* popUp() {
    const auto found = ui->findViewsByClass("PetalResultView");
    return found.empty() ? nullptr : dynamic_cast<PetalResultView*>(found.front());
  }
  // Waits for the view to leave, not just for close(): popUp() returns the front match, so a
  // pop-up that is still fading would be taken for the next command's.
  void closePopUps() {
    if (PetalResultView* view = popUp()) view->close();
    // The close fades after a pause (0.3 + 0.25 s), then the pop-up leaves.
    RunLoop::main().runUntil([&] {
      settle(0.1);
      return popUp() == nullptr;
    }, 10);
  }
};

}  // namespace

TEST(WebAppPetalCommands, APopUpTagIsNeverBelowTheBase) {
  const struct {
    // The tag is 100000 plus the remainder by 999999, so 999998 gives 1099998 and 999999 wraps to
    // 100000. For -5 a plain C++ remainder would give 99995, below the base; 100005 shows that the
    // sign is dropped.
    long random, tag;
  } cases[] = {{0, 100000}, {999998, 1099998}, {999999, 100000}, {2147483647, 100000 + 2147483647L % 999999}, {-5, 100005}};
  for (const auto& c : cases) EXPECT_EQ(WebAppPetalCommands::petalTag(c.random), c.tag) << c.random;
}

TEST_F(WebAppPetalCommandsTest, APersonsOrAResourcesPetalsShowAndBadPayloadsShowNothing) {
  open();
  // Three shapes are refused: a payload that is an array, a petalInfo that is text, and a
  // petalInfo whose count is empty and which names no person or title.
  for (const Json& bad : {Json::array({1}), Json{{"type", 1}, {"petalInfo", "x"}},
                          Json{{"type", 1}, {"petalInfo", {{"count", Json::object()}}}}}) {
    command(WebAppCommandTable::kShowPetal, bad);
    settle(0.3);
    EXPECT_EQ(popUp(), nullptr) << bad.dump();
  }

  command(WebAppCommandTable::kShowPetal,
          Json{{"type", 1},
               {"petalInfo", {{"uid", "80002"}, {"count", {{"visitCount", 12}}}, {"userInfo", {{"name", "李雷"}, {"uid", 80002}}}}}});
  settle(0.5);
  PetalResultView* person = popUp();
  ASSERT_NE(person, nullptr);
  ASSERT_NE(person->petalInfo, nullptr);
  EXPECT_EQ(person->petalInfo->userName, "李雷");
  EXPECT_EQ(person->petalInfo->uid, "80002");
  EXPECT_GE(host->prViewTag, WebAppPetalCommands::kTagBase);
  EXPECT_EQ(person->tag(), host->prViewTag);
  closePopUps();

  command(WebAppCommandTable::kShowPetal,
          Json{{"type", 2}, {"petalInfo", {{"title", "本书的花瓣"}, {"count", {{"praiseCount", 3}, {"readCount", 40}}}}}});
  settle(0.5);
  PetalResultView* resource = popUp();
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->headerTitle, "本书的花瓣");
  EXPECT_EQ(resource->petalInfo->readCount, 40);
  EXPECT_EQ(resource->superview(), host->view());
  closePopUps();
}

TEST_F(WebAppPetalCommandsTest, TheCoursePanelIsTheTeachersWhenTheKeyIsPresentAndABonusAddsItsPoints) {
  open();
  // The key's presence decides, not its value: false still makes isTeacher true, and the later
  // command without the key gives false.
  command(WebAppCommandTable::kShowCoursePetal,
          Json{{"isTeamTeacher", false}, {"petalInfo", {{{"id", 1}, {"score", 4}}, {{"id", 2}, {"score", "7"}}}}});
  const auto found = ui->findViewsByClass("NewPetalResult");
  ASSERT_EQ(found.size(), 1u);
  auto* panel = dynamic_cast<NewPetalResult*>(found.front());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isTeacher);
  EXPECT_GE(host->psNewViewTag, WebAppPetalCommands::kTagBase);
  EXPECT_EQ(panel->tag(), host->psNewViewTag);
  ASSERT_EQ(panel->dataArray().size(), 2u);

  panel->reloadNewPetalViewData(Json{{"result", 1}, {"msg", "加分成功"}}, 1, 2);
  // The score came as the text "7" and is read as a number: 7 + 2 = 9. The refused bonus below
  // leaves the first score at 4.
  EXPECT_EQ(panel->dataArray()[1]->score, 9);
  panel->reloadNewPetalViewData(Json{{"result", 0}, {"msg", "加分失败"}}, 0, 2);
  EXPECT_EQ(panel->dataArray()[0]->score, 4);
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kRefreshEvent, 2));
  // Taken out by hand so that the next search by class finds one panel.
  panel->removeFromSuperview();

  command(WebAppCommandTable::kShowCoursePetal, Json{{"petalInfo", Json::array()}});
  const auto student = ui->findViewsByClass("NewPetalResult");
  ASSERT_EQ(student.size(), 1u);
  EXPECT_FALSE(dynamic_cast<NewPetalResult*>(student.front())->isTeacher);
  student.front()->removeFromSuperview();
}
