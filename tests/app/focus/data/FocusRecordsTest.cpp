/*
 * Checks how the focus records are built from the service's JSON, without a service or a run loop.
 * Raw items go through `FocusFeedItems` or `PersonalActivityInfo`, and the resulting fields are
 * compared one by one, including numbers sent as text, texts sent as numbers and parts of the
 * wrong kind. A poor activity item gives a record with default fields, while the newest feed
 * answers null for an item it cannot place. The shared note's quote text and the person
 * dictionaries are tested on records filled by hand.
 */
#include <gtest/gtest.h>

#include "app/focus/data/records/FocusFeedItems.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/PersonalActivityInfo.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/focus/data/records/ShareNoteInfo.h"

namespace focus_records_test {

TEST(FocusActivityRecords, ActionTextsOfBothFeeds) {
  struct Case {
    int64_t code;
    int64_t rootId;
    const char* group;     // the friends' feed
    const char* personal;  // the personal feed
  };
  // The two feeds agree up to 9. From 10 on the friends' feed has no text, while the personal one
  // knows 10 and 11, and 11 depends on the note's root: −1 reads 回复了, 0 and 5 read 评论了. Code 9
  // keeps 评论了 with root −1.
  const Case cases[] = {
      {0, 0, "", ""},
      {1, 0, "创建了小组", "创建了小组"},
      {2, 0, "加入了小组", "加入了小组"},
      {3, 0, "退出了小组", "退出了小组"},
      {4, 0, "解散了小组", "解散了小组"},
      {5, 0, "发布了话题", "发布了话题"},
      {6, 0, "删除了话题", "删除了话题"},
      {7, 0, "修改了话题", "修改了话题"},
      {8, 0, "回复了", "回复了"},
      {9, -1, "评论了", "评论了"},
      {10, 0, "", "发表了共享笔记"},
      {11, -1, "", "回复了"},
      {11, 0, "", "评论了"},
      {11, 5, "", "评论了"},
      {12, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GroupActivityInfo::getActionStr(c.code), c.group);
    const Json group{{"action", c.code}};
    EXPECT_EQ(FocusFeedItems::groupActivity(group)->actionStr, c.group) << "the friends' feed has no note side";
    const Json item{{"action", c.code}, {"note", {{"rootId", c.rootId}}}};
    auto personal = PersonalActivityInfo::parserPersonalActivityInfo(item);
    EXPECT_EQ(personal->actionStr, c.personal);
    EXPECT_EQ(personal->noteRootId, c.rootId);
  }
  EXPECT_EQ(PersonalActivityInfo::getOtherActionStr(11), "评论了") << "root 0";
  EXPECT_EQ(PersonalActivityInfo::parserPersonalActivityInfo(Json{{"action", 11}})->actionStr, "评论了")
      << "no note reads root 0";
}

TEST(FocusActivityRecords, PersonalItemsFillTheirPartsAndToleratePoorOnes) {
  // Several values come in another JSON type than their field: `action` and `readCount` as text,
  // `uid` and the group's `id` as numbers. These are converted, whereas `imgs`, a text in place of
  // a list, is ignored.
  const Json item = parseJsonLenient(R"({
      "action": "5", "uname": "林晓", "uid": 80002, "pic": "http://p/1.png", "reply": "好", "insertTime": "昨天",
      "type": 5,
      "circle": {"id": 1001, "name": "青川读书会"},
      "topic": {"id": "2001", "title": "书单", "isDelete": "1", "creater": {"uid": "80003", "uname": "周"}},
      "note": {"cid": "c1", "imgs": "not a list", "readCount": "7", "version": 3, "creater": {"uid": "80004"}},
      "invitation": {"content": "回帖", "replyTo": {"uid": "80005", "uname": "吴", "pic": "p", "content": "原帖"}}
  })")
                         .value();
  auto info = PersonalActivityInfo::parserPersonalActivityInfo(item);
  EXPECT_EQ(info->actionType, 5);
  EXPECT_EQ(info->actionStr, "发布了话题");
  EXPECT_EQ(info->actionUserId, "80002") << "a number reads as its text";
  EXPECT_EQ(info->sourceType, PersonalActivityInfo::kGroupSource);
  EXPECT_EQ(info->groupId, "1001");
  EXPECT_EQ(info->topicCreaterName, "周");
  EXPECT_TRUE(info->isDeleted);
  EXPECT_EQ(info->noteCId, "c1");
  EXPECT_TRUE(info->noteImgs.is_null()) << "imgs that are no list are ignored";
  EXPECT_EQ(info->noteReadCount, 7);
  EXPECT_EQ(info->noteVersion, 3);
  EXPECT_EQ(info->noteCreaterId, "80004");
  EXPECT_EQ(info->noteReplyToName, "吴");
  EXPECT_EQ(info->noteReplyToContent, "原帖");
  EXPECT_EQ(info->invitationContent, "回帖");
  // The uid inside `replyTo`, 80005, must not land here: that is the person answered, not the
  // author of the invitation.
  EXPECT_EQ(info->invitationCreaterId, "") << "a reply-to without an author leaves the author empty";

