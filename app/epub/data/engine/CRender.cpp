/*
 * Lays out text and pictures on a page around one pen position, and repaints highlighted words.
 * DrawContentText fills a line using the widths from Advance, lets Punctuation settle the break
 * and hands the line to DrawLine, which spreads the spare room and passes glyphs to RenderChar.
 * Measuring follows the same path without DrawLine, so a change to a width or pen step must hold
 * for both. The pen, the previous glyph for kerning and the y of the last drawn line carry over
 * between calls until StartPage resets them. DrawHighLight works afterwards from the word records
 * DrawLine left behind.
 */
#include "app/epub/data/engine/CRender.h"

#include <cstring>

#include "app/epub/data/engine/Content.h"
#include "app/epub/data/engine/MAlgorithm.h"
#include "app/epub/data/engine/SZFTFont.h"

namespace crender_detail {

bool isWhite(char32_t c) { return c == U'\t' || c == 0x20 || c == 0x3000; }
bool isLatin(char32_t c) { return MAlgorithm::isEngChar(c) != 0; }

// A character that takes a share of the justification: one that is neither a Latin
// letter nor white space, or white space after a Latin letter.
bool takesShare(std::u32string_view line, size_t k) {
  // In "ab cd" the space takes a share because it follows a letter, while the letters take none,
  // so a Latin word is not pulled apart. A second space in a row follows white space and takes
  // none.
  const char32_t c = line[k];
  if (isWhite(c)) return k > 0 && isLatin(line[k - 1]);
  return !isLatin(c);
}

}  // namespace crender_detail

// Both fonts with their widths, and the node's glyph style, gathered once per call. Measuring and
// drawing each build it through Of, so they work with the same numbers.
struct CRender::Metrics {
  SZFTFont* chinese;
  SZFTFont* latin;
  int chFull;
  int chHalf;
  int laFull;
  SZGlyphStyle style;

  static Metrics Of(SZFTFont* chinese, SZFTFont* latin, const Content& node) {
    SZGlyphStyle style;
    if (node.hasStyle) {
      style.bold = node.style.bold != 0;
      style.italic = node.style.italic != 0;
    }
    return {chinese, latin, chinese->GetFullWidthAdvanceCH(), chinese->GetHalfWidthAdvanceCH(),
            latin->GetFullWidthAdvance(), style};
  }
};

CRender::CRender(const CRender& other) { *this = other; }

// Written by hand because the atomic stop switch cannot be copied by default. A new setting or pen
// field must be added here too. The buffers m_text and m_line are left out: DrawContentText
// refills them before it reads them.
CRender& CRender::operator=(const CRender& other) {
  if (this == &other) return *this;
  m_indent = other.m_indent;
  m_lineSpacing = other.m_lineSpacing;
  m_charSpacing = other.m_charSpacing;
  m_paragraphSpacing = other.m_paragraphSpacing;
  m_left = other.m_left;
  m_right = other.m_right;
  m_top = other.m_top;
  m_bottom = other.m_bottom;
  m_width = other.m_width;
  m_height = other.m_height;
  m_colour = other.m_colour;
  m_penX = other.m_penX;
  m_penY = other.m_penY;
  m_prevGlyph = other.m_prevGlyph;
  m_curGlyph = other.m_curGlyph;
  m_lastLineY = other.m_lastLineY;
  // The copy of a stopped renderer starts out stopped as well.
  m_stop.store(other.m_stop.load());
  return *this;
}

// The pen goes to the margins as they are now; the margin setters for left and top move it again
// if they are called later. The stop switch keeps its state.
void CRender::Init(int width, int height, tagmyRGBQUAD colour) {
  m_width = width;
  m_height = height;
  m_colour = colour;
  StartPage();
}

void CRender::StartPage() {
  m_penX = m_left;
  m_penY = m_top;
  m_lastLineY = m_top;
  // -1 stands for no previous glyph, so kerning does not reach back to the page before.
  m_prevGlyph = -1;
  m_curGlyph = -1;
}

