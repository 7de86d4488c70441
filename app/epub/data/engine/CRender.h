#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/epub/data/engine/SZImage.h"
#include "app/epub/data/engine/StyleSheet.h"

class Content;
class SZFTFont;
class SZImageBase;
struct tagmyCharCacheNode;

// Where one character was drawn. Line number: how many line records the page had
// when it was drawn.
struct wordinfo {
  int lineNumber = 0;
  char32_t code = 0;
  int contentIndex = 0;
  int offset = 0;  // in the node's leading run followed by its text
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int headingLevel = 0;
  StyleSheet style;
};

// One visual line; its box is completed from its words once the page is drawn.
struct lineinfo {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<wordinfo> words;
};

// The word records of one page.
struct pageWordinfo {
  int fileIndex = 0;
  int count = 1;
  std::vector<lineinfo> lines;
};

// A link run (kind 2) or a picture (kind 1) on a page.
struct MultimediaPage {
  static constexpr int kPicture = 1;
  static constexpr int kLink = 2;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int kind = 0;
  std::string target;
  std::string second;
};

// Lays the content records of a chapter out on pages: Chinese line breaking with a
// hyphen rule for Latin words, justified full lines, aligned paragraph ends,
// pictures. The same code measures (finds where pages end, draws and records
// nothing) and draws (blends glyphs into the 24-bit page and records every
// character); both move the pen identically, so the page ends found by measuring
// are the ones drawing produces.
//
// The pen is the top-left corner of the next character's line box; it carries over
// from node to node and from call to call, and goes back to (left, top) whenever a
// page is full. The stop switch may be set from another thread.
class CRender {
 public:
  // A glyph's narrowed cell and its lead inside it, by placement class.
  struct Placement {
    int cell = 0;
    int lead = 0;
  };

  CRender() = default;
  // Settings, pen and stop switch; never line records.
  CRender(const CRender& other);
  CRender& operator=(const CRender& other);

  void Init(int width, int height, tagmyRGBQUAD colour);

  void SetMrginLeft(int value) { m_left = value; m_penX = value; }
  void SetMrginTop(int value) { m_top = value; m_penY = value; m_lastLineY = value; }
  void SetMrginRight(int value) { m_right = value; }
  void SetMrginBottom(int value) { m_bottom = value; }
  void SetIndent(int characters) { m_indent = characters; }
  void SetLineSpacing(int pixels) { m_lineSpacing = pixels; }
  void SetCharSpacing(int pixels) { m_charSpacing = pixels; }
  void SetParagraphSpacing(int pixels) { m_paragraphSpacing = pixels; }
  void SetTextColor(tagmyRGBQUAD colour) { m_colour = colour; }

  int GetMrginLeft() const { return m_left; }
  int GetMrginRight() const { return m_right; }
  int GetMrginTop() const { return m_top; }
  int GetMrginBottom() const { return m_bottom; }
  int GetIndent() const { return m_indent; }
  int GetLineSpacing() const { return m_lineSpacing; }
  int GetCharSpacing() const { return m_charSpacing; }
  int GetParagraphSpacing() const { return m_paragraphSpacing; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  tagmyRGBQUAD GetTextColor() const { return m_colour; }

  int GetPenX() const { return m_penX; }
  int GetPenY() const { return m_penY; }
  void SetPen(int x, int y) { m_penX = x; m_penY = y; }
  // Back to (left, top) for a fresh page.
  void StartPage();
  bool AtPageStart() const { return m_penX == m_left && m_penY == m_top; }

  void SetStop(bool on) { m_stop.store(on, std::memory_order_relaxed); }
  bool IsStopped() const { return m_stop.load(std::memory_order_relaxed); }

  // Lays out the node's text from `startOffset`: 1 the node is finished (position
  // −2) or stopped; 0 the page is full (position: the last character placed on the
  // page); −1 a font or the node is missing. With `measureOnly` the page, words and
  // links are not touched (and may be null).
  int DrawContentText(SZImageBit24* page, SZFTFont* chinese, SZFTFont* latin, int contentIndex, const Content* node,
                      int startOffset, int& position, std::vector<lineinfo>* words,
                      std::vector<MultimediaPage>* links, bool measureOnly);

  // Draws one line from (penX, penY); penX is left after its last character.
  // 0 drawn, 1 stopped, −1 a font or node missing, −2 the pen outside the page,
  // −3 an empty line.
  int DrawLine(SZImageBit24* page, SZFTFont* chinese, SZFTFont* latin, int& penX, int penY,
               std::u32string_view line, int contentIndex, const Content* node, int lineStart,
               std::vector<lineinfo>* words, std::vector<MultimediaPage>* links, bool justify);

  // The line-break rules for the character at `index` that did not fit: removes
  // characters from the end of `line` (or appends "-") and counts in `back` how many
  // characters go to the next line.
  static void Punctuation(std::u32string_view text, int index, std::u32string& line, int& back);

  // Blends one glyph: its pixel (c, r) lands at (x + c, y + lineHeight − top + r),
  // page rows from the top. −1 without a bitmap, else 0. A line height of 0 means
  // the glyph's advance.
  static int RenderChar(SZImageBit24& page, const tagmyCharCacheNode& glyph, int x, int y, int lineHeight,
                        tagmyRGBQUAD colour);

  // Places a picture already fitted to `width` × `height` (the picture itself is
  // needed only when drawing): 1 the page has room left, 0 the page is full after it,
  // −1 no picture or node, −2 it does not fit. When drawing, `rect` receives where it
  // went.
  int DrawContentImage(SZImageBit24* page, const SZImageBase* picture, int width, int height, const Content* node,
                       MultimediaPage* rect, bool measureOnly);

  // Fills the boxes of a run of word records (one per line) and draws their glyphs
  // again in the text colour: 0, −1 without fonts, −2 when a box reaches below the
  // page.
  int DrawHighLight(SZImageBit24& page, SZFTFont* chinese, SZFTFont* latin, const std::vector<wordinfo>& words,
                    tagmyRGBQUAD colour);
  // Fills a box (page rows from the top, shifted down by half the line spacing,
  // columns clipped to the page): 0, −2 when it reaches below the page.
  int DrawBackGround(SZImageBit24& page, int x, int y, int width, int height, tagmyRGBQUAD colour);

  // The narrowed cell of placement classes 1 and 2 and the glyph's lead in it; other
  // classes keep the advance and no lead.
  static Placement PlaceChar(int advance, int bitmapWidth, int placementClass);
  // The colour a node's text is drawn in over the text colour.
  static tagmyRGBQUAD RunColour(const Content& node, tagmyRGBQUAD textColour);

 private:
  struct Metrics;
  struct Justify;

  // How far the character moves the pen (with `spacing` as character spacing) and
  // its glyph, if any; updates the previous glyph.
  int Advance(const Metrics& metrics, char32_t c, int spacing, const tagmyCharCacheNode** glyph, int* lead);
  void EndPage();

  int m_indent = 2;
  int m_lineSpacing = 6;
  int m_charSpacing = 1;
  int m_paragraphSpacing = 15;
  int m_left = 50;
  int m_right = 50;
  int m_top = 50;
  int m_bottom = 50;
  int m_width = 0;
  int m_height = 0;
  tagmyRGBQUAD m_colour;
  int m_penX = 50;
  int m_penY = 50;
  int m_prevGlyph = -1;
  int m_curGlyph = -1;
  int m_lastLineY = 50;
  std::atomic<bool> m_stop{false};
  std::u32string m_text;  // the node's text being laid out
  std::u32string m_line;  // the line being filled
};
