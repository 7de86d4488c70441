#include "platform/core/HtmlCleaner.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <cctype>
#include <cstring>
#include <strings.h>

namespace html_cleaner_detail {

constexpr int kMaxDepth = 256;

bool listed(const char* name, const char* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (strcasecmp(name, list[i]) == 0) return true;
  return false;
}

// Elements that go with everything inside them.
bool isDroppedElement(const char* name) {
  static const char* const kDropped[] = {
      "script", "style", "iframe", "object", "embed", "frame", "frameset", "applet", "meta", "link",
      "base", "noscript", "form", "input", "button", "select", "textarea", "title", "svg",
      "math", "template", "video", "audio", "source", "track", "canvas", "xml"};
  return listed(name, kDropped, sizeof kDropped / sizeof *kDropped);
}

// Elements kept as they are, with their allowed attributes.
bool isAllowedElement(const char* name) {
  static const char* const kAllowed[] = {
      "html", "body", "a", "abbr", "address", "b", "bdi", "bdo", "big", "blockquote", "br", "caption",
      "center", "cite", "code", "col", "colgroup", "dd", "del", "dfn", "div", "dl", "dt", "em",
      "figcaption", "figure", "font", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "i", "img", "ins",
      "kbd", "li", "mark", "ol", "p", "pre", "q", "s", "samp", "small", "span", "strike", "strong",
      "sub", "sup", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "tt", "u", "ul", "var",
      "wbr", "section", "article", "header", "footer", "nav", "main", "aside", "time"};
  return listed(name, kAllowed, sizeof kAllowed / sizeof *kAllowed);
}

bool isAllowedAttribute(const char* name) {
  static const char* const kAllowed[] = {
      "href", "src", "alt", "title", "width", "height", "style", "class", "id", "align", "valign",
      "color", "bgcolor", "border", "cellpadding", "cellspacing", "colspan", "rowspan", "face", "size",
      "dir", "lang", "name", "target", "start", "type", "span", "headers", "scope", "nowrap",
      "background", "datetime", "cite", "hspace", "vspace"};
  return listed(name, kAllowed, sizeof kAllowed / sizeof *kAllowed);
}

// An address that runs script; blanks and controls before its scheme ignored.
bool isScriptUrl(const char* value) {
  std::string compact;
  for (const char* c = value; *c && compact.size() < 16; ++c)
    if (static_cast<unsigned char>(*c) > ' ')
      compact += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return compact.rfind("javascript:", 0) == 0 || compact.rfind("vbscript:", 0) == 0 ||
         compact.rfind("data:text/html", 0) == 0 || compact.rfind("livescript:", 0) == 0;
}

using OwnHandlers = std::vector<HtmlCleaner::OwnHandler>;

bool isOwnHandler(const char* element, const char* name, const char* value, const OwnHandlers& own) {
  for (const auto& handler : own)
    if (strcasecmp(element, handler.element.c_str()) == 0 && strcasecmp(name, handler.attribute.c_str()) == 0 &&
        handler.value == value)
      return true;
  return false;
}

void cleanAttributes(xmlNode* node, const OwnHandlers& own) {
  for (xmlAttr* attribute = node->properties; attribute;) {
    xmlAttr* following = attribute->next;
    const char* name = reinterpret_cast<const char*>(attribute->name);
    xmlChar* content = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
    const char* value = content ? reinterpret_cast<const char*>(content) : "";
    const bool drop = isAllowedAttribute(name) ? isScriptUrl(value)
                                               : !isOwnHandler(reinterpret_cast<const char*>(node->name), name, value, own);
    if (content) xmlFree(content);
    if (drop) xmlRemoveProp(attribute);
    attribute = following;
  }
}

void clean(xmlNode* node, int depth, const OwnHandlers& own) {
  while (node) {
    xmlNode* next = node->next;
    if (node->type == XML_ELEMENT_NODE) {
      const char* name = reinterpret_cast<const char*>(node->name);
      if (isDroppedElement(name) || depth > kMaxDepth) {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
        node = next;
        continue;
      }
      clean(node->children, depth + 1, own);
      if (!isAllowedElement(name)) {
        // Replaced by its (already cleaned) content.
        xmlNode* child = node->children;
        while (child) {
          xmlNode* following = child->next;
          xmlUnlinkNode(child);
          xmlAddPrevSibling(node, child);
          child = following;
        }
        xmlUnlinkNode(node);
        xmlFreeNode(node);
        node = next;
        continue;
      }
      cleanAttributes(node, own);
    } else if (node->type != XML_TEXT_NODE && node->type != XML_CDATA_SECTION_NODE &&
               node->type != XML_ENTITY_REF_NODE) {
      xmlUnlinkNode(node);
      xmlFreeNode(node);
    }
    node = next;
  }
}

xmlNode* bodyOf(xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && strcasecmp(reinterpret_cast<const char*>(node->name), "body") == 0)
      return node;
    if (xmlNode* found = bodyOf(node->children)) return found;
  }
  return nullptr;
}

}  // namespace html_cleaner_detail

std::string HtmlCleaner::clean(std::string_view html) { return clean(html, {}); }

std::string HtmlCleaner::clean(std::string_view html, const std::vector<OwnHandler>& ownHandlers) {
  if (html.empty()) return {};
  htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                           HTML_PARSE_RECOVER);
  if (!document) return {};
  html_cleaner_detail::clean(xmlDocGetRootElement(document), 0, ownHandlers);
  xmlNode* body = html_cleaner_detail::bodyOf(xmlDocGetRootElement(document));
  xmlNode* first = body ? body->children : xmlDocGetRootElement(document);
  std::string out;
  xmlBuffer* buffer = xmlBufferCreate();
  for (xmlNode* node = first; node; node = node->next) {
    // Without a body element the document's top-level nodes are the content.
    if (!body && node->type == XML_ELEMENT_NODE && strcasecmp(reinterpret_cast<const char*>(node->name), "html") == 0) {
      for (xmlNode* child = node->children; child; child = child->next) htmlNodeDump(buffer, document, child);
      continue;
    }
    htmlNodeDump(buffer, document, node);
  }
  out.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  xmlFreeDoc(document);
  return out;
}
