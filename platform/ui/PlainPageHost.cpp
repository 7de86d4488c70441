#include "platform/ui/PlainPageHost.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/net/HttpUrl.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace plain_page_detail {

constexpr CGFloat kMargin = 16;
constexpr CGFloat kBlockGap = 10;
constexpr CGFloat kRowPadding = 12;
constexpr CGFloat kBodyFontSize = 16;

bool isOneOf(const char* name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [name](const char* n) { return std::strcmp(name, n) == 0; });
}

bool isBlockElement(const char* name) {
  return isOneOf(name, {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "dt", "dd", "td", "th", "tr",
                        "blockquote", "pre", "section", "article", "header", "footer", "nav", "ul", "ol", "dl",
                        "table", "form", "figure", "figcaption", "address", "main", "aside", "body", "hr"});
}

// Elements whose content is never text of the page.
bool isHidden(const char* name) {
  return isOneOf(name, {"head", "script", "style", "template", "noscript", "title", "iframe", "svg", "object",
                        "select", "option"});
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

bool hasScheme(const std::string& href) {
  const size_t colon = href.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(href[0]))) return false;
  return std::all_of(href.begin(), href.begin() + static_cast<long>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

std::string trimmed(std::string href) {
  while (!href.empty() && isSpace(href.back())) href.pop_back();
  size_t start = 0;
  while (start < href.size() && isSpace(href[start])) ++start;
  return href.substr(start);
}

// A link's address as a navigation takes it: absolute, or "" when it cannot be
// followed (a script, a fragment of this page, a relative address without a base).
std::string resolvedHref(const std::string& raw, const std::optional<HttpUrl>& base) {
  const std::string href = trimmed(raw);
  if (href.empty() || href[0] == '#') return {};
  if (hasScheme(href)) {
    std::string scheme = href.substr(0, href.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "javascript" ? std::string() : href;
  }
  if (!base) return {};
  const std::optional<HttpUrl> resolved = base->resolve(href);
  return resolved ? resolved->text : std::string();
}

struct Context {
  int heading = 0;
  bool preformatted = false;
  std::string href;
  std::map<std::string, std::string> data;
};

class Walker {
 public:
  explicit Walker(std::optional<HttpUrl> base) : base_(std::move(base)) {}

  void visit(xmlNode* node, const Context& outer) {
    for (xmlNode* child = node; child; child = child->next) {
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        append(reinterpret_cast<const char*>(child->content), outer);
        continue;
      }
      if (child->type != XML_ELEMENT_NODE) continue;
      const char* name = reinterpret_cast<const char*>(child->name);
      if (isHidden(name)) continue;
      if (std::strcmp(name, "br") == 0) {
        lineBreak();
        continue;
      }
      Context inner = outer;
      if (name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == 0) inner.heading = name[1] - '0';
      if (std::strcmp(name, "pre") == 0) inner.preformatted = true;
      if (std::strcmp(name, "a") == 0) {
        if (std::string href = resolvedHref(attribute(child, "href"), base_); !href.empty()) inner.href = href;
      }
      for (xmlAttr* a = child->properties; a; a = a->next) {
        const char* attributeName = reinterpret_cast<const char*>(a->name);
        if (std::strncmp(attributeName, "data-", 5) == 0) inner.data[attributeName + 5] = attribute(child, attributeName);
      }
      const bool block = isBlockElement(name);
      if (block) flush();
      visit(child->children, inner);
      if (block) flush();
    }
  }

  std::vector<PlainPageHost::Block> finish() {
    flush();
    return std::move(blocks_);
  }

 private:
  void append(const char* text, const Context& context) {
    if (!text) return;
    for (const char* c = text; *c; ++c) {
      if (isSpace(*c) && !(context.preformatted && *c == '\n')) {
        pendingSpace_ = !current_.text.empty() && current_.text.back() != '\n';
        continue;
      }
      if (current_.text.empty()) {
        current_.heading = context.heading;
        current_.data = context.data;
      }
      if (current_.href.empty() && !context.href.empty()) current_.href = context.href;
      if (pendingSpace_ && *c != '\n') current_.text += ' ';
      pendingSpace_ = false;
      current_.text += *c;
    }
  }

  void lineBreak() {
    pendingSpace_ = false;
    if (!current_.text.empty()) current_.text += '\n';
  }

  void flush() {
    while (!current_.text.empty() && isSpace(current_.text.back())) current_.text.pop_back();
    if (!current_.text.empty()) blocks_.push_back(std::move(current_));
    current_ = PlainPageHost::Block();
    pendingSpace_ = false;
  }

  std::optional<HttpUrl> base_;
  std::vector<PlainPageHost::Block> blocks_;
  PlainPageHost::Block current_;
  bool pendingSpace_ = false;
};

// The parsed document; the encoding is the document's own, else UTF-8.
htmlDocPtr parse(const std::string& html) {
  const std::string head = html.substr(0, 1024);
  const char* encoding = head.find("charset") == std::string::npos ? "UTF-8" : nullptr;
  return htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, encoding,
                        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
}

xmlNode* findElement(xmlNode* node, const char* name) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0)
      return node;
    if (xmlNode* found = findElement(node->children, name)) return found;
  }
  return nullptr;
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

