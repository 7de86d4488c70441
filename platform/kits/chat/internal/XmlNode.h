#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chat_detail {

// An element of a stanza, independent of the XMPP library: name, namespace (the
// one in effect, inherited from the parent when the element declares none),
// attributes, text and child elements. Stanzas are built and read as these;
// only the link turns them into the library's form.
struct XmlNode {
  std::string name;
  std::string ns;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<XmlNode> children;

  XmlNode() = default;
  XmlNode(std::string elementName, std::string elementNs = {})
      : name(std::move(elementName)), ns(std::move(elementNs)) {}

  // The attribute's value, "" when absent.
  const std::string& attr(std::string_view key) const;
  bool hasAttr(std::string_view key) const;
  XmlNode& set(std::string key, std::string value);
  // Adds a child and returns it, for chains of nested elements.
  XmlNode& add(XmlNode child);
  XmlNode& addText(std::string name, std::string content, std::string childNs = {});

  // The first (or last) child of that name, in that namespace when one is given.
  const XmlNode* child(std::string_view childName, std::string_view childNs = {}) const;
  const XmlNode* lastChild(std::string_view childName, std::string_view childNs = {}) const;
  std::vector<const XmlNode*> childrenNamed(std::string_view childName, std::string_view childNs = {}) const;
  // The text of the first such child, "" when absent.
  std::string childText(std::string_view childName, std::string_view childNs = {}) const;
};

// Namespaces the kit speaks.
namespace xmlns {
inline constexpr const char* kClient = "jabber:client";
inline constexpr const char* kStreamManagement = "urn:xmpp:sm:3";
inline constexpr const char* kStanzas = "urn:ietf:params:xml:ns:xmpp-stanzas";
inline constexpr const char* kPing = "urn:xmpp:ping";
inline constexpr const char* kDiscoInfo = "http://jabber.org/protocol/disco#info";
inline constexpr const char* kDiscoItems = "http://jabber.org/protocol/disco#items";
inline constexpr const char* kMuc = "http://jabber.org/protocol/muc";
inline constexpr const char* kMucUser = "http://jabber.org/protocol/muc#user";
inline constexpr const char* kMucAdmin = "http://jabber.org/protocol/muc#admin";
inline constexpr const char* kMucOwner = "http://jabber.org/protocol/muc#owner";
inline constexpr const char* kRegister = "jabber:iq:register";
inline constexpr const char* kData = "jabber:x:data";
inline constexpr const char* kMam = "urn:xmpp:mam:2";
inline constexpr const char* kRsm = "http://jabber.org/protocol/rsm";
inline constexpr const char* kForward = "urn:xmpp:forward:0";
inline constexpr const char* kDelay = "urn:xmpp:delay";
inline constexpr const char* kStanzaId = "urn:xmpp:sid:0";
inline constexpr const char* kMarkers = "urn:xmpp:chat-markers:0";
inline constexpr const char* kHints = "urn:xmpp:hints";
inline constexpr const char* kUpload = "urn:xmpp:http:upload:0";
// The kit's own payload: bodies and `ext` of a message as JSON.
inline constexpr const char* kPayload = "urn:learning-client:chat:1";
}  // namespace xmlns

}  // namespace chat_detail
