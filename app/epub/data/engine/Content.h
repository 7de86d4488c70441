#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/epub/data/engine/StyleSheet.h"

// One record the layout engine lays out: a run of text with one formatting, or one
// image. A record's place in its list is its content number. Wide texts are empty
// when a record has none; an image's text is its alternative text (alt), shown in
// its place when the picture is missing from the book.
//
// Records are held by shared pointers: the book model's list and the layout engine's
// cache may both hold a record, and whichever lets go last releases it. A record is
// never copied (StyleSheet's assignment is a merge, not a copy).
class Content {
 public:
  static constexpr uint32_t kTypeText = 1;
  static constexpr uint32_t kTypeImage = 16;
  static constexpr uint32_t kTypeLink = 0x1000;          // text inside a link
  static constexpr uint32_t kTypeSuperscript = 0x10000;  // text inside sup

  Content() = default;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  // The leading run of spaces, line feeds and ideographic spaces (drawn).
  std::u32string leadText;
  // The trailing run of the same characters (not drawn).
  std::u32string tailText;
  StyleSheet style;
  // Text inside a link: the link's target (entry path, with "#" and the anchor when
  // there is one); an image: the picture's entry path.
  std::string refPath;
  // A style rule or inline style was merged into `style`.
  uint8_t hasStyle = 0;
  uint32_t contentType = kTypeText;
  int headingLevel = 0;  // 1..6 for text of h1..h6
  uint8_t paragraphStart = 0;
  uint8_t lineBreakAfter = 0;
  // How an image is sized: its own size, or, inside an SVG wrapper whose size is the
  // page's (<svg width="100%" viewBox…><image …/></svg>, as covers are written), the
  // page's free area, in proportion or, for preserveAspectRatio="none", whole.
  enum class ImageFit : uint8_t { kNatural, kViewport, kViewportStretch };
  ImageFit imageFit = ImageFit::kNatural;
  // A drawing written into the document (an svg element without a picture inside):
  // its SVG markup, which the image record draws in place of an entry's bytes.
  std::shared_ptr<const std::vector<uint8_t>> inlinePicture;

  bool isImage() const { return (contentType & kTypeImage) != 0; }

  // The text between the leading and trailing runs; textData() is the same,
  // zero-terminated.
  std::u32string_view text() const { return std::u32string_view(m_storage).substr(m_textStart); }
  const char32_t* textData() const { return m_storage.c_str() + m_textStart; }
  void setText(std::u32string text) {
    m_storage = std::move(text);
    m_textStart = 0;
    m_ownsLine = false;
  }

  // A TXT record keeps its whole converted line; its text starts after the line's
  // leading run.
  void setOwnedText(std::u32string line, size_t textStart) {
    m_storage = std::move(line);
    m_textStart = textStart < m_storage.size() ? textStart : m_storage.size();
    m_ownsLine = true;
  }
  // TXT records: the whole line; empty for the others.
  std::u32string_view ownedText() const { return m_ownsLine ? std::u32string_view(m_storage) : std::u32string_view(); }

 private:
  std::u32string m_storage;
  size_t m_textStart = 0;
  bool m_ownsLine = false;
};

using ContentPtr = std::shared_ptr<Content>;