  for (const char* flag : {"true", "0", ""}) {
    const Json topic{{"topic", {{"isDelete", flag}}}};
    EXPECT_FALSE(PersonalActivityInfo::parserPersonalActivityInfo(topic)->isDeleted) << flag;
  }
  EXPECT_TRUE(PersonalActivityInfo::parserPersonalActivityInfo(Json{{"topic", {{"isDelete", 1}}}})->isDeleted);

  // Null, a list, a bare text and an object whose parts are of the wrong kind: each still yields a
  // record, with defaults, and not a null pointer.
  for (const Json& poor : {Json(), Json::array({1}), Json("text"), Json{{"circle", "x"}, {"topic", Json::array()}}}) {
    auto empty = PersonalActivityInfo::parserPersonalActivityInfo(poor);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->actionType, 0);
    EXPECT_EQ(empty->groupId, "");
    EXPECT_FALSE(empty->isDeleted);
  }
}

TEST(FocusSharedItemRecords, QuoteInfoDropsAnObjectForGoodAndKeepsListsAndOtherTexts) {
  struct Case {
    const char* stored;
    const char* read;
  };
  // A stored JSON object reads back as an empty text, even when it holds an attachment, while a
  // list comes back unchanged and a text that does not parse is kept as it is. Each is read twice,
  // as the result must not depend on earlier reads.
  const Case cases[] = {
      {"[]", "[]"},
      {R"([{"attachmentType":2,"att_note":{"cid":"n1"}}])", R"([{"attachmentType":2,"att_note":{"cid":"n1"}}])"},
      {"{}", ""},
      {R"({"attachmentType":2})", ""},
      {"not json", "not json"},
      {"", ""},
  };
  for (const Case& c : cases) {
    ShareNoteInfo note;
    note.setQuoteInfo(c.stored);
    EXPECT_EQ(note.quoteInfo(), c.read) << c.stored;
    EXPECT_EQ(note.quoteInfo(), c.read) << c.stored << ", read again";
  }
}

TEST(FocusSharedItemRecords, PersonDictionaryCarriesMinusOnes) {
  ShareNoteInfo note;
  // `sex`, `right` and `isFriend` come out as −1, not 0, on a fresh record, and `isFriend` stays
  // −1 once id and name are filled.
  const Json expected{{"uid", ""}, {"name", ""}, {"sex", -1}, {"right", -1}, {"isFriend", -1}};
  EXPECT_EQ(note.dictionary(), expected);
  FriendActivityViewModel item;
  item.createrId = "80002";
  item.name = "林晓";
  EXPECT_EQ(item.dictionary()["uid"], "80002");
  EXPECT_EQ(item.dictionary()["name"], "林晓");
  EXPECT_EQ(item.dictionary()["isFriend"], -1);
  ShareDataInfo data;
  EXPECT_EQ(data.dataSource, 0);
  EXPECT_EQ(data.dataType, "");
}

TEST(FocusSharedItemRecords, SharedNotesReadEveryFieldOrCountsOnly) {
  const Json item = parseJsonLenient(R"({
      "readPersonCount": 4, "content": "正文", "cover": "c.png", "createTimeStr": "01-02", "imgs": [{"imgUrl": "u"}],
      "isPraise": 1, "cid": "n1", "id": 77, "notebookCid": "b1", "notebookId": "9", "praise_count": "3",
      "reply_count": 2, "title": "题", "createrId": "80002", "createrName": "林晓", "createrPic": "p",
      "updateTimeStr": "01-03", "updateTime": 1767225600000, "notebookName": "读书", "schoolname": "青川大学",
      "attachment": [{"attachmentType": 2}]
  })")
                         .value();
  // The flag picks the depth of reading: false fills the fields checked below, true fills the id
  // and the counts and leaves title and quote empty, although the item holds both.
  auto full = FocusFeedItems::shareNote(item, false);
  EXPECT_EQ(full->readCount, 4);
  EXPECT_EQ(full->ID, "77");
  EXPECT_EQ(full->praiseCount, 3);
  EXPECT_TRUE(full->isPraise);
  EXPECT_EQ(full->imgs.size(), 1u);
  EXPECT_EQ(full->updateTime, 1767225600000);
  EXPECT_EQ(full->quoteInfo(), R"([{"attachmentType":2}])");
  auto counts = FocusFeedItems::shareNote(item, true);
  EXPECT_EQ(counts->cid, "n1");
  EXPECT_EQ(counts->replyCount, 2);
  EXPECT_EQ(counts->title, "") << "counts only";
  EXPECT_EQ(counts->quoteInfo(), "");

  // A null attachment must give an empty text, not the word null that writing it out as JSON would
  // give.
  Json nullAttachment = item;
  nullAttachment["attachment"] = nullptr;
  EXPECT_EQ(FocusFeedItems::shareNote(nullAttachment, false)->quoteInfo(), "");
}

