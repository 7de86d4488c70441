/*
 * Checks what the note, notebook and praise records give back from memory alone, without a
 * database. One test feeds quote text in and reads it back twice, one follows which fields survive
 * copy() and which ShareNoteInfo fills in again, and one sends a notebook through its two JSON
 * forms and back. The tests build their own records and share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "app/account/data/records/User_Infor.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"

namespace note_records_test {

TEST(NoteRecords, QuoteInfoKeepsListsAndDropsAnObjectForGood) {
  struct Case {
    const char* stored;
    const char* read;
  };
  // A top-level JSON object reads back as empty text, while an array holding that same object
  // comes back unchanged. Text that does not parse is returned as it stands.
  const Case cases[] = {
      {R"({"attachmentType":2,"att_note":{"cid":"n1"}})", ""},
      {R"([{"attachmentType":2,"att_note":{"cid":"n1"}}])", R"([{"attachmentType":2,"att_note":{"cid":"n1"}}])"},
      {"not json", "not json"},
      {"", ""},
  };
  for (const Case& c : cases) {
    NoteInfo note;
    note.setQuoteInfo(c.stored);
    EXPECT_EQ(note.quoteInfoAsRead(), c.read) << c.stored;
    EXPECT_EQ(note.quoteInfo(), c.read) << c.stored;
    // Asked a second time because a getter that altered its text while reading would pass the
    // first check and fail here.
    EXPECT_EQ(note.quoteInfo(), c.read) << c.stored << " again";
    EXPECT_EQ(note.copy()->quoteInfo(), c.read) << c.stored << " in a copy";
  }
}

TEST(NoteRecords, CopiesKeepTheStoredFieldsOnly) {
  NoteInfo note;
  note.noteCid = "C1";
  note.fileCid = "F1";
  note.title = "题";
  note.content = "正文";
  note.state = NoteInfo::kChanged;
  note.version = "3";
  note.top = 1;
  note.open = true;
  note.shareUrl = "http://group.test/share/note/C1/note_detail";
  // From here on the fields get values unlike their defaults, so that a default found in the copy
  // proves the field was left behind.
  note.imageInfos.push_back(std::make_shared<NoteImageInfo>());
  note.praiseCount = 4;
  note.readCount = 9;
  note.relplyCount = 2;
  note.isPraise = true;
  note.createrName = "林晓";
  note.praiseUserArray.push_back(std::make_shared<User_Infor>());
  auto copy = note.copy();
  EXPECT_EQ(copy->noteCid, "C1");
  EXPECT_EQ(copy->fileCid, "F1");
  EXPECT_EQ(copy->version, "3");
  EXPECT_EQ(copy->top, 1);
  EXPECT_TRUE(copy->open);
  EXPECT_EQ(copy->shareUrl, note.shareUrl);
  EXPECT_TRUE(copy->imageInfos.empty());
  EXPECT_EQ(copy->praiseCount, 0);
  EXPECT_EQ(copy->readCount, 0);
  EXPECT_EQ(copy->relplyCount, 0);
  EXPECT_FALSE(copy->isPraise);
  EXPECT_EQ(copy->createrName, "");
  EXPECT_TRUE(copy->praiseUserArray.empty());

  ShareNoteInfo shared;
  shared.praiseCount = 5;
  shared.replyCount = 6;
  shared.readCount = 7;
  shared.isPraise = true;
  shared.title = "另一个标题";
  // The copy's counters were just shown to be 0, so the 5, 6 and 7 below can come from nowhere but
  // this call. The title in shared differs on purpose, to show whether it is taken over.
  copy->addPropertiesWithShareNoteInfo(shared);
  EXPECT_EQ(copy->praiseCount, 5);
  EXPECT_EQ(copy->relplyCount, 6);
  EXPECT_EQ(copy->readCount, 7);
  EXPECT_TRUE(copy->isPraise);
  EXPECT_EQ(copy->title, "题") << "the counters only";
}

TEST(NoteRecords, NotebooksAsForwardingDestinationsAndAttachments) {
  NoteFileInfo notebook;
  notebook.fileName = "读书笔记";
  notebook.fileCid = "6F1C2A52-8D4B-4E7A-9C11-5B2D7E6F0A93";
  notebook.open = NoteFileInfo::kFriendsAndUnit;
  // The whole text is compared, so the order of the keys, the unescaped Chinese characters and the
  // number 3 for kFriendsAndUnit all count.
  EXPECT_EQ(notebook.infoJsonStr(), R"({"fileName":"读书笔记","fileCid":"6F1C2A52-8D4B-4E7A-9C11-5B2D7E6F0A93","open":3})");
  auto back = NoteFileInfo::configWithInfoJsonStr(notebook.infoJsonStr());
  EXPECT_EQ(back->fileName, notebook.fileName);
  EXPECT_EQ(back->fileCid, notebook.fileCid);
  EXPECT_EQ(back->open, notebook.open);
  // infoId() follows the current fileCid, not the one that was parsed.
  back->fileCid = "X";
  EXPECT_EQ(back->infoId(), "X");
  // Types are converted both ways: the number 12 becomes the text "12", and below the text "2"
  // becomes the number 2.
  EXPECT_EQ(NoteFileInfo::configWithInfoJsonStr(R"({"fileCid": 12, "open": "2"})")->fileCid, "12");
  EXPECT_EQ(NoteFileInfo::configWithInfoJsonStr(R"({"fileCid": 12, "open": "2"})")->open, 2);
  EXPECT_EQ(NoteFileInfo::configWithInfoJsonStr("not json")->open, 0);

  NoteFileInfo unnamed;
  unnamed.open = NoteFileInfo::kChosenFriends;
  const Json attachment = NoteFileInfo::attachmentWithNoteFileInfo(unnamed);
  // An unset id and name go out as empty strings; their keys are not dropped.
  EXPECT_EQ(attachment, (Json{{"attachmentType", 10}, {"att_notebook", {{"cid", ""}, {"name", ""}, {"openedState", 2}}}}));
  // The reader takes the inner att_notebook object, without the wrapper that carries
  // attachmentType.
  auto fromCard = NoteFileInfo::noteFileInfoWithAttachment(NoteFileInfo::attachmentWithNoteFileInfo(notebook)["att_notebook"]);
  EXPECT_EQ(fromCard->fileCid, notebook.fileCid);
  EXPECT_EQ(fromCard->open, 3);

  notebook.sort = 2.5;
  notebook.gid = "g1";
  notebook.version = "4";
  auto copy = notebook.copy();
  // The JSON text holds just name, id and open, so sort, gid and version need checks of their own.
  EXPECT_EQ(copy->infoJsonStr(), notebook.infoJsonStr());
  EXPECT_EQ(copy->sort, 2.5);
  EXPECT_EQ(copy->gid, "g1");
  EXPECT_EQ(copy->version, "4");

  EXPECT_TRUE(NoteInfo().praiseUserArray.empty());
  NotePraiseListCellInfo praiser;
  // The unset numbers are -1, which keeps them apart from a real 0.
  EXPECT_EQ(praiser.dictionary(), (Json{{"uid", ""}, {"name", ""}, {"sex", -1}, {"right", -1}, {"isFriend", -1}}));
}

}  // namespace note_records_test