void CRender::EndPage() { StartPage(); }

// Taking CalcFloat as a plain product, an advance of 24 gives a cell of 16. A glyph 4 wide then
// leaves 12 spare, and its lead is 3 for class 1 (near the left) or 9 for class 2 (near the
// right).
CRender::Placement CRender::PlaceChar(int advance, int bitmapWidth, int placementClass) {
  if (placementClass != 1 && placementClass != 2) return {advance, 0};
  const int cell = MAlgorithm::CalcFloat(advance, 2.0f / 3.0f);
  const int lead = MAlgorithm::CalcFloat(cell - bitmapWidth, placementClass == 1 ? 0.25f : 0.75f);
  return {cell, lead};
}

tagmyRGBQUAD CRender::RunColour(const Content& node, tagmyRGBQUAD text) {
  if (node.hasStyle && node.style.hasColor) {
    // The channels are added and wrap at 256, so the node's colour comes out unchanged over black
    // text. Over a red of 200, a node red of 100 gives 300 % 256 = 44.
    return {uint8_t((text.rgbBlue + node.style.color.rgbBlue) % 256),
            uint8_t((text.rgbGreen + node.style.color.rgbGreen) % 256),
            uint8_t((text.rgbRed + node.style.color.rgbRed) % 256), 0};
  }
  // Blue comes first in the quad, so this is pure blue. A link with a colour of its own has
  // already returned above.
  if (node.contentType & Content::kTypeLink) return {255, 0, 0, 0};
  return text;
}

// White space returns before the previous glyph is touched, so the next glyph is kerned against
// the one before the space. The call changes m_prevGlyph; whoever measures a line and then draws
// it must put the old value back in between.
int CRender::Advance(const Metrics& m, char32_t c, int spacing, const tagmyCharCacheNode** glyphOut, int* leadOut) {
  if (glyphOut) *glyphOut = nullptr;
  if (leadOut) *leadOut = 0;
  // With an indent of 2, a full width of 24 and a spacing of 1, a tab moves the pen 50 pixels.
  if (c == U'\t') return m_indent * (m.chFull + spacing);
  if (c == 0x20) return m.chHalf + spacing;
  if (c == 0x3000) return m.chFull + spacing;
  if (crender_detail::isLatin(c)) {
    const tagmyCharCacheNode* glyph = m.latin->Glyph(c, m.style);
    if (glyph == nullptr) return m.laFull;
    m_curGlyph = int(glyph->glyphIndex);
    const int kerning = m.latin->GetTwoCharKerning(m_prevGlyph, m_curGlyph);
    m_prevGlyph = m_curGlyph;
    if (glyphOut) *glyphOut = glyph;
    // Character spacing is left out between Latin letters, which keeps a word together; the
    // spacing applies to the other characters that have a glyph.
    return kerning + glyph->width;
  }
  const tagmyCharCacheNode* glyph = m.chinese->Glyph(c, m.style);
  if (glyph == nullptr) return m.chFull;
  m_curGlyph = int(glyph->glyphIndex);
  const int kerning = m.chinese->GetTwoCharKerning(m_prevGlyph, m_curGlyph);
  m_prevGlyph = m_curGlyph;
  if (glyphOut) *glyphOut = glyph;
  const int placement = MAlgorithm::returnCharLeftRight(c);
  if (placement == 1 || placement == 2) {
    const Placement cell = PlaceChar(glyph->advance, glyph->width, placement);
    if (leadOut) *leadOut = cell.lead;
    return cell.cell + kerning + spacing;
  }
  if (placement == 4) return glyph->advance + kerning + spacing;
  // The remaining classes move by the bitmap's width, not by the font's advance, so the character
  // spacing is what separates them.
  return glyph->width + kerning + spacing;
}

