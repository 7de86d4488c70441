/*
 * Checks the page renderer: a fixture loads two fonts and a page, lays a text node out and hands
 * back word records, which are compared with the pen position, the margins and pixels. Expected
 * positions are worked out from the same glyph widths and spacing the renderer reports, not from
 * fixed numbers for one font. Line-break, cell-width and colour rules are static functions and are
 * tested without a page. The renderer keeps its pen between calls, so a test that draws again has
 * to reckon with where the last call left it.
 */
#include "app/epub/data/engine/CRender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/epub/data/engine/Content.h"
#include "app/epub/data/engine/SZFTFont.h"
#include "app/epub/data/engine/SZFontManager.h"
#include "tests/app/epub/data/engine/EngineTestFonts.h"

namespace {

constexpr int kPixels = 32;

// The two fonts at 32 pixels and a renderer on a page of the given width.
struct RenderFixture {
  // Page and renderer get the same size, since the renderer works out positions from its own copy
  // of it.
  explicit RenderFixture(int width, int height = 1136) {
    chineseFonts.Init(epub_test_fonts::kChineseFont);
    latinFonts.Init(epub_test_fonts::kLatinFont);
    chinese = chineseFonts.CreateFont(kPixels);
    latin = latinFonts.CreateFont(kPixels);
    page.Init(width, height);
    render.Init(width, height, SZImageBase::MakeRGBQuad(0, 0, 0));
  }

  static std::shared_ptr<Content> node(const std::u32string& text) {
    auto record = std::make_shared<Content>();
    record->setText(text);
    return record;
  }

  // Draws a node from offset 0 and answers its word records.
  std::vector<lineinfo> draw(const Content& record, int& position, int& result) {
    std::vector<lineinfo> lines;
    std::vector<MultimediaPage> links;
    // The last argument selects drawing (false) or measuring (true). A result of 1 means the node
    // was finished, and position comes back as the index of the last character placed.
    result = render.DrawContentText(&page, chinese, latin, 0, &record, 0, position, &lines, &links, false);
    return lines;
  }

  // The pen step of a character with a full cell. It does not hold for narrowed punctuation, whose
  // step is the cell from PlaceChar plus the spacing.
  int advanceOf(char32_t c) {
    const tagmyCharCacheNode* glyph = chinese->Glyph(c);
    return glyph->width + render.GetCharSpacing();
  }