UIColor linkColor() { return UIColor::colorWithRGB255(20, 90, 190); }

}  // namespace plain_page_detail

std::vector<PlainPageHost::Block> PlainPageHost::blocksOf(const std::string& html, const std::string& baseURL) {
  using namespace plain_page_detail;
  std::unique_ptr<xmlDoc, DocFree> doc(parse(html));
  if (!doc) return {};
  Walker walker(HttpUrl::parse(baseURL));
  walker.visit(xmlDocGetRootElement(doc.get()), Context());
  return walker.finish();
}

std::string PlainPageHost::titleOf(const std::string& html) {
  using namespace plain_page_detail;
  std::unique_ptr<xmlDoc, DocFree> doc(parse(html));
  xmlNode* title = doc ? findElement(xmlDocGetRootElement(doc.get()), "title") : nullptr;
  if (!title) return {};
  xmlChar* content = xmlNodeGetContent(title);
  std::string text;
  bool space = false;
  for (const char* c = reinterpret_cast<const char*>(content); c && *c; ++c) {
    if (isSpace(*c)) {
      space = !text.empty();
      continue;
    }
    if (space) text += ' ';
    space = false;
    text += *c;
  }
  xmlFree(content);
  return text;
}

void PlainPageHost::documentDidLoad(UIWebView& webView, const UIWebDocument& document) {
  title_ = titleOf(document.body);
  blocks_ = blocksOf(document.body, document.url);
  if (draws_) draw(webView);
}

void PlainPageHost::documentWillUnload(UIWebView&) {
  if (content_) content_->removeFromSuperview();
  content_.reset();
  blocks_.clear();
  title_.clear();
}

std::string PlainPageHost::evaluateScript(UIWebView&, const std::string& script) {
  return script == "document.title;" ? title_ : std::string();
}

void PlainPageHost::blockTapped(UIWebView& webView, const Block& block) {
  if (block.href.empty()) return;
  webView.pageDidRequestNavigation(NSURLRequest::requestWithURL(block.href), UIWebViewNavigationTypeLinkClicked);
}

void PlainPageHost::draw(UIWebView& webView) {
  using namespace plain_page_detail;
  if (content_) content_->removeFromSuperview();
  UIScrollView* scroll = webView.scrollView();
  CGFloat width = webView.bounds().size.width;
  if (width <= 0) width = UIScreen::mainScreen().bounds().size.width;
  const CGFloat textWidth = std::max<CGFloat>(1, width - 2 * kMargin);

  content_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 0));
  CGFloat y = kBlockGap;
  std::weak_ptr<UIView> weakWeb = webView.sharedView();
  for (const Block& block : blocks_) {
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setNumberOfLines(0);
    label->setText(block.text);
    const bool tappable = isTappable(block);
    label->setFont(block.heading ? UIFont::boldSystemFontOfSize(std::max<CGFloat>(kBodyFontSize, 26 - 2 * block.heading))
                                 : UIFont::systemFontOfSize(kBodyFontSize));
    label->setTextColor(tappable ? linkColor() : UIColor::colorWithWhite(0.13));
    const CGSize size = label->sizeThatFits(CGSizeMake(textWidth, 100000));
    if (!tappable) {
      label->setFrame(CGRectMake(kMargin, y, textWidth, size.height));
      content_->addSubview(label);
      y += size.height + kBlockGap;
      continue;
    }
    // A tappable block is a row of its own, with a hairline below.
    auto row = std::make_shared<UIControl>(CGRectMake(0, y, width, size.height + 2 * kRowPadding));
    label->setFrame(CGRectMake(kMargin, kRowPadding, textWidth, size.height));
    label->setUserInteractionEnabled(false);
    row->addSubview(label);
    auto line = std::make_shared<UIView>(CGRectMake(kMargin, row->bounds().size.height - 0.5, textWidth, 0.5));
    line->setBackgroundColor(UIColor::colorWithWhite(0.85));
    row->addSubview(line);
    row->addTarget(
        [weakWeb, block](UIControl&, UIEvent*) {
          auto web = std::dynamic_pointer_cast<UIWebView>(weakWeb.lock());
          if (!web) return;
          if (auto* host = dynamic_cast<PlainPageHost*>(web->pageHost().get())) host->blockTapped(*web, block);
        },
        UIControlEventTouchUpInside);
    content_->addSubview(row);
    y += row->bounds().size.height;
  }
  const CGFloat top = std::max<CGFloat>(0, webView.documentTopInset());
  content_->setFrame(CGRectMake(0, top, width, y + kBlockGap));
  scroll->addSubview(content_);
  scroll->setContentSize(CGSizeMake(width, top + y + kBlockGap));
}