int CRender::DrawContentText(SZImageBit24* page, SZFTFont* chinese, SZFTFont* latin, int contentIndex,
                             const Content* node, int startOffset, int& position, std::vector<lineinfo>* words,
                             std::vector<MultimediaPage>* links, bool measureOnly) {
  if (node == nullptr || chinese == nullptr || latin == nullptr) return -1;
  // Offsets and position count in this joined string. A lead of 2, a text of 10 and a line break
  // give a length of 13, with the break at offset 12.
  m_text.assign(node->leadText);
  m_text.append(node->text());
  if (node->lineBreakAfter) m_text.push_back(U'\n');
  const int length = int(m_text.size());
  const Metrics m = Metrics::Of(chinese, latin, *node);
  const int leadLength = int(node->leadText.size());
  if (startOffset < 0) startOffset = 0;

  // The indent is added at the first character of the text proper, behind any leading run. A call
  // that resumes further on in the paragraph gets none.
  if (node->style.align == StyleSheet::kAlignLeft && node->paragraphStart &&
      ((leadLength == 0 && startOffset == 0) || (leadLength > 0 && startOffset == leadLength))) {
    m_penX += m_indent * (m.chFull + m_charSpacing);
  }
  if (m_height - m_bottom < m_penY + m.chFull) {
    // Nothing was placed, so position is one before the start and a caller that resumes at
    // position + 1 begins at the same offset. EndPage drops the indent just added, and the resumed
    // call adds it again.
    position = startOffset - 1;
    EndPage();
    return 0;
  }

  const int rightEdge = m_width - m_right;
  // Each line is measured and drawn from this same kerning state. Without the resets below,
  // drawing would start from the last measured glyph and could give other widths than measuring
  // did.
  const int savedGlyph = m_prevGlyph;
  int x = m_penX;
  int lineStart = startOffset;
  m_line.clear();
  for (int i = startOffset;; ++i) {
    if (IsStopped()) {
      // A stop also returns 1, but position is then an offset and not -2, which tells it apart
      // from a finished node.
      position = i;
      return 1;
    }
    position = i;
    if (i >= length) {
      if (!m_line.empty()) {
        if (measureOnly) {
          // The line stays open: the pen stops behind the last character and the next node
          // continues from there. Drawing reaches the same x through DrawLine without
          // justification.
          m_penX = x;
        } else {
          m_prevGlyph = savedGlyph;
          int penX = m_penX;
          DrawLine(page, chinese, latin, penX, m_penY, m_line, contentIndex, node, lineStart, words, links, false);
          m_penX = penX;
        }
      }
      position = -2;
      return 1;
    }
    const char32_t c = m_text[size_t(i)];
    if (c == U'\n' || c == U'\r') {
      if (!measureOnly && !m_line.empty()) {
        int penX = m_penX;
        // Alignment needs a line that starts at the left margin, since a line begun by an earlier
        // node is already partly drawn. With the right edge at 750 and the text ending at 450,
        // right alignment shifts by 300 and centring by 150.
        if (penX == m_left) {
          if (node->style.align == StyleSheet::kAlignRight) penX += rightEdge - x;
          if (node->style.align == StyleSheet::kAlignCentre) penX += (rightEdge - x) / 2;
        }
        m_prevGlyph = savedGlyph;
        DrawLine(page, chinese, latin, penX, m_penY, m_line, contentIndex, node, lineStart, words, links, false);
      }
      m_line.clear();
      lineStart = i + 1;
      m_penX = x = m_left;
      // An empty line moves the pen down too, so blank paragraphs keep their height. The step uses
      // the Latin font's width, as does the page-end test below.
      m_penY += m.laFull + m_paragraphSpacing;
      m_prevGlyph = savedGlyph;
      if (m_penY <= m_height - m.laFull - m_bottom) continue;
      // A return of 0 with -2 means that the page is full and the node is finished as well;
      // otherwise the text goes on after this line end.
      position = i == length - 1 ? -2 : i;
      EndPage();
      return 0;
    }
    x += Advance(m, c, m_charSpacing, nullptr, nullptr);
    // A character wider than a whole line still takes one line of its own.
    if (x <= rightEdge || m_line.empty()) {
      m_line.push_back(c);
      continue;
    }
    if (!measureOnly && node->style.align == StyleSheet::kAlignRight && m_penX == m_left) {
      m_penX = m_left + rightEdge - x;
    }
    int back = 0;
    // A space that does not fit breaks the line as it stands, without the punctuation rules.
    if (c != 0x20 && c != 0x3000) {
      const size_t placed = m_line.size();
      Punctuation(m_text, i, m_line, back);
      // Rules that would empty the line would never let it end: the line keeps
      // what was placed.
      if (m_line.empty() || back >= int(placed)) {
        m_line.assign(m_text, size_t(lineStart), size_t(i - lineStart));
        back = 0;
      }
    }
    // First character of the next line: with i at 40 and two characters sent back, the next line
    // starts at 38.
    position = i - back;
    if (!measureOnly) {
      m_prevGlyph = savedGlyph;
      int penX = m_penX;
      DrawLine(page, chinese, latin, penX, m_penY, m_line, contentIndex, node, lineStart, words, links, true);
    }
    m_line.clear();
    lineStart = position;
    m_penX = x = m_left;
    m_penY += m.laFull + m_lineSpacing;
    m_prevGlyph = savedGlyph;
    if (m_penY > m_height - m.laFull - m_bottom) {
      // Turns the start of the next line into the last character placed on this page.
      position = position - 1;
      EndPage();
      return 0;
    }
    // The loop's own increment brings i to position, so the characters sent back are measured
    // again on the new line.
    i = position - 1;
  }
}

