// The reader's page supply on its own: a bridge on a written book, no screen and no
// page-turning controller, the screen's side recorded through the host.
#include "app/epub/screens/EpubPageSupply.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/epub/data/ePubParser.h"
#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "tests/app/epub/data/ReaderTestFonts.h"
#include "tests/app/epub/data/engine/EpubTestBooks.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tools/pagefile/SampleEbooks.h"

namespace {

class EpubPageSupplyTest : public ::testing::Test {
 protected:
  EpubPageSupplyTest() {
    epub_test_fonts::installReaderFonts();
    book->m_n_pages = 999999;
    book->m_n_current_page = 1;
    const std::vector<uint8_t> bytes = SampleEbooks::epub("书", SampleEbooks::chapters(2, 3000, 0, 7));
    path = folder.file("book.epub");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    parser = std::shared_ptr<ePubParser>(ePubParser::initWithSize({320, 480}, 0));
    EpubPageSupply::Host host;
    host.toolbarStatus = [this](int number) { calls.push_back("toolbarStatus " + std::to_string(number)); };
    host.setComponentsEnabled = [this](bool, bool, bool) { calls.push_back("setComponentsEnabled"); };
    host.setSliderStyle = [this](bool) { calls.push_back("setSliderStyle"); };
    host.resetSlider = [this] { calls.push_back("resetSlider"); };
    host.screenMode = [this] { return mode; };
    host.setScreenMode = [this](int m) { mode = m; };
    host.facingPages = [] { return false; };
    host.applyPageLayout = [this](bool landscape) { calls.push_back(landscape ? "layout 1" : "layout 0"); };
    host.curl = [] { return std::shared_ptr<epubCurlPages>(); };
    host.slide = [] { return std::shared_ptr<epubSlidePages>(); };
    supply = std::make_shared<EpubPageSupply>(book, std::move(host));
  }

  ShelfTestHome home;
  epub_test_books::ScratchFolder folder;
  std::string path;
  std::shared_ptr<book_info> book = std::make_shared<book_info>();
  std::shared_ptr<ePubParser> parser;
  std::shared_ptr<EpubPageSupply> supply;
  std::vector<std::string> calls;
  int mode = 0;
};

}  // namespace

// Before the count ends the slide pages are drawn one after another from the page
// shown; a page kept in the cache is handed out as kept, and showing it moves the
// bridge's place to it.
TEST_F(EpubPageSupplyTest, SlidePagesFollowEachOtherAndAKeptPageMovesTheBridge) {
  ASSERT_TRUE(parser);
  ASSERT_NE(parser->openEpubWithPage(path, 1), ePubParser::kNotOpen);
  supply->setParser(parser);

  const auto first = supply->slideFilpPage(0, 2, false);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->_bmpData.empty());
  EXPECT_EQ(supply->currentPageCacheInfo(), first);
  const auto second = supply->slideFilpPage(1, 0, false);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->_pageStartRecord.compareTo(first->_pageEndRecord), 0) << "the next page starts where the first ends";
  EXPECT_EQ(supply->currentPageCacheInfo(), first) << "a neighbour drawn ahead is not the page shown";

  supply->addPageToCache(second, 2);
  book->m_n_current_page = 2;
  EXPECT_EQ(supply->slideFilpPage(1, 0, false), second);
  EXPECT_EQ(supply->currentPageCacheInfo(), second);
  ASSERT_TRUE(supply->getCurrentPosition());
  EXPECT_EQ(supply->getCurrentPosition()->compareTo(second->_pageStartRecord), 0);
  EXPECT_EQ(parser->getBookmarkInfo()->compareTo(second->_pageStartRecord), 0);

  // A cleared cache forgets the kept page: the place comes from the page shown last.
  supply->clearCatche();
  EXPECT_FALSE(supply->imageCache().contains(1));
  EXPECT_EQ(supply->getCurrentPosition()->compareTo(second->_pageStartRecord), 0);
}

// What the page-turning controllers ask of the screen goes through the host, and a
// new page size is laid out under the parser lock before the page is drawn again.
TEST_F(EpubPageSupplyTest, TheScreensSideGoesThroughTheHost) {
  supply->toolbarStatus(1);
  supply->setComponentsEnabled(true, true, true);
  supply->screenMode(1);
  EXPECT_EQ(mode, 1);
  supply->reopen_epub(true);  // without a bridge: nothing to lay out
  EXPECT_EQ(calls, (std::vector<std::string>{"toolbarStatus 1", "setComponentsEnabled"}));

  ASSERT_NE(parser->openEpubWithPage(path, 1), ePubParser::kNotOpen);
  supply->setParser(parser);
  supply->setDoneCalculatingPages(true);
  supply->setDoneCalculatingMuciRange(true);
  supply->reopen_epub(true);
  EXPECT_EQ(calls.back(), "layout 1");
  EXPECT_FALSE(supply->isDoneCalculatingPages());
  EXPECT_FALSE(supply->isDoneCalculatingMuciRange());
}
