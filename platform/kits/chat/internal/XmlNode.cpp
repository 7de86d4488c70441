/*
 * Builds and searches the element trees that stanzas are made of. Lookups scan attributes and
 * children in order and report absence as an empty value or null, so callers can chain them
 * without checking first.
 */
#include "platform/kits/chat/internal/XmlNode.h"

namespace chat_detail {

namespace xml_node_detail {
bool matches(const XmlNode& node, std::string_view name, std::string_view ns) {
  // An empty namespace in the query matches any, so callers that care must name one.
  return node.name == name && (ns.empty() || node.ns == ns);
}
}  // namespace xml_node_detail

const std::string& XmlNode::attr(std::string_view key) const {
  // Static, because the function returns a reference that has to outlive the call when the
  // attribute is absent.
  static const std::string kEmpty;
  for (const auto& [name, value] : attributes)
    if (name == key) return value;
  return kEmpty;
}

bool XmlNode::hasAttr(std::string_view key) const {
  for (const auto& attribute : attributes)
    if (attribute.first == key) return true;
  return false;
}

XmlNode& XmlNode::set(std::string key, std::string value) {
  for (auto& attribute : attributes)
    if (attribute.first == key) {
      // Replacing in place keeps each key unique as long as attributes are added through here.
      attribute.second = std::move(value);
      return *this;
    }
  attributes.emplace_back(std::move(key), std::move(value));
  return *this;
}

XmlNode& XmlNode::add(XmlNode child) {
  // The namespace is taken over at this moment and for this child only; its own children, if
  // already added, stay as they are.
  if (child.ns.empty()) child.ns = ns;
  children.push_back(std::move(child));
  // The reference holds only until the next add to the same parent, which may move the children.
  return children.back();
}

XmlNode& XmlNode::addText(std::string childName, std::string content, std::string childNs) {
  XmlNode& added = add(XmlNode(std::move(childName), std::move(childNs)));
  added.text = std::move(content);
  // Returns the parent, unlike add, so several text children can be chained.
  return *this;
}

const XmlNode* XmlNode::child(std::string_view childName, std::string_view childNs) const {
  for (const XmlNode& node : children)
    if (xml_node_detail::matches(node, childName, childNs)) return &node;
  return nullptr;
}

const XmlNode* XmlNode::lastChild(std::string_view childName, std::string_view childNs) const {
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (xml_node_detail::matches(*it, childName, childNs)) return &*it;
  return nullptr;
}

std::vector<const XmlNode*> XmlNode::childrenNamed(std::string_view childName, std::string_view childNs) const {
  std::vector<const XmlNode*> out;
  for (const XmlNode& node : children)
    if (xml_node_detail::matches(node, childName, childNs)) out.push_back(&node);
  return out;
}

std::string XmlNode::childText(std::string_view childName, std::string_view childNs) const {
  const XmlNode* node = child(childName, childNs);
  return node ? node->text : std::string();
}

}  // namespace chat_detail