// The caller passes back as 0, as it stays untouched when no rule applies. Type 1 characters are
// kept from starting a line and type 2 characters from ending one.
void CRender::Punctuation(std::u32string_view text, int index, std::u32string& line, int& back) {
  const int length = int(text.size());
  if (!(index > 0 && index < length)) return;
  const char32_t at = text[size_t(index)];
  const int placement = MAlgorithm::returnCharLeftRight(at);
  if (index >= 2 && (placement == 3 || placement == 4) && MAlgorithm::isEngChar(text[size_t(index - 1)])) {
    // The hyphen is in the line but not in the text, so nothing goes back and the next line starts
    // at index.
    line.push_back(U'-');
    return;
  }
  if (MAlgorithm::returnCharType(at) == 1) {
    // The character before the mark goes down with it: for a mark at index 10 after an ordinary
    // character, back is 1 and the next line starts at 9.
    back = 1;
    if (line.empty()) return;
    line.pop_back();
    char32_t probe = text[size_t(index - 1)];
    // The bound on back keeps a long run of marks from eating the line; this loop raises it to 5
    // at most.
    while (MAlgorithm::returnCharType(probe) == 1 && back <= 4 && index - back >= 0) {
      probe = text[size_t(index - back)];
      ++back;
      if (line.empty()) return;
      line.pop_back();
    }
  }
  while (!line.empty() && MAlgorithm::returnCharType(line.back()) == 2) {
    ++back;
    line.pop_back();
    // Tested after the removal, so one type 2 character still goes down when the loop above has
    // already reached the bound.
    if (back > 4) break;
  }
}