  SZFontManager chineseFonts;
  SZFontManager latinFonts;
  // Handed out by the managers above; the fixture does not delete them.
  SZFTFont* chinese = nullptr;
  SZFTFont* latin = nullptr;
  SZImageBit24 page;
  CRender render;
};

TEST(CRender, BreakRules) {
  struct Case {
    const char* name;
    std::u32string text;
    int index;             // the character that did not fit
    std::u32string line;   // what was placed
    std::u32string after;  // the line after the rules
    int back;
  };
  // The function edits the line in place and reports in back how many characters go to the next
  // line. So after is line shortened by back characters, plus a hyphen that is not part of the
  // text: "wo-" has one character more than was placed, yet back is 0. In the closing marks case 4
  // characters were placed, 3 go back and 1 stays.
  const Case cases[] = {
      {"comma takes the character before along", U"中文，", 2, U"中文", U"中", 1},
      {"opening quote moves on", U"中“文", 2, U"中“", U"中", 1},
      {"split Latin word gets a hyphen", U"word", 2, U"wo", U"wo-", 0},
      {"split digits get none", U"1234", 2, U"12", U"12", 0},
      {"closing marks pull back the characters before them", U"好中文。”", 4, U"好中文。", U"好", 3},
      {"nothing at index 0", U"，中", 0, U"", U"", 0},
      {"nothing past the text", U"中文", 2, U"中文", U"中文", 0},
  };
  for (const Case& c : cases) {
    std::u32string line = c.line;
    int back = 0;
    CRender::Punctuation(c.text, c.index, line, back);
    EXPECT_EQ(line, c.after) << c.name;
    EXPECT_EQ(back, c.back) << c.name;
  }
}

TEST(CRender, LineBreaksMoveCharactersToTheNextLine) {
  // A line that holds exactly "中文"; the third character is "，", which must not
  // begin the next line, so "文" goes along with it.
  RenderFixture measure(100);
  // Both margins are 50, and the sum leaves no pixel over, so even a narrowed comma cannot squeeze
  // in. The page width of the measuring fixture plays no part, as only glyph widths are read from
  // it.
  const int width = 50 + 50 + measure.advanceOf(U'中') + measure.advanceOf(U'文');
  RenderFixture f(width);
  auto record = RenderFixture::node(U"中文，好");
  int position = 0;
  int result = 0;
  const std::vector<lineinfo> lines = f.draw(*record, position, result);
  EXPECT_EQ(result, 1);
  ASSERT_GE(lines.size(), 2u);
  ASSERT_EQ(lines[0].words.size(), 1u);
  EXPECT_EQ(lines[0].words[0].code, U'中');
  ASSERT_GE(lines[1].words.size(), 2u);
  EXPECT_EQ(lines[1].words[0].code, U'文');
  // The offset counts in the node's text, not in the line, so a character that was moved down
  // keeps its index.
  EXPECT_EQ(lines[1].words[0].offset, 1);
  EXPECT_EQ(lines[1].words[1].code, U'，');
}

TEST(CRender, FullLinesAreJustifiedAndParagraphEndsAreNot) {
  RenderFixture f(640);
  const int rightEdge = 640 - f.render.GetMrginRight();
  // DrawLine leaves the pen exactly at the right margin for a justified line.
  auto record = RenderFixture::node(U"中文中文中文");
  int penX = f.render.GetMrginLeft();
  EXPECT_EQ(f.render.DrawLine(&f.page, f.chinese, f.latin, penX, 50, U"中文中文中文", 0, record.get(), 0, nullptr,
                              nullptr, true),
            0);
  EXPECT_EQ(penX, rightEdge);
  int plainX = f.render.GetMrginLeft();
  f.render.DrawLine(&f.page, f.chinese, f.latin, plainX, 50, U"中文中文中文", 0, record.get(), 0, nullptr, nullptr,
                    false);
  EXPECT_LT(plainX, rightEdge);
  // An empty line is reported as -3, which sets it apart from the 0 of a drawn one.
  EXPECT_EQ(f.render.DrawLine(&f.page, f.chinese, f.latin, plainX, 50, U"", 0, record.get(), 0, nullptr, nullptr,
                              false),
            -3);

  // A paragraph of one and a half lines: the first line ends at the margin, the last
  // does not.
  std::u32string text(30, U'书');
  // Roughly half of the thirty characters fit into the 540 free pixels, which gives two lines; the
  // line break closes the paragraph.
  text += U"\n";
  auto paragraph = RenderFixture::node(text);
  f.render.StartPage();
  int position = 0;
  int result = 0;
  const std::vector<lineinfo> lines = f.draw(*paragraph, position, result);
  ASSERT_EQ(lines.size(), 2u);
  const wordinfo& end = lines[0].words.back();
  // The spacing after the last character counts as part of the line, so its glyph ends one spacing
  // before the margin.
  EXPECT_EQ(end.x + end.width + f.render.GetCharSpacing(), rightEdge);
  const wordinfo& last = lines[1].words.back();
  // Even one more character would fit, so the line is plainly short and not just a few pixels off.
  EXPECT_LT(last.x + last.width + f.render.GetCharSpacing() + f.advanceOf(U'书'), rightEdge);
  // Same gaps on the last line as without justification.
  EXPECT_EQ(lines[1].words[1].x - lines[1].words[0].x, f.advanceOf(U'书'));
}

TEST(CRender, CentredParagraphsNeedTheirLineBreak) {
  for (const bool lineBreak : {true, false}) {
    RenderFixture f(640);
    auto record = RenderFixture::node(lineBreak ? U"中中\n" : U"中中");
    record->style.align = StyleSheet::kAlignCentre;
    int position = 0;
    int result = 0;
    const std::vector<lineinfo> lines = f.draw(*record, position, result);
    ASSERT_EQ(lines.size(), 1u);
    const int width = 2 * f.advanceOf(U'中');
    // The pen ends at 50 + width and the right margin is at 590; half of the gap is the shift. A
    // width of 68 would give 50 + (590 - 118) / 2 = 286.
    const int expected = lineBreak ? 50 + (640 - 50 - (50 + width)) / 2 : 50;
    const tagmyCharCacheNode* glyph = f.chinese->Glyph(U'中');
    EXPECT_EQ(lines[0].words[0].x, expected) << lineBreak;
    EXPECT_GT(glyph->width, 0);
  }
}

// Kinds 1 and 2 cut a cell of 30 to 20. The 6 pixel glyph then has 4 free pixels before it and 10
// after it as a closing mark, but 11 before and 3 after as an opening one. Kind 3 keeps the cell
// whole.
TEST(CRender, NarrowedCellsOfPunctuation) {
  const CRender::Placement closing = CRender::PlaceChar(30, 6, 1);
  EXPECT_EQ(closing.cell, 20);
  EXPECT_EQ(closing.lead, 4);
  const CRender::Placement opening = CRender::PlaceChar(30, 6, 2);
  EXPECT_EQ(opening.cell, 20);
  EXPECT_EQ(opening.lead, 11);
  const CRender::Placement other = CRender::PlaceChar(30, 6, 3);
  EXPECT_EQ(other.cell, 30);
  EXPECT_EQ(other.lead, 0);

  // "。" is drawn at its lead inside the cell, and the pen moves by the cell.
  RenderFixture f(640);
  auto record = RenderFixture::node(U"。中");
  int position = 0;
  int result = 0;
  const std::vector<lineinfo> lines = f.draw(*record, position, result);
  const tagmyCharCacheNode* mark = f.chinese->Glyph(U'。');
  const CRender::Placement cell = CRender::PlaceChar(mark->advance, mark->width, 1);
  ASSERT_EQ(lines[0].words.size(), 2u);
  EXPECT_EQ(lines[0].words[0].x, 50 + cell.lead);
  EXPECT_EQ(lines[0].words[1].x, 50 + cell.cell + f.render.GetCharSpacing());
}

TEST(CRender, PicturesFillThePage) {
  CRender render;
  // The free area is 540 × 900 with margins of 50. Measuring needs neither page nor picture, hence
  // the null pointers.
  render.Init(640, 1000, {});
  Content node;
  // 900 rows are exactly what is left: placed, but the line spacing ends the page.
  EXPECT_EQ(render.DrawContentImage(nullptr, nullptr, 540, 900, &node, nullptr, true), 0);
  // Ending the page has already put the pen back at the top for the next picture.
  EXPECT_TRUE(render.AtPageStart());
  EXPECT_EQ(render.DrawContentImage(nullptr, nullptr, 540, 100, &node, nullptr, true), 1);
  EXPECT_EQ(render.GetPenY(), 50 + 100 + 6);
  EXPECT_EQ(render.DrawContentImage(nullptr, nullptr, 541, 10, &node, nullptr, true), -2);
  // The pen stands at 156, so 794 rows are left: a picture that an empty page would take is
  // refused here.
  EXPECT_EQ(render.DrawContentImage(nullptr, nullptr, 10, 900, &node, nullptr, true), -2);
  EXPECT_EQ(render.DrawContentImage(nullptr, nullptr, 10, 10, nullptr, nullptr, true), -1);

  // Drawn centred in the free width, every pixel copied.
  SZImageBit24 page;
  page.Init(640, 1000);
  SZImageBit24 picture;
  picture.Init(20, 10);
  for (int row = 0; row < 10; ++row) {
    for (int x = 0; x < 20; ++x) picture.SetDesPixel(x, row, SZImageBase::MakeRGBQuad(200, 10, 10), 255);
  }
  // The measuring calls above moved the pen to 156; without this the picture would not start at
  // 50.
  render.StartPage();
  MultimediaPage rect;
  EXPECT_EQ(render.DrawContentImage(&page, &picture, 20, 10, &node, &rect, false), 1);
  EXPECT_EQ(rect.x0, 50 + (540 - 20) / 2);
  EXPECT_EQ(rect.y0, 50);
  EXPECT_EQ(rect.kind, MultimediaPage::kPicture);
  // Rows are stored from the bottom up, so page row 50 is stored row 949.
  EXPECT_EQ(page.GetOriPixel(rect.x0, 1000 - 1 - 50), 0xC80A0Au);
  EXPECT_EQ(page.GetOriPixel(rect.x0 - 1, 1000 - 1 - 50), 0u);
}

TEST(CRender, SuperscriptRunsAreRaisedWithoutMovingTheLine) {
  RenderFixture f(640);
  auto record = RenderFixture::node(U"中");
  record->contentType |= Content::kTypeSuperscript;
  int position = 0;
  int result = 0;
  const std::vector<lineinfo> lines = f.draw(*record, position, result);
  ASSERT_EQ(lines.size(), 1u);
  // The record's y is lifted by the half-width advance while the pen stays at 50, so text that
  // follows keeps its line.
  EXPECT_EQ(lines[0].words[0].y, 50 - f.chinese->GetHalfWidthAdvanceCH());
  EXPECT_EQ(f.render.GetPenY(), 50);
}

TEST(CRender, RunColours) {
  Content styled;
  styled.hasStyle = 1;
  styled.style.hasColor = 1;
  styled.style.color = SZImageBase::MakeRGBQuad(10, 0, 0);
  const tagmyRGBQUAD text = SZImageBase::MakeRGBQuad(250, 0, 0);
  // A run's own colour is adapted to the text colour and not taken as it is: red 10 beside text of
  // red 250 becomes 4. A link without a style turns blue whatever the text colour.
  EXPECT_EQ(CRender::RunColour(styled, text).rgbRed, 4);
  Content link;
  link.contentType |= Content::kTypeLink;
  EXPECT_EQ(CRender::RunColour(link, text), SZImageBase::MakeRGBQuad(0, 0, 255));
  Content plain;
  EXPECT_EQ(CRender::RunColour(plain, text), text);

  // Drawn in that colour: the darkest pixel of the glyph has red 4.
  RenderFixture f(640);
  auto record = RenderFixture::node(U"中");
  record->hasStyle = 1;
  record->style.hasColor = 1;
  record->style.color = SZImageBase::MakeRGBQuad(10, 0, 0);
  f.render.SetTextColor(text);
  int position = 0;
  int result = 0;
  f.draw(*record, position, result);
  bool found = false;
  for (int row = 0; row < 1136 && !found; ++row) {
    // Needs a fully covered pixel, since a blended edge would mix in the page's colour.
    for (int x = 0; x < 640 && !found; ++x) found = f.page.GetOriPixel(x, row) == 0x040000u;
  }
  EXPECT_TRUE(found);
}

TEST(CRender, PagesEndWhereMeasuringEndsThem) {
  // Long text measured and drawn on the same small page: the same ends.
  std::u32string text;
  // 200 copies of 20 characters mix quotes, closing marks, a Latin word and digits, so page ends
  // fall on different break rules.
  for (int i = 0; i < 200; ++i) text += U"读书“学习”，library 2026。";
  auto record = RenderFixture::node(text);
  // Two renderers, so that measuring cannot disturb the pen used for drawing.
  RenderFixture measure(320, 480);
  RenderFixture draw(320, 480);
  int start = 0;
  for (int pageNumber = 0; pageNumber < 50 && start >= 0; ++pageNumber) {
    int measured = 0;
    int drawn = 0;
    std::vector<lineinfo> lines;
    const int a = measure.render.DrawContentText(nullptr, measure.chinese, measure.latin, 0, record.get(), start,
                                                 measured, nullptr, nullptr, true);
    const int b = draw.render.DrawContentText(&draw.page, draw.chinese, draw.latin, 0, record.get(), start, drawn,
                                              &lines, nullptr, false);
    ASSERT_EQ(a, b);
    ASSERT_EQ(measured, drawn) << pageNumber;
    if (a == 1) break;
    // The position is the last character placed, so the next page begins one after it.
    start = measured + 1;
  }
}

}  // namespace
