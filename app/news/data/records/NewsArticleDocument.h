#pragma once

#include <string>
#include <string_view>

// The native news page's own document around an article of a detail request. The
// article as it came is cut down to paragraphs, line breaks, links and images: each
// line after a break is indented by eight non-breaking spaces, every image with a
// double-quoted address becomes a link "imgclick:<address>" around an image the
// page's script sizes, and every other tag goes while its text stays (the tag names
// are compared as written: upper-case ones go). The result is then made safe
// (HtmlCleaner: no scripts, no on* handlers but the images' own sizing, no script
// addresses). The page's own script (ResizeImages, changeFontLevel) is added after
// the cleaning.
class NewsArticleDocument {
 public:
  static constexpr const char* kImageClickScheme = "imgclick:";
  static constexpr const char* kIndent = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

  // The whole document for an article at a font size in points on a page `pageWidth` wide.
  static std::string document(std::string_view article, int fontSize, double pageWidth);
  // The article part alone (indented, images rewritten, tags filtered, cleaned).
  static std::string rewriteArticle(std::string_view article, double pageWidth);

  // The steps, one by one.
  static std::string indentLineBreaks(std::string text);
  static std::string rewriteImages(std::string text, double pageWidth);
  // The sizing handler of a rewritten image: "ResizeImages(this,<width - 300>);".
  static std::string imageOnload(double pageWidth);
  static std::string filterTags(std::string text);
  // The script that changes the body's font size later ("changeFontLevel(20)").
  static std::string fontChangeScript(int fontSize);
};