int CRender::DrawLine(SZImageBit24* page, SZFTFont* chinese, SZFTFont* latin, int& penX, int penY,
                      std::u32string_view line, int contentIndex, const Content* node, int lineStart,
                      std::vector<lineinfo>* words, std::vector<MultimediaPage>* links, bool justify) {
  using crender_detail::isLatin;
  using crender_detail::isWhite;
  if (IsStopped()) return 1;
  if (chinese == nullptr || latin == nullptr || node == nullptr) return -1;
  if (line.empty()) return -3;
  // The pen is checked just at the line's start; a long line may still run past the right edge.
  if (penX < 0 || penX >= m_width || penY < 0 || penY >= m_height) return -2;
  const Metrics m = Metrics::Of(chinese, latin, *node);
  const size_t last = line.size() - 1;
  const bool lastLatin = isLatin(line[last]);

  // The gaps that take the justification: the characters that take a share, but
  // never the last one (the line ends with it).
  auto isGap = [&](size_t k) { return crender_detail::takesShare(line, k) && !(k == last && !lastLatin); };
  int share = 0;
  int extra = 0;
  if (justify && line[last] != U'\n') {
    // This pass only measures, so the kerning state is put back for the drawing pass to repeat the
    // same advances.
    const int savedGlyph = m_prevGlyph;
    int end = penX;
    int gaps = 0;
    for (size_t k = 0; k < line.size(); ++k) {
      end += Advance(m, line[k], m_charSpacing, nullptr, nullptr);
      if (crender_detail::takesShare(line, k)) ++gaps;
    }
    m_prevGlyph = savedGlyph;
    // After the last character is discounted, at least one gap must remain to divide by.
    if (gaps + (lastLatin ? 1 : 0) >= 2) {
      const int remaining = m_width - m_right - end;
      if (!lastLatin) --gaps;
      if (gaps > 0) {
        // With 17 pixels left and 5 gaps, the share is 3 and the first 2 gaps get one pixel more.
        // An overfull line gives a negative share, such as -2 for -7 over 3 gaps, which squeezes
        // it; extra stays 0 then.
        share = remaining / gaps;
        extra = remaining > 0 ? remaining % gaps : 0;
      }
    }
  }

  const tagmyRGBQUAD colour = RunColour(*node, m_colour);
  // The word records, link box and underline use this raised y too, so they follow a superscript.
  const int y = penY - ((node->contentType & Content::kTypeSuperscript) ? m.chHalf : 0);
  if (words != nullptr) {
    if (words->empty()) words->emplace_back();
    // A new record starts when the pen is more than a full width below the last drawn line. With a
    // width of 24 and the last line at 100, y 130 starts one, while y 100 adds to the current one,
    // so nodes sharing a line share its record.
    if (m_lastLineY + m.chFull < penY && !words->back().words.empty()) words->emplace_back();
  }
  const int startX = penX;
  bool recorded = false;
  bool drewGlyph = false;
  for (size_t k = 0; k < line.size(); ++k) {
    if (IsStopped()) return 1;
    const char32_t c = line[k];
    if (c == U'\n' || c == U'\r') break;
    const bool gap = isGap(k);
    int bonus = 0;
    if (gap && extra > 0) {
      bonus = 1;
      --extra;
    }
    const tagmyCharCacheNode* glyph = nullptr;
    int lead = 0;
    const int advance = Advance(m, c, m_charSpacing, &glyph, &lead) + (gap ? share : 0) + bonus;
    int width = 0;
    int drawX = penX;
    if (c == U'\t') {
      width = m_indent * m.chFull;
    } else if (c == 0x20) {
      width = m.chHalf;
    } else if (c == 0x3000) {
      width = m.chFull;
    } else if (glyph != nullptr) {
      width = glyph->width;
      // The lead moves the glyph inside its cell; the pen itself moves by the whole advance.
      if (!isLatin(c)) drawX = penX + lead;
      if (page != nullptr) RenderChar(*page, *glyph, drawX, y, m.chFull, colour);
      if (!drewGlyph) {
        // Set by the first glyph, even without a page. A line of nothing but white space leaves it
        // alone.
        m_lastLineY = y;
        drewGlyph = true;
      }
    }
    const bool record = glyph != nullptr || isWhite(c);
    // Spaces at the start of a line are not recorded until some other character has been, though
    // they still move the pen. A character without a glyph leaves no record either, unless it is
    // white space.
    if (words != nullptr && record && !((c == 0x20 || c == 0x3000) && !recorded)) {
      wordinfo word;
      // Counted after any new record was added, so the first line is 1. DrawHighLight groups words
      // by this number.
      word.lineNumber = int(words->size());
      word.code = c;
      word.contentIndex = contentIndex;
      word.offset = lineStart + int(k);
      word.x = drawX;
      word.y = y;
      word.width = width;
      word.height = m.chFull;
      word.headingLevel = node->headingLevel;
      word.style = node->style;
      words->back().words.push_back(std::move(word));
      recorded = true;
    }
    penX += advance;
  }

  // A link that wraps leaves one box per line, each with the same target.
  if ((node->contentType & Content::kTypeLink) && links != nullptr) {
    MultimediaPage link;
    link.x0 = startX;
    link.y0 = y;
    link.x1 = penX;
    link.y1 = y + m.chFull;
    link.kind = MultimediaPage::kLink;
    link.target = node->refPath;
    links->push_back(std::move(link));
  }
  if (node->hasStyle && node->style.underline && node->style.hasDecoration && page != nullptr) {
    const int32_t lineY = y + m.chFull + 2;
    page->DrawLine({startX, lineY}, {penX - m_charSpacing, lineY}, colour);
  }
  return 0;
}

