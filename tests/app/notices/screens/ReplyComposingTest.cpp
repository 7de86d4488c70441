// The reply composing of the note and notice pages, without a page: what a reply
// answers, where a finished reply goes, and the unsent reply only on a page that
// keeps one.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/screens/page/ReplyComposing.h"
#include "platform/ui/UIView.h"

namespace {

// One record for both of the host's submit calls, so a test can check their order as well. An
// absent kept list means none was handed over, which is not the same as an empty list.
struct Sent {
  std::string text, replyId;
  bool edit = false, fromComposer = false;
  std::optional<std::vector<std::string>> kept;
};

class ReplyComposingTest : public ::testing::Test {
 protected:
  // Builds a composing whose host writes into this fixture. The callbacks hold a bare pointer to
  // the fixture, so the composing must not be used after the test. Without drafts the three draft
  // functions stay unset, and that is how a page that keeps none is recognised.
  std::shared_ptr<ReplyComposing> make(bool keepsDrafts) {
    ReplyComposing::Host host;
    host.submit = [this](const std::string& text, const std::string& replyId,
                         const std::vector<std::vector<uint8_t>>&, bool fromComposer) {
      sent_.push_back({text, replyId, false, fromComposer, std::nullopt});
    };
    host.submitEdit = [this](const std::string& text, const std::string& replyId,
                             const std::vector<std::vector<uint8_t>>&,
                             const std::optional<std::vector<std::string>>& kept, bool fromComposer) {
      sent_.push_back({text, replyId, true, fromComposer, kept});
    };
    host.cancelled = [this] { ++cancels_; };
    if (keepsDrafts) {
      host.draftId = [] { return std::string("note-1"); };
      host.saveDraft = [this](const std::string& id, const ReplyComposing::Draft& draft) { drafts_[id] = draft; };
      // Asks for the id first because the map's operator[] would add an empty draft for an unknown
      // one.
      host.readDraft = [this](const std::string& id) { return drafts_.count(id) ? drafts_[id] : ReplyComposing::Draft{}; };
    }
    return ReplyComposing::create(std::move(host), *root_, "回复笔记");
  }

  static std::shared_ptr<ReplyInfo> reply(const std::string& id, const std::string& name, int64_t level) {
    auto made = std::make_shared<ReplyInfo>();
    made->replyID = id;
    made->createrName = name;
    made->replyLevel = level;
    made->replyContent = "原来的话";
    return made;
  }

  std::shared_ptr<UIView> root_ = std::make_shared<UIView>(CGRectMake(0, 0, 375, 667));
  std::vector<Sent> sent_;
  int cancels_ = 0;
  std::map<std::string, ReplyComposing::Draft> drafts_;
};

TEST_F(ReplyComposingTest, AnAnswerOrAnEditTargetsTheRowsReplyOneLevelDown) {
  auto composing = make(false);
  // The answer stands one level below the reply it answers, so level 1 becomes 2. The 4 is the
  // row, kept for later.
  composing->answerReply(reply("r1", "周以宁", 1), 4);
  EXPECT_EQ(composing->replyID, "r1");
  EXPECT_EQ(composing->replyLevel, 2);
  EXPECT_EQ(composing->subRelyCellIndex, 4);
  EXPECT_FALSE(composing->isEditReplyMode);
  EXPECT_EQ(composing->replyPlaceholder, "回复 周以宁");
  EXPECT_EQ(ReplyComposing::placeholderFor(*reply("r2", "", 0)), "") << "no name, no placeholder of its own";

  const auto own = reply("r3", "我", 0);
  // An edit moves the level in the same way, 0 to 1, and also hands over the reply object itself,
  // which the input needs for the old content.
  composing->editReply(own, 2);
  const ReplyInputTarget target = composing->replyInputTarget();
  EXPECT_EQ(target.replyId, "r3");
  EXPECT_EQ(target.replyLevel, 1);
  EXPECT_TRUE(target.editing);
  EXPECT_EQ(target.editedReply, own);

  // Closing the input ends the edit; a cancelled composer forgets the target and tells the page.
  composing->replyInputDidDismiss();
  EXPECT_FALSE(composing->replyInputTarget().editing);
  composing->didCancelReply();
  EXPECT_TRUE(composing->replyID.empty());
  EXPECT_EQ(composing->replyLevel, 0);
  EXPECT_EQ(cancels_, 1);
}

TEST_F(ReplyComposingTest, FinishedRepliesReachThePageTrimmedWithWhereTheyCameFrom) {
  auto composing = make(false);
  // The composer's calls carry no reply id and take it from this field, while the input's calls
  // further down bring their own.
  composing->replyID = "r1";
  // Spaces and the line break at both ends go; the text itself stays.
  EXPECT_TRUE(composing->didSubmitReply("  同感 \n", {}, std::nullopt, ReplyComposing::kNewReply));
  EXPECT_TRUE(composing->didSubmitReply(" 改过的 ", {}, std::nullopt, ReplyComposing::kEditReply));
  composing->replyInputDidSubmit("从输入框", "r2", {});
  // The input names the picture that stays, and the list must reach the page unchanged. The
  // composer's edit above gave none, and that absence is passed on too.
  composing->replyInputDidSubmitEdit("再改", "r3", {}, {"a.jpg"});
  ASSERT_EQ(sent_.size(), 4u);
  EXPECT_EQ(sent_[0].text, "同感");
  EXPECT_EQ(sent_[0].replyId, "r1");
  EXPECT_FALSE(sent_[0].edit);
  EXPECT_TRUE(sent_[0].fromComposer);
  EXPECT_EQ(sent_[1].text, "改过的");
  EXPECT_TRUE(sent_[1].edit);
  EXPECT_EQ(sent_[1].kept, std::nullopt) << "the composer sent no kept list";
  EXPECT_EQ(sent_[2].replyId, "r2");
  EXPECT_FALSE(sent_[2].fromComposer);
  EXPECT_TRUE(sent_[3].edit);
  EXPECT_EQ(sent_[3].kept, (std::vector<std::string>{"a.jpg"}));
}

TEST_F(ReplyComposingTest, OnlyAPageThatKeepsDraftsKeepsTheUnsentReply) {
  // Without a store the composer hears that nothing is kept and keeps nothing itself.
  auto plain = make(false);
  // False tells the composer that the page has no store, for saving as well as for reading back.
  EXPECT_FALSE(plain->didSaveReplyCache("还没写完", {}));
  EXPECT_FALSE(plain->replyCacheInReplyView([](const std::string&, const std::vector<std::string>&) {}));
  plain->replyID = "r1";
  plain->didSaveInfoCacheInNewTopicReplyView("");
  EXPECT_EQ(plain->replyID, "r1") << "nothing kept, nothing forgotten";
  EXPECT_TRUE(drafts_.empty());

  // With one, a page that opens again takes the kept target back.
  drafts_["note-1"] = {"还没写完", {"p.jpg"}, "r7", 2};
  auto kept = make(true);
  kept->setReplyCache();
  EXPECT_EQ(kept->replyID, "r7");
  EXPECT_EQ(kept->replyLevel, 2);
  // No reply bar was given to this composing, so the call must pass without creating a composer.
  kept->toggleTopicReplyView(ReplyComposing::kNewReply, "", "", Json::array(), false);
  EXPECT_EQ(kept->composer(), nullptr) << "no reply bar: no composer";
  // A picture name without text is still a draft worth taking.
  EXPECT_TRUE(kept->didSaveReplyCache("", {"q.jpg"})) << "the page's store took it";
}

}  // namespace