TEST(FocusSharedItemRecords, NewestItemsByTypeWithTheirLastReply) {
  // `isRecom` sits beside `type`, outside the `topic` object; the other fields are read from
  // inside it. The avatar comes from `photo` for a topic but from `createrPic` for a note.
  const Json topic = parseJsonLenient(R"({"type": 1, "isRecom": 1, "topic": {
      "id": 2001, "createrId": "80002", "photo": "a.png", "createrName": "林晓", "createrFacility": "青川大学",
      "update_time": 1767225600000, "circleId": 1001, "circleName": "青川读书会", "title": "书单", "content": "正文",
      "content_imgs": [{"imgUrl": "u1"}], "attachment": "x", "readPersonCount": 3, "shareCount": 9,
      "isPraise": 0, "praise_count": 5, "reply_count": 1,
      "lastReply": {"replyId": 9, "name": "周", "content": "同意", "formattime": "刚刚", "time": 1767225600001,
                    "uid": "80003"}}})")
                         .value();
  auto model = FocusFeedItems::friendActivity(topic);
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->isTopic);
  EXPECT_TRUE(model->isRecommended);
  EXPECT_EQ(model->viewModelId, "2001");
  EXPECT_EQ(model->avatar, "a.png");
  EXPECT_EQ(model->upperId, "1001");
  // The times are doubles. A double holds whole numbers exactly up to 2^53, about 9 × 10^15, so
  // 1767225600000 and the reply's 1767225600001 stay distinct.
  EXPECT_DOUBLE_EQ(model->updateTime, 1767225600000.0);
  EXPECT_EQ(model->transmitInfo, "\"x\"") << "a text is kept as a JSON literal";
  EXPECT_EQ(model->transmitCount, 0) << "shareCount is not transmitCount";
  EXPECT_EQ(model->replyId, "9");
  EXPECT_EQ(model->replyPersonId, "80003");
  EXPECT_DOUBLE_EQ(model->replyTime, 1767225600001.0);

  const Json note{{"type", 2}, {"note", {{"cid", "n1"}, {"createrPic", "b.png"}, {"notebookName", "读书"}}}};
  auto noteModel = FocusFeedItems::friendActivity(note);
  ASSERT_TRUE(noteModel);
  EXPECT_FALSE(noteModel->isTopic);
  EXPECT_EQ(noteModel->viewModelId, "n1");
  EXPECT_EQ(noteModel->avatar, "b.png");
  EXPECT_EQ(noteModel->upper, "读书");
  EXPECT_EQ(noteModel->replyId, "") << "no last reply";

  // Four ways to be skipped: an unknown type, a topic without its part, a topic item that carries
  // a note instead, and a note whose part is a text. The type decides which part is read, not the
  // keys present.
  for (const Json& skipped : {Json{{"type", 3}, {"note", {{"cid", "n1"}}}}, Json{{"type", 1}},
                              Json{{"type", 1}, {"note", {{"cid", "n1"}}}}, Json{{"type", 2}, {"note", "n1"}}})
    EXPECT_FALSE(FocusFeedItems::friendActivity(skipped)) << skipped.dump();

  // The copy still has `isRecom` 1, so the false below shows that this path leaves the flag out,
  // not that the input lacked it. Where `friendActivity` gives null, `updatedItem` gives a blank
  // record with an empty id.
  Json refreshed = topic;
  auto updated = FocusFeedItems::updatedItem(refreshed);
  EXPECT_FALSE(updated->isRecommended) << "a refreshed item is never recommended";
  EXPECT_EQ(updated->viewModelId, "2001");
  EXPECT_EQ(FocusFeedItems::updatedItem(Json{{"type", 3}})->viewModelId, "");
  EXPECT_EQ(FocusFeedItems::updatedItem(Json("text"))->viewModelId, "");
}

TEST(FocusSharedItemRecords, SharedResourcesAndGroupActivity) {
  // The type arrives as the number 100000004 and is compared as text with `kBookType`; `source`
  // goes the other way, from "2" to 2.
  const Json shared{{"uname", "林晓"}, {"uid", 80002}, {"type", 100000004}, {"source", "2"}, {"title", "青川图志"}};
  auto data = FocusFeedItems::shareData(shared);
  EXPECT_EQ(data->dataType, ShareDataInfo::kBookType);
  EXPECT_EQ(data->dataSource, 2);
  EXPECT_EQ(data->userId, "80002");

  const Json activity = parseJsonLenient(R"({"action": 8, "uname": "林晓", "circle": {"id": 1, "name": "会"},
      "topic": {"id": 2, "title": "题", "creater": {"uid": "3", "uname": "周"}},
      "invitation": {"content": "帖", "creater": {"uid": "4", "uname": "吴"}}})")
                            .value();
  auto group = FocusFeedItems::groupActivity(activity);
  EXPECT_EQ(group->actionStr, "回复了");
  EXPECT_EQ(group->groupName, "会");
  // Topic and invitation each carry a `creater`: 周 has to end up with the topic and 吴 with the
  // invitation.
  EXPECT_EQ(group->topicCreaterId, "3");
  EXPECT_EQ(group->invitationCreaterName, "吴");
}

}  // namespace focus_records_test
