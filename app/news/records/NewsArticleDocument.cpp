/*
 * Builds the HTML page shown for an article. The article passes through the cleaner, then line
 * breaks are indented, images become links, and tags outside the kept names are dropped;
 * document() puts the head, script and body around the result. The order matters, because the
 * links and onload handlers are added after the cleaner has run.
 */
#include "app/news/records/NewsArticleDocument.h"

#include <cstdio>
#include <regex>
#include <vector>

#include "platform/core/HtmlCleaner.h"

namespace {

// Leaves the head element open; kNewsArticleScript closes it, so the two must be joined in this
// order.
constexpr const char* kNewsArticleHead =
    "<head><meta name=\"viewport\" content=\"width=device-width;  initial-scale=1.0; "
    "maximum-scale=1.0;user-scalable=0;\"/><style type=\"text/css\">p{text-indent:2em;line-height:1.6;"
    "word-break:break-all;}img{display:block;}</style>";

// ResizeImages brings images wider than 100 to a width of 300 and scales the height from the
// natural one: 600 by 400 becomes 300 by 200. Images of 100 or less keep their size.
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
  // The search resumes behind the inserted text, so a replacement that contains the searched text,
  // as in indentLineBreaks, does not loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string NewsArticleDocument::indentLineBreaks(std::string text) {
  // The cleaner writes a break as "<br>"; the article's own form is "<br />".
  replaceAllOf(text, "<br>", "<br />");
  // Runs after both break forms have been made one, so each gets the indent.
  replaceAllOf(text, "<br />", std::string("<br />") + kIndent);
  return text;
}

std::string NewsArticleDocument::rewriteImages(std::string text, double pageWidth) {
  if (text.empty()) return text;
  char width[64];
  std::snprintf(width, sizeof width, "%f", pageWidth - 300);
  size_t scan = 0;
  while (true) {
    const size_t open = text.find("<img", scan);
    if (open == std::string::npos) break;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;  // a cut-off tag stays text
    const std::string tag = text.substr(open, close - open + 1);
    const size_t src = tag.find("src=\"");
    const size_t srcEnd = src == std::string::npos ? std::string::npos : tag.find('"', src + 5);
    // Without a double-quoted src the tag is left as it is, and the scan moves past it.
    if (srcEnd == std::string::npos) {
      scan = close + 1;
      continue;
    }
    const std::string address = tag.substr(src + 5, srcEnd - src - 5);
    const std::string replacement = std::string("<a href = \"") + kImageClickScheme + address + "\"><img src = \"" +
                                    address + "\" onload =\"ResizeImages(this," + width + ");\"/></a>";
    // Identical tags further on are replaced here as well. When the scan reaches them they are not
    // wrapped twice, since the new tag writes "src = " with spaces and the search for src=" misses
    // it.
    replaceAllOf(text, tag, replacement);
    // Go on after this tag's replacement (the first occurrence stands at `open`).
    scan = open + replacement.size();
  }
  return text;
}

std::string NewsArticleDocument::filterTags(std::string text) {
  // The names are compared as prefixes, so "<pre>" stays along with "<p>". "</p>" stays because
  // the look-ahead also refuses "/p", while "</br>" and "</div>" go.
  static const std::regex foreign("</?(?!br|/?p|img|/?a)[^>]*>");
  std::vector<std::string> matches;
  // Matches are copied out first, because changing the text during the search would invalidate the
  // regex iterators.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), foreign); it != std::sregex_iterator(); ++it)
    matches.push_back(it->str());
  for (const auto& match : matches) replaceAllOf(text, match, "");
  return text;
}

std::string NewsArticleDocument::rewriteArticle(std::string_view article, double pageWidth) {
  if (article.empty()) return {};
  // Plain text has nothing to clean (the parser would wrap it in a paragraph).
  const std::string cleaned =
      article.find('<') == std::string_view::npos ? std::string(article) : HtmlCleaner::clean(article);
  // The filter can run last because the links and images just written have kept names.
  return filterTags(rewriteImages(indentLineBreaks(cleaned), pageWidth));
}

std::string NewsArticleDocument::document(std::string_view article, int fontSize, double pageWidth) {
  return std::string(kNewsArticleHead) + kNewsArticleScript + "<body style=\"font-size:" + std::to_string(fontSize) +
         "pt;word-break:break-all;\">" + rewriteArticle(article, pageWidth) + "</body>";
}

std::string NewsArticleDocument::fontChangeScript(int fontSize) {
  // The name must match the function defined in kNewsArticleScript.
  return "changeFontLevel(" + std::to_string(fontSize) + ")";
}
