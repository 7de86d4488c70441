#include "platform/kits/mail/internal/HtmlCleaner.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace mail_kit {

namespace {

bool isDroppedElement(const char* name) {
  static const char* const kDropped[] = {"script", "iframe", "object", "embed", "frame", "frameset",
                                         "applet", "meta",   "link",   "base",  "noscript"};
  for (const char* dropped : kDropped)
    if (std::strcmp(name, dropped) == 0) return true;
  return false;
}

// A URL that runs script, blanks and controls before its scheme ignored.
bool isScriptUrl(const char* value) {
  std::string compact;
  for (const char* c = value; *c; ++c)
    if (static_cast<unsigned char>(*c) > ' ') compact += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return compact.rfind("javascript:", 0) == 0 || compact.rfind("vbscript:", 0) == 0 ||
         compact.rfind("data:text/html", 0) == 0;
}

void clean(xmlNode* node, int depth) {
  while (node) {
    xmlNode* next = node->next;
    if (node->type == XML_ELEMENT_NODE) {
      const char* name = reinterpret_cast<const char*>(node->name);
      if (isDroppedElement(name) || depth > 256) {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
        node = next;
        continue;
      }
      for (xmlAttr* attribute = node->properties; attribute;) {
        xmlAttr* following = attribute->next;
        const char* attributeName = reinterpret_cast<const char*>(attribute->name);
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
        const bool drop = (std::tolower(static_cast<unsigned char>(attributeName[0])) == 'o' &&
                           std::tolower(static_cast<unsigned char>(attributeName[1])) == 'n') ||
                          (value && isScriptUrl(reinterpret_cast<const char*>(value)));
        if (value) xmlFree(value);
        if (drop) xmlRemoveProp(attribute);
        attribute = following;
      }
      clean(node->children, depth + 1);
    } else if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) {
      xmlUnlinkNode(node);
      xmlFreeNode(node);
    }
    node = next;
  }
}

xmlNode* bodyOf(xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), "body") == 0)
      return node;
    if (xmlNode* found = bodyOf(node->children)) return found;
  }
  return nullptr;
}

}  // namespace

std::string cleanHtml(std::string_view html) {
  if (html.empty()) return {};
  htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                           HTML_PARSE_RECOVER | HTML_PARSE_NOIMPLIED);
  if (!document) return {};
  clean(xmlDocGetRootElement(document), 0);
  xmlNode* body = bodyOf(xmlDocGetRootElement(document));
  xmlNode* first = body ? body->children : xmlDocGetRootElement(document);
  std::string out;
  xmlBuffer* buffer = xmlBufferCreate();
  for (xmlNode* node = first; node; node = node->next) {
    // Without a body element the document's top-level nodes are the content,
    // except a head and its contents.
    if (!body && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), "head") == 0)
      continue;
    if (!body && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), "html") == 0) {
      for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(child->name), "head") == 0)
          continue;
        htmlNodeDump(buffer, document, child);
      }
      continue;
    }
    htmlNodeDump(buffer, document, node);
  }
  out.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  xmlFreeDoc(document);
  return out;
}

}  // namespace mail_kit
