#include "app/news/data/records/NewsArticleDocument.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/HtmlCleaner.h"

namespace {

constexpr const char* kNewsArticleHead =
    "<head><meta name=\"viewport\" content=\"width=device-width;  initial-scale=1.0; "
    "maximum-scale=1.0;user-scalable=0;\"/><style type=\"text/css\">p{text-indent:2em;line-height:1.6;"
    "word-break:break-all;}img{display:block;}</style>";

constexpr const char* kNewsArticleScript =
    "<script type=\"text/javascript\">"
    "function ResizeImages(myimg){var maxWidth=300;var minWidth=100;var oldwidth;"
    "if(myimg.width>maxWidth){oldwidth=myimg.width;myimg.width=maxWidth;"
    "myimg.height=myimg.naturalHeight*(maxWidth/oldwidth);}"
    "else if(myimg.width>minWidth&&myimg.width<maxWidth){oldwidth=myimg.width;myimg.width=maxWidth;"
    "myimg.height=myimg.naturalHeight*(maxWidth/oldwidth);}}"
    "function changeFontLevel(fontSize){document.body.style.fontSize=fontSize+'px';}"
    "</script></head>";

void replaceAllOf(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Whether a tag name at `at` is one the filter keeps: it begins with "br", "p", "/p",
// "img", "a" or "/a" (the look-ahead of "</?(?!br|/?p|img|/?a)[^>]*>").
bool newsArticleKeptName(const std::string& text, size_t at) {
  const auto startsWith = [&](const char* word) { return text.compare(at, std::strlen(word), word) == 0; };
  return startsWith("br") || startsWith("p") || startsWith("/p") || startsWith("img") || startsWith("a") ||
         startsWith("/a");
}

}  // namespace

std::string NewsArticleDocument::indentLineBreaks(std::string text) {
  std::string indented = "<br />";
  indented += kIndent;
  replaceAllOf(text, "<br />", indented);
  return text;
}

std::string NewsArticleDocument::imageOnload(double pageWidth) {
  char width[64];
  std::snprintf(width, sizeof width, "%f", pageWidth - 300);
  return std::string("ResizeImages(this,") + width + ");";
}

std::string NewsArticleDocument::rewriteImages(std::string text, double pageWidth) {
  if (text.empty()) return text;
  const std::string onload = imageOnload(pageWidth);
  size_t scan = 0;
  while (true) {
    const size_t open = text.find("<img", scan);
    if (open == std::string::npos) break;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;  // a cut-off tag stays text
    const std::string tag = text.substr(open, close - open + 1);
    const size_t src = tag.find("src=\"");
    const size_t srcEnd = src == std::string::npos ? std::string::npos : tag.find('"', src + 5);
    if (srcEnd == std::string::npos) {
      scan = close + 1;
      continue;
    }
    const std::string address = tag.substr(src + 5, srcEnd - src - 5);
    std::string replacement = "<a href = \"";
    replacement.append(kImageClickScheme).append(address).append("\"><img src = \"").append(address);
    replacement.append("\" onload =\"").append(onload).append("\"/></a>");
    replaceAllOf(text, tag, replacement);
    // Go on after this tag's replacement (the first occurrence stands at `open`).
    scan = open + replacement.size();
  }
  return text;
}


// Every tag of "</?(?!br|/?p|img|/?a)[^>]*>" goes, in one pass through the text: the
// matches taken in order, as the expression finds them.
std::string NewsArticleDocument::filterTags(std::string text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('<', at);
    if (open == std::string::npos) break;
    const size_t close = text.find('>', open + 1);
    if (close == std::string::npos) break;  // no match here, nor after
    // After a slash the name must not be a kept one; else (the expression backtracks)
    // the slash itself is read as the name's start ("/p" and "/a" are kept names).
    const bool slash = text[open + 1] == '/';
    const bool matches =
        !newsArticleKeptName(text, open + 1) || (slash && !newsArticleKeptName(text, open + 2));
    if (matches) {
      out.append(text, at, open - at);
      at = close + 1;
    } else {
      out.append(text, at, open + 1 - at);  // the next match may start inside this tag
      at = open + 1;
    }
  }
  out.append(text, at, std::string::npos);
  return out;
}

std::string NewsArticleDocument::rewriteArticle(std::string_view article, double pageWidth) {
  if (article.empty()) return {};
  // The rewrite reads the article's own markup (its letter case, its quotes); the
  // cleaning then makes the result safe, keeping only the page's own image handler.
  // Inside a body the parser takes text before the first tag as it is (at the top
  // it would wrap it in a paragraph); the filter has left no body tags of its own.
  const std::string rewritten = filterTags(rewriteImages(indentLineBreaks(std::string(article)), pageWidth));
  return HtmlCleaner::clean("<body>" + rewritten + "</body>", {{"img", "onload", imageOnload(pageWidth)}});
}

std::string NewsArticleDocument::document(std::string_view article, int fontSize, double pageWidth) {
  std::string out = kNewsArticleHead;
  out.append(kNewsArticleScript).append("<body style=\"font-size:").append(std::to_string(fontSize));
  out.append("pt;word-break:break-all;\">").append(rewriteArticle(article, pageWidth)).append("</body>");
  return out;
}

std::string NewsArticleDocument::fontChangeScript(int fontSize) {
  return "changeFontLevel(" + std::to_string(fontSize) + ")";
}
