/*
 * Drives NoteSqlite, and the NoteContent functions that use it, against real SQLite files. A
 * select leaves its rows in noteArray(), noteFileArray() or replyArray(), and the tests read them
 * before the next select of that kind replaces them; raw SQL checks what the selects do not show,
 * such as deleted or doubled rows. Notes and replies belong to the signed-in user, so a signIn in
 * the middle of a test changes what later calls find, while pictures are common to all users.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/foundation/ServiceHosts.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteContent.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace note_sqlite_test {

// An empty fileCid puts the note outside any notebook. State and version keep the record's
// defaults.
std::shared_ptr<NoteInfo> storedNote(const std::string& cid, const std::string& title, const std::string& content = "",
                                     const std::string& fileCid = "") {
  auto note = std::make_shared<NoteInfo>();
  note->noteCid = cid;
  note->title = title;
  note->content = content;
  note->fileCid = fileCid;
  note->updateTime = 1767225600000;
  note->createTime = 1767225600000;
  return note;
}

// Asks the database nothing: it lists what the last successful select left in the store.
std::vector<std::string> titlesOf(const NoteSqlite& store) {
  std::vector<std::string> titles;
  for (const auto& note : store.noteArray()) titles.push_back(note->title);
  return titles;
}

// Gives each test a signed-in user and a store whose tables already exist.
class NoteSqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
  }
  // Returns the first value of the answer. No row and an empty value both come out as "", so the
  // checks count rows where that difference matters.
  std::string raw(const std::string& sql) {
    auto values = StoreTestHome::queryRaw(NoteSqlite::kFileName, sql);
    return values.empty() ? "" : values.front();
  }

  // Outlives the store, because members are destroyed in reverse order of declaration.
  StoreTestHome home;
  NoteSqlite store;
};

TEST_F(NoteSqliteTest, AFreshFileGetsFourTablesWithTheLaterColumns) {
  EXPECT_EQ(raw("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('noteInfoTable', "
                "'noteFileInfoTable', 'noteImageInfoTable', 'replyCacheTable')"),
            "4");
  const auto notes = StoreTestHome::columnsOf(NoteSqlite::kFileName, "noteInfoTable");
  EXPECT_EQ(notes.back(), "quoteInfo VARCHAR");
  const auto notebooks = StoreTestHome::columnsOf(NoteSqlite::kFileName, "noteFileInfoTable");
  // The last two entries are compared as a pair, which fixes the order of the added columns as
  // well as their presence.
  EXPECT_EQ(std::vector<std::string>(notebooks.end() - 2, notebooks.end()),
            (std::vector<std::string>{"sort VARCHAR", "gid VARCHAR"}));
  const auto replies = StoreTestHome::columnsOf(NoteSqlite::kFileName, "replyCacheTable");
  EXPECT_EQ(std::vector<std::string>(replies.end() - 2, replies.end()),
            (std::vector<std::string>{"replyId VARCHAR", "replyLevel VARCHAR"}));
  EXPECT_TRUE(store.createNoteTables()) << "a second run changes nothing";
  // Compared with the list taken before the second run, so a column added or moved by it would
  // show.
  EXPECT_EQ(StoreTestHome::columnsOf(NoteSqlite::kFileName, "noteInfoTable"), notes);
}

TEST_F(NoteSqliteTest, AFileOfTheOlderReleaseGainsOnlyTheMissingColumnsAndKeepsEveryRow) {
  // A file name of its own is needed, since SetUp has already given the usual file its full set of
  // tables.
  NoteSqlite older("NoteOlder.sqlite3");
  ASSERT_TRUE(older.createNoteSqlite());
  // The old tables must be in place before createNoteTables runs, or it would simply create new
  // ones. noteImageInfoTable is not among them, so the same call also has to add a whole table.
  ASSERT_TRUE(StoreTestHome::execRaw(
      "NoteOlder.sqlite3",
      "CREATE TABLE noteInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, noteId VARCHAR NOT NULL, fileId VARCHAR NOT "
      "NULL, noteCid VARCHAR NOT NULL, fileCid VARCHAR NOT NULL, version VARCHAR NOT NULL, state INTEGER DEFAULT 0, "
      "files_url VARCHAR NOT NULL, title VARCHAR NOT NULL, content VARCHAR NOT NULL, updateTime VARCHAR NOT NULL, "
      "createTime VARCHAR NOT NULL, userID VARCHAR NOT NULL, open INTEGER DEFAULT 0, top INTEGER DEFAULT 0);"
      "CREATE TABLE noteFileInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, fileId VARCHAR NOT NULL, fileCid VARCHAR "
      "NOT NULL, version VARCHAR NOT NULL, state INTEGER DEFAULT 0, fileName VARCHAR NOT NULL, introduce VARCHAR NOT "
      "NULL, userID VARCHAR NOT NULL, open INTEGER DEFAULT 0, top INTEGER DEFAULT 0, time VARCHAR NOT NULL);"
      "CREATE TABLE replyCacheTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, cacheID VARCHAR NOT NULL, replyType "
      "INTEGER DEFAULT 0, text VARCHAR, imageStr VARCHAR, userID VARCHAR NOT NULL);"
      "INSERT INTO noteInfoTable (noteId, fileId, noteCid, fileCid, version, files_url, title, content, updateTime, "
      "createTime, userID) VALUES ('7', '', 'OLD-1', '', '2', '', '旧笔记', '正文', '1600000000000', '1600000000000', "
      "'80001');"
      "INSERT INTO noteFileInfoTable (fileId, fileCid, version, fileName, introduce, userID, time) VALUES ('3', "
      "'BOOK-1', '1', '旧笔记本', '', '80001', '1600000000000');"
      "INSERT INTO replyCacheTable (cacheID, text, imageStr, userID) VALUES ('OLD-1', '未发出', '', '80001');"));
  ASSERT_TRUE(older.createNoteTables());
  EXPECT_EQ(StoreTestHome::columnsOf("NoteOlder.sqlite3", "noteInfoTable").back(), "quoteInfo VARCHAR");
  // SQLite keeps no SQL text for the indexes it makes itself, so the NULL test leaves just those
  // created by a statement. The inner ORDER BY gives the joined text a fixed order.
  EXPECT_EQ(StoreTestHome::queryRaw("NoteOlder.sqlite3",
                                    "SELECT group_concat(tbl_name || ':' || name, ' ') FROM (SELECT tbl_name, name "
                                    "FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name)"),
            std::vector<std::string>{"noteImageInfoTable:noteImageInfoTable_imageId "
                                     "noteInfoTable:noteInfoTable_userID_fileCid_updateTime "
                                     "noteInfoTable:noteInfoTable_userID_noteCid"})
      << "the look-ups by picture id and by client id, and a notebook's list, are indexed";
  // The old notebook table has 11 columns and gains sort and gid, which makes 13. The reply table
  // goes from 6 to 8 with replyId and replyLevel.
  EXPECT_EQ(StoreTestHome::columnsOf("NoteOlder.sqlite3", "noteFileInfoTable").size(), 13u);
  EXPECT_EQ(StoreTestHome::columnsOf("NoteOlder.sqlite3", "replyCacheTable").size(), 8u);
  ASSERT_TRUE(older.selectNoteInfoList());
  ASSERT_EQ(titlesOf(older), std::vector<std::string>{"旧笔记"});
  EXPECT_EQ(older.noteArray()[0]->version, "2");
  ASSERT_TRUE(older.selectNoteFileInfoList());
  EXPECT_EQ(older.noteFileArray()[0]->fileName, "旧笔记本");
  EXPECT_EQ(older.noteFileArray()[0]->sort, 0) << "no place yet";
  // The old row was inserted without a replyType and took the column's default 0, which is why
  // kind 0 finds it. Its level, from a column added later, reads as 0.
  EXPECT_TRUE(older.selectReplyCacheWithID("OLD-1", 0));
  EXPECT_EQ(older.replyArray()[0][NoteSqlite::kReplyCacheReplyLevel], 0);
}

TEST_F(NoteSqliteTest, NotesByClientIdNotebookAndState) {
  ASSERT_TRUE(store.insertNoteInfo(*storedNote("N-1", "根目录的笔记")));
  ASSERT_TRUE(store.insertNoteInfo(*storedNote("N-2", "书里的笔记", "", "BOOK-1")));
  auto again = storedNote("N-1", "同一个笔记的另一份");
  EXPECT_TRUE(store.insertNoteInfo(*again)) << "a live row of that client id: nothing written, true";
  // The insert answers true whether or not it wrote, so only the count shows that no second row
  // was made.
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteInfoTable WHERE noteCid = 'N-1'"), "1");

  // An empty string asks for the notes outside any notebook, so N-2, which lies in BOOK-1, does
  // not appear.
  ASSERT_TRUE(store.selectNoteInfoList(std::string()));
  ASSERT_EQ(titlesOf(store), std::vector<std::string>{"根目录的笔记"});
  EXPECT_EQ(store.noteArray()[0]->fileCid, "");
  EXPECT_EQ(store.noteArray()[0]->version, "0") << "stored as 0 before the service saw it";
  // Nothing set this address: it is put together from the host and the client id when the row is
  // read.
  EXPECT_EQ(store.noteArray()[0]->shareUrl, ServiceHosts::groupHost() + "/share/note/N-1/note_detail");
  EXPECT_EQ(store.selectNoteInfoCount("BOOK-1"), 1);

  // A note whose only row is deleted gets a second row; the clean-up keeps the older.
  auto deleted = storedNote("N-2", "删除中");
  // The notebook is set again so that the count of 0 below comes from the deleted state and not
  // from the note having left BOOK-1.
  deleted->fileCid = "BOOK-1";
  deleted->state = NoteInfo::kDeleted;
  ASSERT_TRUE(store.updateNoteInfo(*deleted));
  EXPECT_EQ(store.selectNoteInfoCount("BOOK-1"), 0);
  EXPECT_FALSE(store.selectnoteInfo("N-2"));
  // The check for an existing row looks at live ones only, so the deleted N-2 does not stop this
  // insert.
  ASSERT_TRUE(store.insertNoteInfo(*storedNote("N-2", "重新写的", "", "BOOK-1")));
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteInfoTable WHERE noteCid = 'N-2'"), "2");

  // User B's duplicate survives user A's clean-up.
  StoreTestHome::signIn("80003", "20001");
  ASSERT_TRUE(store.insertNoteInfo(*storedNote("N-9", "B 的第一份")));
  // Copied with raw SQL because insertNoteInfo would not write a second live row for N-9. The NULL
  // in the place of ID makes SQLite assign a new key.
  ASSERT_TRUE(StoreTestHome::execRaw(NoteSqlite::kFileName,
                                     "INSERT INTO noteInfoTable SELECT NULL, noteId, fileId, noteCid, fileCid, version, "
                                     "state, files_url, 'B 的第二份', content, updateTime, createTime, userID, open, top, "
                                     "quoteInfo FROM noteInfoTable WHERE noteCid = 'N-9'"));
  // The clean-up works for whoever is signed in, so user A has to be back before it runs.
  StoreTestHome::signIn("80001", "20001");
  ASSERT_TRUE(store.deleteRepeatData());
  EXPECT_EQ(raw("SELECT title FROM noteInfoTable WHERE noteCid = 'N-2'"), "删除中");
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteInfoTable WHERE noteCid = 'N-2'"), "1");
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteInfoTable WHERE noteCid = 'N-9'"), "2") << "another user's rows";

  // Without a client id: stored under a fresh one, found by nothing.
  ASSERT_TRUE(store.insertNoteInfo(*storedNote("", "无名")));
  // The new id is not known here, so the row is found by its title and the id is checked by its
  // length.
  EXPECT_EQ(raw("SELECT length(noteCid) FROM noteInfoTable WHERE title = '无名'"), "36");
  EXPECT_FALSE(store.selectnoteInfo(""));
}

TEST_F(NoteSqliteTest, SearchWordsMatchLiterally) {
  // S-2 and S-4 are decoys. If % and _ worked as LIKE wildcards, "50%" would also find "500 完成"
  // and "a_b" would also find "axb 的笔记".
  for (const auto& [cid, title] : std::vector<std::pair<std::string, std::string>>{
           {"S-1", "50% 完成"}, {"S-2", "500 完成"}, {"S-3", "a_b 的笔记"}, {"S-4", "axb 的笔记"},
           {"S-5", "Tom's notes"}, {"S-6", "back\\slash"}})
    ASSERT_TRUE(store.insertNoteInfo(*storedNote(cid, title)));
  struct Case {
    const char* word;
    std::vector<std::string> titles;
  };
  // The apostrophe would end an SQL string if it were pasted in unescaped, and the backslash must
  // not act as an escape sign. "TOM" shows that the case of Latin letters is ignored.
  const Case cases[] = {{"50%", {"50% 完成"}},
                        {"a_b", {"a_b 的笔记"}},
                        {"Tom's", {"Tom's notes"}},
                        {"k\\s", {"back\\slash"}},
                        {"TOM", {"Tom's notes"}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(store.selectNoteInfos(c.word)) << c.word;
    EXPECT_EQ(titlesOf(store), c.titles) << c.word;
  }
  NoteFileInfo notebook;
  notebook.fileCid = "B-1";
  notebook.fileName = "100%读书";
  ASSERT_TRUE(store.insertNoteFileInfo(notebook));
  // "0%" is found in the middle of "100%读书". The "_" below would match any name of at least one
  // character if it were a wildcard, so an empty list proves it is taken literally.
  ASSERT_TRUE(store.selectFileInfos("0%"));
  EXPECT_EQ(store.noteFileArray().size(), 1u);
  ASSERT_TRUE(store.selectFileInfos("_"));
  EXPECT_TRUE(store.noteFileArray().empty());
}

TEST_F(NoteSqliteTest, NotebooksAndPictures) {
  NoteFileInfo notebook;
  notebook.fileCid = "B-1";
  notebook.fileName = "读书笔记";
  notebook.sort = 1.0 / 3;
  notebook.gid = "g7";
  ASSERT_TRUE(store.insertNoteFileInfo(notebook));
  // The sort value is stored with enough digits to read back as the same double. Six decimals, as
  // used for the picture width below, would lose part of it.
  EXPECT_EQ(raw("SELECT sort FROM noteFileInfoTable"), "0.3333333333333333");
  notebook.fileName = "改名";
  ASSERT_TRUE(store.insertNoteFileInfo(notebook)) << "a live match is replaced";
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteFileInfoTable"), "1");
  // Only gid is set, so the match has to come from the group. The empty record below has nothing
  // to search by and answers false.
  NoteFileInfo byGroup;
  byGroup.gid = "g7";
  ASSERT_TRUE(store.selectNoteFileInfo(byGroup));
  EXPECT_EQ(store.noteFileArray()[0]->fileName, "改名");
  EXPECT_FALSE(store.selectNoteFileInfo(NoteFileInfo()));
  // This notebook has no client id, so saving it does not remove B-1, although both are called
  // "改名".
  NoteFileInfo sameName;
  sameName.fileName = "改名";
  ASSERT_TRUE(store.insertNoteFileInfo(sameName));
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteFileInfoTable"), "2") << "the removal goes by client id";

  NoteImageInfo picture;
  picture.imageId = "IMG-1";
  // The insert returns the stored record, or null when the store cannot be used.
  auto stored = store.insertNoteImageInfo(picture);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->urlStr, "");
  EXPECT_EQ(raw("SELECT width FROM noteImageInfoTable"), "0.000000");
  picture.urlStr = "http://img.test/origin/1.png";
  ASSERT_TRUE(store.updateNoteImageInfo(picture));
  // An existing imageId makes this a look-up, so new values for a known picture have to go through
  // updateNoteImageInfo.
  EXPECT_EQ(store.insertNoteImageInfo(picture)->urlStr, "http://img.test/origin/1.png") << "found, not added";
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteImageInfoTable"), "1");
  StoreTestHome::signIn("80003", "20001");
  EXPECT_TRUE(store.selectNoteImageInfo(picture)) << "pictures are every user's";

  // Still signed in as 80003, yet IMG-1 is found with the address user 80001 stored. The result
  // has one entry for each id passed, repeats included.
  const auto pictures = store.insertNoteImageInfos({"IMG-2", "IMG-1", "IMG-2"});
  ASSERT_EQ(pictures.size(), 3u);
  ASSERT_TRUE(pictures[0] && pictures[1] && pictures[2]);
  EXPECT_EQ(pictures[0]->imageId, "IMG-2");
  EXPECT_EQ(pictures[1]->urlStr, "http://img.test/origin/1.png") << "in the ids' order";
  EXPECT_EQ(pictures[2]->imageId, "IMG-2");
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteImageInfoTable WHERE imageId = 'IMG-2'"), "1")
      << "a repeated id finds the row its first look-up added";
}

// The sync writes what it takes from the service in runs (one transaction): a
// notebook or reply saved again inside the run replaces the row the run wrote.
TEST_F(NoteSqliteTest, InsideARunASecondSaveReplacesTheRowsTheRunWrote) {
  {
    // Lives in a block of its own so that the run has ended before the raw queries below read the
    // file.
    const SqliteTableBatch run(store);
    // Without this check the saves could succeed one by one and the test would say nothing about a
    // run.
    ASSERT_TRUE(run.together());
    NoteFileInfo notebook;
    notebook.fileCid = "B-1";
    notebook.fileName = "读书笔记";
    ASSERT_TRUE(store.insertNoteFileInfo(notebook));
    notebook.fileName = "改名";
    ASSERT_TRUE(store.insertNoteFileInfo(notebook));
    ASSERT_TRUE(store.insertReplyCacheWithID("N-1", 0, "写了一半", {}, "", 0));
    ASSERT_TRUE(store.insertReplyCacheWithID("N-1", 0, "写完了", {}, "", 0));
  }
  // group_concat joins the names of all rows, so a single name shows both that the later save won
  // and that the earlier row is gone.
  EXPECT_EQ(raw("SELECT group_concat(fileName) FROM noteFileInfoTable"), "改名");
  EXPECT_EQ(raw("SELECT group_concat(text) FROM replyCacheTable"), "写完了");
}

// The notes list looks up every picture of the list at once: in the ids' order,
// each id's first row, a repeated id in a record of its own, and the ids not
// stored added, over more ids than one statement takes.
TEST_F(NoteSqliteTest, ALongListOfPicturesFindsEachIdsFirstRow) {
  constexpr int kIds = 700;
  // Only the even ids are stored, 350 of them; the look-up has to add the odd ones.
  for (int i = 0; i < kIds; i += 2) {
    NoteImageInfo picture;
    picture.imageId = "P-" + std::to_string(i);
    picture.urlStr = "http://img.test/" + std::to_string(i) + ".png";
    ASSERT_TRUE(store.insertNoteImageInfo(picture));
  }
  // Gives P-0 a second row, through plain SQL because insertNoteImageInfo would find the first and
  // add nothing. The look-up must still answer with 0.png.
  ASSERT_TRUE(store.exec_sql("INSERT INTO noteImageInfoTable (imageId, urlStr, asserturlStr, width, height) "
                             "VALUES ('P-0', 'http://img.test/later.png', '', '0', '0')"));
  std::vector<std::string> ids;
  // Counts down, so that the ids' order differs from the order of the rows; P-i then stands at
  // index 699 - i.
  for (int i = kIds - 1; i >= 0; --i) ids.push_back("P-" + std::to_string(i));
  // The repeated P-4 lands at index 700 and the empty id at 701.
  ids.push_back("P-4");
  ids.push_back("");

  const auto pictures = store.insertNoteImageInfos(ids);

  ASSERT_EQ(pictures.size(), ids.size());
  // Stops before the last id: it is empty, and substr(2) on an empty string throws.
  for (size_t k = 0; k + 1 < ids.size(); ++k) {
    ASSERT_TRUE(pictures[k]) << ids[k];
    EXPECT_EQ(pictures[k]->imageId, ids[k]);
    const int i = std::stoi(ids[k].substr(2));
    // An even id brings back its stored address, an odd one the empty address of a row just added.
    EXPECT_EQ(pictures[k]->urlStr, i % 2 == 0 ? "http://img.test/" + std::to_string(i) + ".png" : "") << ids[k];
  }
  ASSERT_TRUE(pictures.back()) << "an empty id gets a new row";
  // Index 700 is the repeated P-4 and index 695 its first place. The pointers differ, so changing
  // one record leaves the other as it was.
  EXPECT_NE(pictures[ids.size() - 2], pictures[kIds - 1 - 4]) << "a repeated id: a record of its own";
  // 350 stored rows, the second P-0, 350 added odd ids and one row for the empty id make 702.
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteImageInfoTable"), std::to_string(kIds / 2 + 1 + kIds / 2 + 1))
      << "each missing id added once";
}

TEST_F(NoteSqliteTest, WithoutTheFileOrWithAFileThatIsNoDatabaseQueriesAnswerFalse) {
  ASSERT_TRUE(store.insertNoteInfo(*storedNote("N-1", "留下")));
  // Fills the store's results once, so that the last check of this part can show that failed
  // selects leave them alone.
  ASSERT_TRUE(store.selectNoteInfoList());
  // The store object stays in use. The calls below must fail without the file, and must not
  // quietly start an empty one.
  std::filesystem::remove(StoreTestHome::pathOf(NoteSqlite::kFileName));
  EXPECT_FALSE(store.selectNoteInfoList());
  EXPECT_FALSE(store.selectNoteInfos("留"));
  EXPECT_FALSE(store.insertNoteInfo(*storedNote("N-2", "写不进")));
  // Without the file the count is 0, unlike the 10 for a query that cannot be prepared.
  EXPECT_EQ(store.selectNoteInfoCount(""), 0);
  EXPECT_FALSE(store.selectReplyCacheWithID("N-1", 0));
  EXPECT_FALSE(store.insertNoteImageInfo(NoteImageInfo()));
  // A failed look-up still returns one entry per id, here a null, so callers can match results to
  // ids by position but must test each one.
  EXPECT_EQ(store.insertNoteImageInfos({"IMG-1"}), std::vector<std::shared_ptr<NoteImageInfo>>{nullptr});
  EXPECT_EQ(titlesOf(store), std::vector<std::string>{"留下"}) << "earlier results stay";

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next query.
  std::ofstream(StoreTestHome::pathOf(NoteSqlite::kFileName)) << "this is no database, only text";
  EXPECT_FALSE(store.selectNoteInfoList());
  EXPECT_FALSE(store.insertNoteInfo(*storedNote("N-3", "也写不进")));
  EXPECT_FALSE(store.deleteRepeatData());
  EXPECT_EQ(store.insertNoteImageInfos({"IMG-1", ""}), std::vector<std::shared_ptr<NoteImageInfo>>(2));
  EXPECT_TRUE(NoteContent::noteDataSourceWithNoteInfo(*storedNote("N-4", "", "a（№♂◎┟ξψ┽IMG-1）b")).size() == 3)
      << "a picture that cannot be looked up is left out";
}

TEST_F(NoteSqliteTest, AFailedWriteStillAnswersTrueAndAFailedCountTen) {
  // The callers rely on these answers: a write that the database refuses after the
  // statement was prepared answers true (and is logged), a count that cannot be asked
  // answers ten.
  ASSERT_TRUE(StoreTestHome::execRaw(NoteSqlite::kFileName,
                                     "CREATE TRIGGER noteRefused BEFORE INSERT ON noteInfoTable "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_TRUE(store.insertNoteInfo(*storedNote("N-1", "拒收")));
  EXPECT_EQ(raw("SELECT COUNT(*) FROM noteInfoTable"), "0") << "nothing was written";
  // With the table gone the count fails while the statement is being prepared.
  ASSERT_TRUE(StoreTestHome::execRaw(NoteSqlite::kFileName, "DROP TABLE noteInfoTable"));
  EXPECT_EQ(store.selectNoteInfoCount("BOOK-1"), 10);
}

TEST_F(NoteSqliteTest, UnsentReplies) {
  NoteContent::saveReplyCacheWithID("N-1", 0, "写了一半", {}, "", 0);
  // Same id and kind as the line before, so this replaces the half-written reply along with its
  // pictures, reply id and level.
  NoteContent::saveReplyCacheWithID("N-1", 0, "写完了", {"assets://1", "assets://2", "assets://3"}, "R-5", 2);
  EXPECT_EQ(raw("SELECT COUNT(*) FROM replyCacheTable"), "1") << "saving twice leaves one row";
  NoteContent::saveReplyCacheWithID("N-1", 1, "通知的回复", {}, "", 0);
  StoreTestHome::signIn("80003", "20001");
  // Another user's reply under the same id and kind, kept to the end to show that user 80001's
  // saves and removal do not touch it.
  NoteContent::saveReplyCacheWithID("N-1", 0, "别人的", {}, "", 0);
  StoreTestHome::signIn("80001", "20001");

  std::optional<std::string> text, replyId;
  std::optional<std::vector<std::string>> pictures;
  int64_t level = -1;
  // Copies what both callbacks deliver into the variables above. The checks that follow each call
  // rely on the callbacks having run before getReplyCacheWithID returns.
  const auto restore = [&](const std::string& id, int64_t kind) {
    NoteContent::getReplyCacheWithID(
        id, kind,
        [&](std::optional<std::string> t, std::optional<std::vector<std::string>> p) {
          text = std::move(t);
          pictures = std::move(p);
        },
        [&](std::optional<std::string> r, int64_t l) {
          replyId = std::move(r);
          level = l;
        });
  };
  restore("N-1", 0);
  EXPECT_EQ(text, "写完了");
  EXPECT_EQ(pictures, (std::vector<std::string>{"assets://1", "assets://2", "assets://3"}));
  EXPECT_EQ(replyId, "R-5");
  EXPECT_EQ(level, 2);
  restore("N-1", 1);
  EXPECT_EQ(text, "通知的回复") << "a note and a notice of one id stay apart";
  // An empty reply id was saved, and it comes back as no value, not as an empty string.
  EXPECT_FALSE(replyId);

  NoteContent::saveReplyCacheWithID("N-2", 0, "", {"assets://9"}, "", 1);
  restore("N-2", 0);
  // Empty text likewise returns as no value, though the row exists because of its picture.
  EXPECT_FALSE(text);
  EXPECT_EQ(pictures, std::vector<std::string>{"assets://9"}) << "pictures alone are kept";
  EXPECT_FALSE(replyId);
  EXPECT_EQ(level, 1);

  // Removes the row for kind 0. The restore after it still calls back, with no text, no pictures
  // and level 0, which clears what the earlier restore left in the variables.
  NoteContent::saveReplyCacheWithID("N-1", 0, "", {}, "", 0);
  restore("N-1", 0);
  EXPECT_FALSE(text) << "empty text without pictures removes the reply";
  EXPECT_FALSE(pictures);
  EXPECT_EQ(level, 0);
  StoreTestHome::signIn("80003", "20001");
  restore("N-1", 0);
  EXPECT_EQ(text, "别人的") << "one user never sees another's";
}

}  // namespace note_sqlite_test
