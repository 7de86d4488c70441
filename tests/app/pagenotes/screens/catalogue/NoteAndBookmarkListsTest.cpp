/*
 * Runs the bookmark list and the note list against a recording delegate and compares what the user
 * would see and what the reader is told. Each test fills a store or a note record first, shows a
 * list in a test window, then calls the table callbacks directly for reading, selecting and
 * deleting rows. The reader object answers the lists' questions from its maps and writes every
 * notification into one shared log, so the order of notifications is checked along with their
 * arguments. Logs are cleared between steps, which keeps each expectation limited to the action
 * just made.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/catalogue/BookNoteListView.h"
#include "app/pagenotes/screens/catalogue/BookmarkListView.h"
#include "app/pagenotes/screens/catalogue/CataLogueEmptyView.h"
#include "app/pagenotes/screens/catalogue/CatalogueTableViewCell.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/pagenotes/data/CatalogueTestSupport.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/UIDriver.h"

namespace note_and_bookmark_lists_test {

using catalogue_test::frontMatterBook;

// The reader behind the lists: what it was asked and what it answers.
class ListsReader : public BookmarkListViewDelegate, public BookNoteListViewDelegate {
 public:
  // Both delegate interfaces log leaving the panel with the same word, so a test reads "exit" the
  // same way whichever list sent it.
  void BookmarkDidExit() override { calls.push_back("exit"); }
  void didOpenPageWithPageNumber(int page) override { calls.push_back("open " + std::to_string(page)); }
  void PDGBookmarkDidRemovedWithPage(int page) override { calls.push_back("removed " + std::to_string(page)); }
  void gotoPageOfEpubBookmark(const epubBookmarkInfo& mark) override { calls.push_back("goto " + mark.positionText()); }
  // Indexing the map yields page 0 for a file without an entry, so a test has to fill epubPages
  // for each bookmark it stores.
  int getPageNumOfEpubBookmark(const epubBookmarkInfo& mark) override { return epubPages[mark.fileID]; }
  std::optional<std::string> getChapterTitleOfEpubBookmark(const epubBookmarkInfo& mark) override {
    // The count comes first because indexing alone would insert an empty title, and the list would
    // then get an empty text instead of no title.
    return epubTitles.count(mark.fileID) ? std::optional(epubTitles[mark.fileID]) : std::nullopt;
  }

  void PDGNoteDidChanged(const std::shared_ptr<note_info>& info) override {
    // Logs how many note pages are left in the record that was passed, so "changed 2" after
    // deleting one of three proves the deletion came before the call.
    calls.push_back("changed " + std::to_string(info->m_note_page_array.size()));
  }
  void PDGNoteDidExit() override { calls.push_back("exit"); }
  std::shared_ptr<note_info> noteInfoForBook() override { return notes; }
  void PDGNoteNeedReloadCurrentPage(const std::shared_ptr<note_page>& page) override {
    calls.push_back("clear " + std::to_string(page->m_page_num));
  }
  void openBookWithNotePageNumber(int page) override { calls.push_back("open " + std::to_string(page)); }

  // One log for all notifications, in the order they arrived.
  std::vector<std::string> calls;
  std::map<int32_t, int> epubPages;
  std::map<int32_t, std::string> epubTitles;
  std::shared_ptr<note_info> notes;
};

// Holds the shown window, the sample book and the recording reader, with helpers that work for
// either list type because both offer the same table callbacks.
class NoteAndBookmarkListsTest : public ::testing::Test {
 protected:
  // Builds the list for a book, connects the reader before the list enters the window, and
  // advances the clock a little so that pending layout is done before rows are read. Bookmarks and
  // notes have to be in place before this call.
  template <class List>
  std::shared_ptr<List> show(std::shared_ptr<book_info> listed) {
    auto list = std::make_shared<List>(CGRectMake(0, 0, 300, 480), std::move(listed));
    list->setDelegate(reader);
    ui.window().addSubview(list);
    ui.advance(0.1);
    return list;
  }
  // Asks the list for a cell and joins its two labels as "title | subtitle". A row that is not a
  // CatalogueTableViewCell gives an empty string, so a wrong cell class fails the comparison
  // instead of crashing.
  template <class List>
  std::string title(List& list, int64_t row) {
    auto cell = std::dynamic_pointer_cast<CatalogueTableViewCell>(
        list.cellForRowAtIndexPath(list.tableView(), NSIndexPath::indexPathForRow(row, 0)));
    return cell ? cell->titleLabel()->text() + " | " + cell->subTitleLabel()->text() : "";
  }
  template <class List>
  void select(List& list, int64_t row) {
    list.didSelectRowAtIndexPath(list.tableView(), NSIndexPath::indexPathForRow(row, 0));
  }
  // Commits the deletion directly, without asking whether the row may be edited. The list itself
  // must therefore ignore a deletion on a row that stands for nothing.
  template <class List>
  void swipeDelete(List& list, int64_t row) {
    list.commitEditingStyle(list.tableView(), UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(row, 0));
  }

  // The order also becomes the last digit of the date, so order 3 gives "2026-12-03" and the
  // subtitle tells which mark is shown. Orders must stay between 1 and 9 for the date to keep its
  // form.
  static BookMarkCells pageMark(const std::string& book, int page, int order) {
    BookMarkCells mark;
    mark.bk_name = book;
    mark.bk_pages = std::to_string(page);
    mark.bk_order = order;
    mark.bk_date = "2026-12-0" + std::to_string(order);
    return mark;
  }

  // Members are built from top to bottom and destroyed in reverse, so the home exists before the
  // window driver and outlives it.
  ShelfTestHome home;
  UIDriver ui;
  std::shared_ptr<book_info> book = frontMatterBook();
  std::shared_ptr<ListsReader> reader = std::make_shared<ListsReader>();
};

// Stores pages 9, 6 and 20 with orders 3, 1 and 2, so insertion order, page order and stored order
// all differ and only the last one gives the expected rows.
TEST_F(NoteAndBookmarkListsTest, PageBookmarksListInStoredOrderOpenOneBasedAndDeleteZeroBased) {
  bookMark store;
  ASSERT_TRUE(store.setBookMark(pageMark(book->m_fvid, 9, 3)));
  ASSERT_TRUE(store.setBookMark(pageMark(book->m_fvid, 6, 1)));   // the first body page
  ASSERT_TRUE(store.setBookMark(pageMark(book->m_fvid, 20, 2)));
  auto list = show<BookmarkListView>(book);
  ASSERT_EQ(list->numberOfRowsInSection(list->tableView(), 0), 3);
  EXPECT_EQ(title(*list, 0), "正文页 第1页 | 2026-12-01") << "the order, not the page, decides";
  // Body pages are counted from stored page 6, which shows as 1, so stored page 20 shows as 20 - 5
  // = 15 and page 9 as 4.
  EXPECT_EQ(title(*list, 1), "正文页 第15页 | 2026-12-02");
  EXPECT_EQ(title(*list, 2), "正文页 第4页 | 2026-12-03");
  EXPECT_EQ(list->emptyContentView()->superview(), nullptr);

  // The panel leaves before the page opens, and the stored page 6 is passed on as 7. The deletion
  // below reports the same mark as 6, without the shift.
  select(*list, 0);
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"exit", "open 7"}));
  reader->calls.clear();
  swipeDelete(*list, 0);
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"removed 6"}));
  // Looks into the store as well as the list, since the row could vanish from the screen while its
  // record stayed.
  EXPECT_FALSE(store.isExistBookMarkByNameAndPage(book->m_fvid, 6));
  EXPECT_EQ(list->pageBookmarks().size(), 2u);
}

TEST_F(NoteAndBookmarkListsTest, ABookWithoutBookmarksShowsOneDeadRowUnderTheEmptyView) {
  auto list = show<BookmarkListView>(book);
  // The count is 1 both for an empty list and for a single bookmark, so the placeholder row is
  // told apart by the empty view and by the refused edit.
  EXPECT_EQ(list->numberOfRowsInSection(list->tableView(), 0), 1);
  EXPECT_EQ(list->emptyContentView()->superview(), list.get());
  EXPECT_FALSE(list->canEditRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0)));
  select(*list, 0);
  swipeDelete(*list, 0);
  EXPECT_TRUE(reader->calls.empty());
}

// Stores files 3, 1 and 2, whose pages are 40, 5 and 12, so the rows must come out as files 1, 2
// and 3. The title falls back in steps: the bookmark's own, then the reader's, then a fixed word.
TEST_F(NoteAndBookmarkListsTest, EpubBookmarksListInPageOrderWithTheReadersTitles) {
  auto epub = frontMatterBook("e1");
  // The type is set before the list is created, and the bookmarks are stored under the same "e1"
  // that the book was made with, which lets the list find them.
  epub->m_n_bookType = book_info::kTypeEpub;
  epubBookmarkController store;
  const epubBookmarkInfo later{3, 0, 0, "第三章", "2026-12-01", 0, "三"};
  const epubBookmarkInfo untitled{1, 2, 10, "", "2026-12-02", 0, "一"};
  const epubBookmarkInfo nameless{2, 0, 0, "", "2026-12-03", 0, ""};
  for (const auto* mark : {&later, &untitled, &nameless}) store.addBookmark(mark, "e1");
  reader->epubPages = {{3, 40}, {1, 5}, {2, 12}};
  reader->epubTitles = {{1, "第一章"}};
  auto list = show<BookmarkListView>(epub);
  ASSERT_EQ(list->epubBookmarks().size(), 3u);
  EXPECT_EQ(title(*list, 0), "第一章 | 第5页") << "the reader's title for an empty one";
  EXPECT_EQ(title(*list, 1), "正文 | 第12页") << "no title anywhere";
  EXPECT_EQ(title(*list, 2), "第三章 | 第40页");
  auto cell = std::dynamic_pointer_cast<CatalogueTableViewCell>(
      list->cellForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0)));
  EXPECT_EQ(cell->detailLabel()->text(), "一...");
  EXPECT_EQ(list->heightForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0)), 65);

  // Closing is reported at once but the jump only after the clock has moved on, so the log is
  // checked on both sides of the wait.
  select(*list, 2);
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"exit"}));
  ui.advance(0.4);
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"exit", "goto 3,0,0"})) << "after the panel has gone";
  reader->calls.clear();
  swipeDelete(*list, 0);
  EXPECT_TRUE(reader->calls.empty()) << "EPUB deletions are not reported";
  EXPECT_EQ(store.getAllEpubBookmark("e1")->size(), 2u);
}

// Pages 12, 6 and 0 are added in falling order and must be listed in rising order. Page 0 is shown
// as the first cover page, 6 as body page 1 and 12 as body page 7.
TEST_F(NoteAndBookmarkListsTest, NotePagesListInPageOrderAndADeletionRewritesTheNotes) {
  reader->notes = std::make_shared<note_info>();
  for (int page : {12, 6, 0}) {
    auto record = std::make_shared<note_page>();
    record->m_page_num = page;
    record->m_notes_array.push_back(std::make_shared<note_straightline>());
    reader->notes->m_note_page_array.push_back(record);
  }
  auto list = show<BookNoteListView>(book);
  ASSERT_EQ(list->numberOfRowsInSection(list->tableView(), 0), 3);
  EXPECT_EQ(title(*list, 0), "封面页 | 第1页");
  EXPECT_EQ(title(*list, 1), "正文页 | 第1页");
  EXPECT_EQ(title(*list, 2), "正文页 | 第7页");
  select(*list, 1);
  // The note list opens first and exits second, the reverse of the bookmark list, and passes the
  // stored page 6 unshifted.
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"open 6", "exit"}));
  reader->calls.clear();
  swipeDelete(*list, 1);
  // The reader is told to clear the page before it hears that the notes changed, and the record
  // already holds two pages by then.
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"clear 6", "changed 2"}));
  // The list edits the very record the reader handed out, so the deletion shows in the reader's
  // own notes.
  EXPECT_EQ(reader->notes->m_note_page_array.size(), 2u);

  reader->notes->m_note_page_array.clear();
  // The pages were removed behind the list's back, so it has to be told to reload before the
  // placeholder row can appear.
  list->reloadNoteList();
  EXPECT_EQ(list->numberOfRowsInSection(list->tableView(), 0), 1);
  EXPECT_EQ(list->emptyContentView()->superview(), list.get());
  EXPECT_EQ(list->editingStyleForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0)),
            UITableViewCellEditingStyleNone);
  reader->calls.clear();
  select(*list, 0);
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"exit"})) << "no notes: the panel closes without a jump";
}

}  // namespace note_and_bookmark_lists_test
