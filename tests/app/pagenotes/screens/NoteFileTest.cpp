/*
 * Exercises note_xml_controller on real files in a temporary app home: the name and folder of a
 * book's note file, the XML it writes, and the records it reads back. The cases share one sample
 * book and get their controllers from the fixture, so a change to the book is seen by controllers
 * made later. Some cases go through the disk with ParseXML and save_note_file; others pass text
 * straight to parseNoteData or take it from noteData. Positions in the book count from 0 in
 * memory, but from 1 within a page type in the XML, and several expected numbers rest on that
 * difference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/DeviceProfile.h"
#include "tests/support/TemporaryAppHome.h"

namespace note_file_test {

// One run of pages of a single type. The order of these runs in the book gives the position of
// each page, so a run has no start of its own.
std::shared_ptr<category_info> noteFileCategory(int32_t type, int32_t pages) {
  auto c = std::make_shared<category_info>();
  c->m_n_page_type = type;
  c->m_n_page_type_pages = pages;
  return c;
}

// A downloaded book with five front pages (cover, title, legal, two contents pages)
// before twenty body pages.
std::shared_ptr<book_info> noteFileBook() {
  auto book = std::make_shared<book_info>();
  book->m_fvid = "12345678";
  book->m_file_dir = "12345678";
  book->m_book_name = "清川图志";
  book->m_author = "林岚";
  book->m_publisher = "青岚出版社";
  book->m_publish_date = "2019";
  // With status 1 the controller works below private_document, which is where folder() looks.
  // NamesAndFolders sets -1 and gets the documents path instead.
  book->m_n_status = 1;
  // The runs add up to 1 + 1 + 1 + 2 + 20 = 25, the value of m_n_pages. Type 6 page 1 is therefore
  // at position 5, and type 5 page 2 at position 3 + 1 = 4. Changing a count here moves the
  // expected page numbers of several cases.
  book->m_page_type = {noteFileCategory(1, 1), noteFileCategory(2, 1), noteFileCategory(3, 1),
                       noteFileCategory(5, 2), noteFileCategory(6, 20)};
  // Five names for the five front pages, in the same order as the runs above; the loop adds the
  // body pages after them.
  book->m_page_list = {"cov001.pdg", "bok001.pdg", "leg001.pdg", "!00001.pdg", "!00002.pdg"};
  for (int n = 1; n <= 20; ++n) {
    char name[16];
    // Six digits, ".pdg" and the closing zero take 11 of the 16 bytes.
    std::snprintf(name, sizeof name, "%06d.pdg", n);
    book->m_page_list.push_back(name);
  }
  book->m_n_pages = 25;
  return book;
}

class NoteFile : public TemporaryAppHome {
 protected:
  // The profile is global and outlives a case. The iPad case has an ASSERT that can return before
  // its own reset, so the reset is repeated here to keep the next case on the default device.
  void TearDown() override {
    DeviceProfile::reset();
    TemporaryAppHome::TearDown();
  }

  // Gives a new controller on each call, with no record read yet. The default user id holds a
  // slash and an ampersand on purpose, so the file name works only if both are escaped.
  note_xml_controller controller(std::string user = "u/1&2") const {
    note_xml_controller c;
    c.setM_book_info(book_);
    c.setUserUUID(std::move(user));
    c.setUserLoginStatus(true);
    return c;
  }
  // Spelled out by hand instead of asking work_dir(), so that a wrong folder in the controller
  // shows up as a missing file.
  std::string folder() const { return AppHome::libraryPath() + "/private_document/12345678"; }
  // Replaces a file of the same name. The stream is a temporary, so the text is flushed and the
  // file closed when the statement ends, before a controller reads it. Binary mode keeps the bytes
  // exact for the damaged samples.
  void writeFile(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(folder());
    std::ofstream(folder() + "/" + name, std::ios::binary) << text;
  }
  // A missing file gives an empty string, just as an empty file does; cases that care about the
  // difference ask the file system.
  std::string readFile(const std::string& name) const {
    std::ifstream in(folder() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A note file of one page holding the given shape elements.
  static std::string document(const std::string& shapes, const std::string& page = "Type=\"6\" PageNum=\"1\"") {
    // The page argument is raw attribute text, so a case can leave out PageNum altogether. The
    // size is fixed at 320 by 460, and TotalPage at 1, whatever the shapes are.
    return "<?xml version=\"1.0\"?>\n<Notation Version=\"1.0\"><Book><BookName value=\"书\"/></Book>"
           "<Noter><UserID value=\"u1\"/></Noter><TotalPage NUM=\"1\"/><Page " + page +
           " Insert=\"0\" Width=\"320\" Height=\"460\">" + shapes + "</Page></Notation>\n";
  }
  // Parses one page without touching the disk. Null stands both for text that did not parse and
  // for a page count other than one, so callers assert on it before they use the page. The page is
  // shared and outlives the local controller.
  std::shared_ptr<note_page> onlyPage(const std::string& shapes,
                                      const std::string& page = "Type=\"6\" PageNum=\"1\"") {
    auto c = controller();
    const auto notes = c.parseNoteData(document(shapes, page));
    if (!notes || notes->m_note_page_array.size() != 1) return nullptr;
    return notes->m_note_page_array[0];
  }

  std::shared_ptr<book_info> book_ = noteFileBook();
};

TEST_F(NoteFile, NamesAndFolders) {
  // The slash becomes %2F and the ampersand %26, so "u/1&2" turns into "u%2F1%262": the last 2 is
  // the user's own digit, not part of the escape.
  EXPECT_EQ(controller().getNoteFileName(), "12345678_u%2F1%262.ann");
  EXPECT_EQ(controller().work_dir(), AppHome::libraryPath() + "/private_document");
  book_->m_n_status = -1;
  EXPECT_EQ(controller().work_dir(), AppHome::documentsPath());
  // A directory name that leads upwards gives no path at all, rather than a path outside the work
  // folder.
  book_->m_file_dir = "..";
  EXPECT_FALSE(controller().noteFilePath().has_value());
}

TEST_F(NoteFile, NoFileGivesANewRecordAndNothingIsWritten) {
  auto c = controller();
  const auto notes = c.ParseXML();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->m_note_book->m_book_name, "清川图志");
  EXPECT_EQ(notes->m_note_book->m_publish_time, "2019");
  EXPECT_EQ(notes->m_note_book->m_fvid, "12345678");
  ASSERT_NE(notes->m_note_creater, nullptr);
  // The new record does not take the user id set on the controller; it starts empty.
  EXPECT_EQ(notes->m_note_creater->m_user_id, "");
  EXPECT_TRUE(notes->m_note_page_array.empty());
  // ParseXML also keeps what it returns: noteInfo() hands out the same object, not a copy, so
  // edits made through either pointer are shared.
  EXPECT_EQ(c.noteInfo(), notes);
  // Looking for a file must not create its folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(NoteFile, ARecordWithoutPagesWritesNoPage) {
  auto c = controller();
  c.save_note_file(c.ParseXML());
  const std::string text = readFile(c.getNoteFileName());
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<Notation Version=\"1.0\"><Book>", 0), 0u) << text;
  EXPECT_NE(text.find("<TotalPage NUM=\"0\"/>"), std::string::npos);
  // The search includes the opening bracket, so TotalPage does not count as a match.
  EXPECT_EQ(text.find("<Page"), std::string::npos);
  // Characters outside ASCII are character references.
  EXPECT_NE(text.find("<BookName value=\"&#x6E05;&#x5DDD;&#x56FE;&#x5FD7;\"/>"), std::string::npos) << text;
  // Asked after the save, because the mark belongs to the file that was just written.
  EXPECT_TRUE(BackupExclusion::isExcluded(folder() + "/" + c.getNoteFileName()));
  c.save_note_file(nullptr);  // nothing to write, nothing changes
  EXPECT_EQ(readFile(c.getNoteFileName()), text);
}

TEST_F(NoteFile, OurFileReadsBackAtScaleOne) {
  auto c = controller();
  auto notes = c.ParseXML();
  auto page = std::make_shared<note_page>();
  // Written as Type 6, PageNum 1: the five front pages come off the position, and the count within
  // the type starts at 1.
  page->m_page_num = 5;  // the first body page
  page->m_page_width = 320;
  page->m_page_height = 460;
  auto line = std::make_shared<note_straightline>();
  line->m_note_shape_id = 2;
  line->m_pen_width = 3;
  // Fractions on purpose: the file holds whole coordinates, and 100.4 and 200.6 come back as 100
  // and 201, so they are rounded and not cut.
  line->m_start_point = CGPoint{100.4, 200.6};
  line->m_shape_size = CGSize{50, 0};
  line->m_color = 16711680;
  // An old page size. A saved file states 0,0,0 instead, which the reader takes as scale one; with
  // the size left in, a later read could scale the shape again.
  line->m_relative = "0,320.000000,460.000000";
  auto band = std::make_shared<note_highlight_line>();
  band->m_note_shape_id = 4;
  band->m_pen_width = 15;
  // In memory the point of a band lies on its centre line, while the file stores the top edge.
  // Here 300 with pen 15 is written as Y 293 and Height 15, and the reader adds the whole half, 7,
  // to get 300 back.
  band->m_start_point = CGPoint{20, 300};
  band->m_shape_size = CGSize{120, 0};
  band->m_color = 255;
  auto free = std::make_shared<note_freeline>();
  free->m_note_shape_id = 3;
  free->m_pen_width = 2;
  free->m_start_point = CGPoint{10, 10};
  free->m_points = {CGPoint{10, 10}, CGPoint{12.5, 14}, CGPoint{20, 30}};
  auto paper = std::make_shared<note_notepaper>();
  paper->m_note_shape_id = 1;
  paper->m_start_point = CGPoint{60, 70};
  paper->m_shape_size = CGSize{24, 24};
  paper->m_color = 16711680;
  paper->m_text = "看这里 & <这里>";
  // Deliberately not in file order. The writer groups shapes by element, so the list comes back as
  // line, band, free line, paper, and the indexes further down follow that order.
  page->m_notes_array = {paper, free, band, line};
  notes->m_note_page_array.push_back(page);
  c.save_note_file(notes);
  EXPECT_EQ(line->m_relative, "0,0,0");  // the value written replaces the one in memory

  const std::string text = readFile(c.getNoteFileName());
  EXPECT_NE(text.find("<Page Type=\"6\" PageNum=\"1\" Insert=\"0\" Width=\"320\" Height=\"460\">"),
            std::string::npos) << text;
  EXPECT_NE(text.find("<HighLight PenWidth=\"15\" Relative=\"0,0,0\" X=\"20\" Y=\"293\" Width=\"120\" "
                      "Height=\"15\" Color=\"255\" datetime=\"\"/>"), std::string::npos) << text;
  // Point lists have six decimals and a comma after the last entry too; the reader must not take
  // that comma for a further point.
  EXPECT_NE(text.find("POINTX=\"10.000000,12.500000,20.000000,\""), std::string::npos);
  EXPECT_NE(text.find("Color=\"255\" datetime=\"\" Text=\""), std::string::npos);  // notes always 255

  // A second controller has no record in memory, so what it returns must come from the file.
  auto reader = controller();
  const auto back = reader.ParseXML();
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_note_page_array.size(), 1u);
  const auto& read = *back->m_note_page_array[0];
  EXPECT_EQ(read.m_page_num, 5);
  EXPECT_EQ(read.m_page_type, 6);
  ASSERT_EQ(read.m_notes_array.size(), 4u);  // by element: Line, HighLight, FreedomLine, Note
  const auto& readLine = *read.m_notes_array[0];
  EXPECT_EQ(readLine.m_note_shape_id, 2);
  EXPECT_EQ(readLine.m_start_point.x, 100);
  EXPECT_EQ(readLine.m_start_point.y, 201);
  EXPECT_EQ(readLine.m_shape_size.width, 50);
  EXPECT_EQ(readLine.m_color, 16711680);
  const auto& readBand = *read.m_notes_array[1];
  EXPECT_EQ(readBand.m_note_shape_id, 4);
  EXPECT_EQ(readBand.m_start_point.y, 300);  // centre line restored
  EXPECT_EQ(readBand.m_pen_width, 15);
  const auto* readFree = dynamic_cast<const note_freeline*>(read.m_notes_array[2].get());
  ASSERT_NE(readFree, nullptr);
  ASSERT_EQ(readFree->m_points.size(), 3u);
  EXPECT_EQ(readFree->m_points[1].x, 12);  // points are read as integers
  const auto* readPaper = dynamic_cast<const note_notepaper*>(read.m_notes_array[3].get());
  ASSERT_NE(readPaper, nullptr);
  // The ampersand and the angle brackets survive only if they are escaped on writing and restored
  // on reading.
  EXPECT_EQ(readPaper->m_text, "看这里 & <这里>");
  EXPECT_EQ(readPaper->m_color, 255);
  EXPECT_EQ(readPaper->m_start_point.x, 60);
}

TEST_F(NoteFile, BandHeightsFollowThePen) {
  // Pens 3 and 4 lie on either side of the switch: up to 3 in these samples the band is written 10
  // high, from 4 on it is as high as the pen.
  for (const auto& [pen, height] : {std::pair{2, "10"}, {3, "10"}, {4, "4"}, {15, "15"}}) {
    note_info notes;
    auto page = std::make_shared<note_page>();
    auto band = std::make_shared<note_highlight_line>();
    band->m_note_shape_id = 4;
    band->m_pen_width = pen;
    band->m_start_point = CGPoint{0, 100};
    page->m_notes_array = {band};
    notes.m_note_page_array = {page};
    const std::string text = controller().noteData(notes);
    // Including the Color attribute ties the match to the band, because the page element has a
    // Height as well but ends right after it.
    EXPECT_NE(text.find(std::string("Height=\"") + height + "\" Color"), std::string::npos) << pen << text;
  }
}

TEST_F(NoteFile, RelativeSizesScaleOnPhonesOnly) {
  // The third number of Relative is the height the shape was drawn for. The factor is 460 / 1004,
  // so X 1004 becomes 460, Y 502 becomes 230 and the width shrinks alike.
  const std::string line = "<Line PenWidth=\"2\" Relative=\"0,768,1004\" X=\"1004\" Y=\"502\" Width=\"100\" Height=\"0\"/>";
  auto page = onlyPage(line);
  ASSERT_NE(page, nullptr);
  EXPECT_DOUBLE_EQ(page->m_notes_array[0]->m_start_point.x, 460.0);
  EXPECT_DOUBLE_EQ(page->m_notes_array[0]->m_start_point.y, 230.0);
  EXPECT_DOUBLE_EQ(page->m_notes_array[0]->m_shape_size.width, 100 * 460.0 / 1004);

  DeviceProfile::setCurrent(DeviceProfile::iPad());
  // Parsed again, since scaling happens while reading and the earlier page already holds scaled
  // values.
  page = onlyPage(line);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_notes_array[0]->m_start_point.x, 1004);

  // Back to the default device first; on the iPad an unscaled 33 would prove nothing about the
  // strings below.
  DeviceProfile::reset();
  // A zero height, a negative one, an empty string and text without numbers leave the shape at
  // scale one, so no factor is made from them.
  for (const char* relative : {"0,0,0", "0,320,-5", "", "junk"}) {
    page = onlyPage(std::string("<Note Relative=\"") + relative + "\" X=\"33\" Y=\"44\" Width=\"20\" Height=\"20\"/>");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_notes_array[0]->m_start_point.x, 33) << relative;
  }
}

TEST_F(NoteFile, HighlightsBandsAndAreasByHeight) {
  // One element name covers two shapes, told apart by height. Height 10 is a band, as is the 15 in
  // the round trip above, while 12 gives an area, so this is not a simple limit. The band keeps X
  // 10 and gets its centre at 95 + 10 / 2 = 100.
  const auto page = onlyPage(
      "<HighLight PenWidth=\"2\" Relative=\"0,0,920\" X=\"10\" Y=\"95\" Width=\"80\" Height=\"10\" Color=\"255\"/>"
      "<HighLight Relative=\"0,0,920\" X=\"10\" Y=\"95\" Width=\"80\" Height=\"12\" Color=\"255\"/>");
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->m_notes_array.size(), 2u);
  const auto& band = *page->m_notes_array[0];
  EXPECT_NE(dynamic_cast<const note_highlight_line*>(&band), nullptr);
  EXPECT_EQ(band.m_start_point.x, 10);  // bands are not scaled
  EXPECT_EQ(band.m_start_point.y, 100);
  EXPECT_EQ(band.m_shape_size.height, 10);
  const auto& area = *page->m_notes_array[1];
  EXPECT_NE(dynamic_cast<const note_rectangle*>(&area), nullptr);
  EXPECT_EQ(area.m_start_point.x, 5);  // 460 / 920
  EXPECT_EQ(area.m_shape_size.height, 6);
  // The second element has no PenWidth, and an area has no pen, so 0 is right.
  EXPECT_EQ(area.m_pen_width, 0);
}

TEST_F(NoteFile, FreeLinePointsPairUpToTheShorterList) {
  // Two x values meet one y value, so one point comes out, cut to (1, 3). The commas at the end
  // add nothing.
  auto page = onlyPage("<FreedomLine PenWidth=\"2\" Relative=\"0,0,0\" X=\"1\" Y=\"3\" POINTX=\"1.5,2.7,\" POINTY=\"3.9,\"/>");
  ASSERT_NE(page, nullptr);
  const auto* line = dynamic_cast<const note_freeline*>(page->m_notes_array[0].get());
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->m_points.size(), 1u);
  EXPECT_EQ(line->m_points[0].x, 1);
  EXPECT_EQ(line->m_points[0].y, 3);

  // The gap in "1,,3" gives no point, leaving two although three y values are present. Empty lists
  // still make a shape, just one without points.
  page = onlyPage("<FreedomLine POINTX=\"1,,3\" POINTY=\"4,5,6\"/><FreedomLine POINTX=\"\" POINTY=\"\"/>");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(dynamic_cast<const note_freeline*>(page->m_notes_array[0].get())->m_points.size(), 2u);
  EXPECT_TRUE(dynamic_cast<const note_freeline*>(page->m_notes_array[1].get())->m_points.empty());
}

TEST_F(NoteFile, PagesAreKeptByTypeAndNumber) {
  auto page = onlyPage("", "Type=\"6\" PageNum=\"1\"");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_page_num, 5);  // the sixth page of the book
  // Second contents page: three pages lie before the run, so the position is 3 + 1 = 4.
  page = onlyPage("", "Type=\"5\" PageNum=\"2\"");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_page_num, 4);
  page = onlyPage("", "Type=\"5\"");  // no number: the key stays 0
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_page_num, 0);
  EXPECT_EQ(page->m_page_type, 5);
}

TEST_F(NoteFile, TheEarlierFileIsRenamedAndRead) {
  // The earlier name has no user part. ParseXML moves such a file to the current name and reads it
  // in the same call.
  writeFile("12345678.ann", document("<Line X=\"1\" Y=\"2\"/>"));
  auto c = controller();
  const auto notes = c.ParseXML();
  ASSERT_NE(notes, nullptr);
  ASSERT_EQ(notes->m_note_page_array.size(), 1u);
  // What the file says wins over the book: the title and user come from the XML, not from the
  // sample book.
  EXPECT_EQ(notes->m_note_book->m_book_name, "书");
  EXPECT_EQ(notes->m_note_creater->m_user_id, "u1");
  EXPECT_FALSE(std::filesystem::exists(folder() + "/12345678.ann"));
  EXPECT_TRUE(std::filesystem::exists(folder() + "/" + c.getNoteFileName()));
}

TEST_F(NoteFile, DamagedFilesGiveNothingAndStayAsTheyAre) {
  auto c = controller();
  // In turn: elements left open, bytes of another encoding, an empty file and text that is not
  // XML.
  for (const std::string& damaged : {std::string("<Notation><Page>"), std::string("\xff\xfe<Notation/>"),
                                     std::string(""), std::string("plain text")}) {
    writeFile(c.getNoteFileName(), damaged);
    EXPECT_EQ(c.ParseXML(), nullptr);
    // Saving whatever the controller holds after a failed read must leave the file byte for byte
    // as it was, or the user's notes would be replaced by an empty record.
    c.save_note_file(c.noteInfo());
    EXPECT_EQ(readFile(c.getNoteFileName()), damaged);
  }
}

TEST_F(NoteFile, EntitiesAreNeitherLoadedNorExpanded) {
  auto c = controller();
  // The entity is declared, so the document is well formed and is read. The reference then yields
  // nothing in place of its ten letters: "a&big;b" becomes "ab", and a text made of the reference
  // alone becomes empty.
  const auto notes = c.parseNoteData(
      "<?xml version=\"1.0\"?><!DOCTYPE Notation [<!ENTITY big \"XXXXXXXXXX\">]>"
      "<Notation><Book><BookName value=\"a&big;b\"/></Book>"
      "<Page Type=\"6\" PageNum=\"1\"><Note Text=\"&big;\"/></Page></Notation>");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->m_note_book->m_book_name, "ab");
  EXPECT_EQ(dynamic_cast<const note_notepaper*>(notes->m_note_page_array[0]->m_notes_array[0].get())->m_text, "");
  // An outside entity in an attribute makes the document not well formed.
  EXPECT_EQ(c.parseNoteData("<?xml version=\"1.0\"?><!DOCTYPE Notation [<!ENTITY outside SYSTEM "
                            "\"file:///etc/passwd\">]><Notation><Book><Author value=\"&outside;\"/>"
                            "</Book></Notation>"),
            nullptr);
}

}  // namespace note_file_test
