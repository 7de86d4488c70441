/*
 * Runs NoteSaving::save against a real store and checks the step it answers as well as the row it
 * leaves. A call gets the working note, the note as it was opened, the edited text, the quote, and
 * whether the editor is being left and the note is shared. The working note carries its id from
 * one save to the next, so a sequence of saves has to pass the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/notes/data/NoteSaving.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

// The editor's save with no window: what it stores and what the editor does next.
namespace note_saving_test {

using Next = NoteSaving::Next;

// Edited notes are built with an empty cid: the id belongs to the working note, not to the text
// being typed.
NoteInfo noteOf(const std::string& cid, const std::string& title, const std::string& content = "") {
  NoteInfo note;
  note.noteCid = cid;
  note.title = title;
  note.content = content;
  note.updateTime = 1767225600000;
  note.createTime = 1767225600000;
  return note;
}

// Signs in before opening the store, then makes the tables each test starts from.
class NoteSavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
  }
  std::shared_ptr<NoteInfo> stored(const std::string& cid) {
    // A second NoteSqlite does the reading, so the answer comes from the file and not from results
    // held by the test's own store. Null means no live row.
    NoteSqlite reader;
    reader.selectnoteInfo(cid);
    return reader.noteArray().empty() ? nullptr : reader.noteArray().front();
  }

  // Declared before the store, so it is built first and destroyed last.
  StoreTestHome home;
  NoteSqlite store;
};

TEST_F(NoteSavingTest, WhatFollowsASaveByWhetherTheNoteChangedWhetherItIsLeftAndWhere) {
  struct Case {
    const char* name;
    bool opened;  // an existing note (else a new one)
    std::string title;
    bool leaving;
    bool shared;
    Next next;
  };
  for (const Case& c : {Case{"typing into a new note", false, "新", false, false, Next::Stay},
                        Case{"leaving a new private note", false, "新", true, false, Next::UploadAndLeave},
                        Case{"leaving a new shared note", false, "新", true, true, Next::Publish},
                        Case{"leaving an opened note unchanged", true, "旧", true, true, Next::Leave},
                        Case{"leaving an opened note changed", true, "改", true, true, Next::Publish},
                        Case{"typing, nothing changed", true, "旧", false, false, Next::Stay},
                        Case{"leaving an emptied note", true, " \n ", true, true, Next::Leave}}) {
    // The case name is part of the id, which gives each opened note its own row in the store the
    // cases share.
    NoteInfo opened = c.opened ? noteOf(std::string("c-") + c.name, "旧", "正文") : NoteInfo();
    if (c.opened) { ASSERT_TRUE(store.insertNoteInfo(opened)); }
    NoteInfo note = opened;
    // With the title "旧" the content is "正文" too, so the edit equals the opened note and counts as
    // unchanged.
    const NoteInfo edited = noteOf("", c.title, c.title == "旧" ? "正文" : "");
    EXPECT_EQ(NoteSaving::save(note, opened, edited, "", c.leaving, c.shared), c.next) << c.name;
    // The row is inspected for the new and the changed title; the other cases check the next step
    // alone.
    if (c.title == "新" || c.title == "改") {
      ASSERT_FALSE(note.noteCid.empty()) << c.name << ": a new note gets its id";
      const auto kept = stored(note.noteCid);
      ASSERT_TRUE(kept) << c.name;
      EXPECT_EQ(kept->title, c.title) << c.name;
      EXPECT_EQ(kept->state, NoteInfo::kChanged) << c.name;
      EXPECT_GE(kept->updateTime, kept->createTime) << c.name;
    }
  }
}

TEST_F(NoteSavingTest, AnEmptiedNewNoteIsMarkedDeletedAndAnEmptiedOpenedOneKeepsWhatItWas) {
  // Saved once while typing, then emptied.
  NoteInfo note;
  ASSERT_EQ(NoteSaving::save(note, NoteInfo(), noteOf("", "草稿"), "", false, false), Next::Stay);
  ASSERT_FALSE(note.noteCid.empty());
  // A line break counts as empty. The working note already has an id from the save above, but
  // there is no opened text to go back to.
  EXPECT_EQ(NoteSaving::save(note, NoteInfo(), noteOf("", "\r\n"), "", true, false), Next::Leave);
  EXPECT_EQ(stored(note.noteCid), nullptr) << "no longer among the live notes";
  // Raw SQL is needed here, since the store's own look-up passes over deleted rows.
  EXPECT_EQ(StoreTestHome::queryRaw(NoteSqlite::kFileName,
                                    "SELECT state FROM noteInfoTable WHERE noteCid = '" + note.noteCid + "'"),
            std::vector<std::string>{std::to_string(NoteInfo::kDeleted)});

  const NoteInfo opened = noteOf("c-kept", "原题", "原文");
  ASSERT_TRUE(store.insertNoteInfo(opened));
  NoteInfo changed = opened;
  NoteSaving::save(changed, opened, noteOf("", "改题", "改文"), "", false, false);
  ASSERT_TRUE(stored("c-kept"));
  EXPECT_EQ(stored("c-kept")->title, "改题");
  // The row holds "改题" at this point, so finding "原题" afterwards proves the opened text was
  // written back. Although the note is shared, the answer is Leave and not Publish.
  EXPECT_EQ(NoteSaving::save(changed, opened, noteOf("", ""), "", true, true), Next::Leave);
  ASSERT_TRUE(stored("c-kept"));
  EXPECT_EQ(stored("c-kept")->title, "原题") << "the note as it was opened";

  // A quote alone is no empty note.
  EXPECT_FALSE(NoteSaving::isEmpty(noteOf("", ""), "引文"));
  // Blanks, tabs and line breaks count as nothing in the title and in the content alike.
  EXPECT_TRUE(NoteSaving::isEmpty(noteOf("", " \t", "\n\r\n"), ""));
}

}  // namespace note_saving_test