// The baseline lies at y + lineHeight and the glyph's top is measured up from it: for y 100, a
// line height of 24 and a top of 18, the first row lands on page row 106.
int CRender::RenderChar(SZImageBit24& page, const tagmyCharCacheNode& glyph, int x, int y, int lineHeight,
                        tagmyRGBQUAD colour) {
  if (glyph.bitmap.empty()) return -1;
  if (lineHeight == 0) lineHeight = glyph.advance;
  const int top = y + lineHeight - glyph.top;
  if (glyph.pixelMode == 2) {
    page.DrawCoverage(x, top, colour, glyph.bitmap.data(), glyph.width, glyph.rows, glyph.pitch);
    return 0;
  }
  const int height = page.GetHeight();
  for (int r = 0; r < glyph.rows; ++r) {
    const uint8_t* row = glyph.bitmap.data() + size_t(r) * size_t(glyph.pitch);
    for (int c = 0; c < glyph.width; ++c) {
      // One bit per pixel, the leftmost in the highest bit: column 10 is bit 5 of byte 1. Bitmap
      // rows count from the bottom, hence the flipped row number.
      if ((row[c / 8] >> (7 - c % 8)) & 1) page.SetDesPixel(x + c, height - 1 - (top + r), colour, 255);
    }
  }
  return 0;
}

// Nothing is scaled here: a picture larger than the given size shows its top left part. A size
// that does not fit returns -2 with the pen unmoved, so the caller can try again on a fresh page.
int CRender::DrawContentImage(SZImageBit24* page, const SZImageBase* picture, int width, int height,
                              const Content* node, MultimediaPage* rect, bool measureOnly) {
  if (node == nullptr || (!measureOnly && picture == nullptr)) return -1;
  const int freeWidth = m_width - m_penX - m_right;
  if (width > freeWidth || height > m_height - m_penY - m_bottom) return -2;
  if (!measureOnly && page != nullptr) {
    // Centred in the room right of the pen: 700 free and a width of 300 put it 200 pixels in.
    const int x = m_penX + (freeWidth - width) / 2;
    const int pageHeight = page->GetHeight();
    const int pictureHeight = picture->GetHeight();
    // A 24-bit picture of the drawn size has the page's pixel layout: its rows are
    // copied whole (the same bytes as writing each pixel opaque).
    const bool rowsAsTheyAre = picture->GetBitCount() == 24 && picture->GetWidth() >= width &&
                               pictureHeight >= height && x >= 0 && x + width <= page->GetWidth() &&
                               m_penY >= 0 && m_penY + height <= pageHeight;
    for (int r = 0; r < height; ++r) {
      // Both bitmaps keep the bottom row first, so the two row numbers are turned round: on a page
      // 800 high with the pen at 50, the picture's top row goes to row 749.
      const int pageRow = pageHeight - 1 - (m_penY + r);
      const int pictureRow = pictureHeight - 1 - r;
      if (rowsAsTheyAre) {
        std::memcpy(page->GetBits(pageRow) + size_t(x) * 3, picture->GetBits(pictureRow), size_t(width) * 3);
        continue;
      }
      for (int c = 0; c < width; ++c) {
        const uint32_t value = picture->GetOriPixel(c, pictureRow);
        page->SetDesPixel(x + c, pageRow,
                          SZImageBase::MakeRGBQuad(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)), 255);
      }
    }
    if (rect != nullptr) {
      rect->x0 = x;
      rect->y0 = m_penY;
      rect->x1 = x + width;
      rect->y1 = m_penY + height;
      rect->kind = MultimediaPage::kPicture;
      rect->target = node->refPath;
    }
  }
  m_penY += height + m_lineSpacing;
  // The picture takes its rows whole; what follows starts at the left margin.
  m_penX = m_left;
  // The line spacing counts as well: a picture ending at 748 with a spacing of 6 puts the pen at
  // 754, past a limit of 750, and the page is full although the picture fitted.
  if (m_penY <= m_height - m_bottom) return 1;
  EndPage();
  return 0;
}

int CRender::DrawBackGround(SZImageBit24& page, int x, int y, int width, int height, tagmyRGBQUAD colour) {
  const int top = y + m_lineSpacing / 2;
  const int pageHeight = page.GetHeight();
  // Tested before any pixel is set, so a box that reaches too low paints nothing at all.
  if (top + height > pageHeight) return -2;
  const int from = x < 0 ? 0 : x;
  const int to = x + width > page.GetWidth() ? page.GetWidth() : x + width;
  for (int r = top < 0 ? 0 : top; r < top + height; ++r) {
    for (int c = from; c < to; ++c) page.SetDesPixel(c, pageHeight - 1 - r, colour, 255);
  }
  return 0;
}

// Words of one line must stand together and run from left to right, because the box takes its left
// edge from the first and its right edge from the last. An empty list returns 0.
int CRender::DrawHighLight(SZImageBit24& page, SZFTFont* chinese, SZFTFont* latin, const std::vector<wordinfo>& words,
                           tagmyRGBQUAD colour) {
  if (chinese == nullptr || latin == nullptr) return -1;
  const int chFull = chinese->GetFullWidthAdvanceCH();
  int result = 0;
  for (size_t first = 0; first < words.size();) {
    size_t end = first + 1;
    while (end < words.size() && words[end].lineNumber == words[first].lineNumber) ++end;
    int top = words[first].y;
    int bottom = words[first].y + words[first].height;
    // Superscripts sit higher than their neighbours, so the box spans the highest top and the
    // lowest bottom.
    for (size_t k = first; k < end; ++k) {
      if (words[k].y < top) top = words[k].y;
      if (words[k].y + words[k].height > bottom) bottom = words[k].y + words[k].height;
    }
    const int left = words[first].x;
    const int right = words[end - 1].x + words[end - 1].width;
    // The box is painted opaque over the old glyphs, so it must come before they are drawn again.
    // A box that fails is noted in the result, and its glyphs and the later lines are still drawn.
    if (DrawBackGround(page, left, top, right - left, bottom - top, colour) == -2) result = -2;
    for (size_t k = first; k < end; ++k) {
      const wordinfo& word = words[k];
      SZGlyphStyle style{word.style.bold != 0, word.style.italic != 0};
      SZFTFont* font = crender_detail::isLatin(word.code) ? latin : chinese;
      if (const tagmyCharCacheNode* glyph = font->Glyph(word.code, style)) {
        // The recorded x already includes the lead, so the glyph lands where DrawLine put it,
        // provided the fonts still have the same size.
        RenderChar(page, *glyph, word.x, word.y, chFull, m_colour);
      }
    }
    first = end;
  }
  return result;
}
