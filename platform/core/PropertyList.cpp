/*
 * Converts XML property lists to Json and back through libxml2. Reading parses the bytes into a
 * tree, steps inside an optional plist root and walks down by mutual recursion: readValue picks a
 * reader by element name, and the readers for dicts and arrays call it again one level deeper.
 * Writing mirrors this, with writeValue recursing over a text writer that fills a memory buffer.
 * One element that cannot be read fails the whole read, and a failed write step gives an empty
 * text, so callers must test the result before use. Both directions share the depth limit
 * kMaxDepth.
 */
#include "platform/core/PropertyList.h"

#include "platform/core/Base64.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// libxml2 wants its global state set up once before threads use it.
void initParser() {
  static std::once_flag once;
  // Threads that arrive during the first call block until it has finished, so none starts parsing
  // on half-made state.
  std::call_once(once, [] { xmlInitParser(); });
}

// These deleters let unique_ptr free the libxml2 objects on every early return below.
struct DocFree { void operator()(xmlDoc* d) const { xmlFreeDoc(d); } };
struct WriterFree { void operator()(xmlTextWriter* w) const { xmlFreeTextWriter(w); } };
struct BufferFree { void operator()(xmlBuffer* b) const { xmlBufferFree(b); } };

// Compares the exact name, case included, so "Dict" is not a dict. The type is tested first
// because text and comment nodes must not match.
bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Skips the indentation and comments between elements. The search starts at the node itself, so
// callers pass node->next to move on.
const xmlNode* nextElement(const xmlNode* node) {
  while (node && node->type != XML_ELEMENT_NODE) node = node->next;
  return node;
}

std::string textOf(const xmlNode* node) {
  // libxml2 hands back an allocated copy with the text of all descendants joined; it belongs to
  // the caller and needs xmlFree.
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

std::optional<Json> readValue(const xmlNode* node, int depth);

std::optional<Json> readDict(const xmlNode* node, int depth) {
  Json object = Json::object();
  // Keys and values are siblings in a dict, so each pass consumes two elements: a key, then the
  // element after it.
  for (const xmlNode* key = nextElement(node->children); key; key = nextElement(key->next)) {
    if (!named(key, "key")) return std::nullopt;
    const xmlNode* valueNode = nextElement(key->next);
    // A key without a value after it fails the whole dict.
    if (!valueNode) return std::nullopt;
    std::optional<Json> value = readValue(valueNode, depth + 1);
    if (!value) return std::nullopt;
    object[textOf(key)] = std::move(*value);
    // Steps onto the value, so that the loop moves on to the next key. Without this the value
    // would be taken for a key and refused.
    key = valueNode;
  }
  return object;
}

std::optional<Json> readArray(const xmlNode* node, int depth) {
  Json array = Json::array();
  for (const xmlNode* item = nextElement(node->children); item; item = nextElement(item->next)) {
    std::optional<Json> value = readValue(item, depth + 1);
    if (!value) return std::nullopt;
    array.push_back(std::move(*value));
  }
  return array;
}

std::optional<Json> readInteger(const std::string& raw) {
  const std::string text = Strings::trimWhitespaceAndNewlines(raw);
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  int64_t value = 0;
  // Signed comes first, so the unsigned type serves only what int64_t cannot hold: "-5" fits here,
  // while "9223372036854775808" overflows by one and is kept by the second attempt. Requiring
  // r.ptr == end refuses "12a", and empty text fails both attempts.
  auto r = std::from_chars(begin, end, value);
  if (r.ec == std::errc() && r.ptr == end) return Json(value);
  uint64_t big = 0;
  r = std::from_chars(begin, end, big);
  if (r.ec == std::errc() && r.ptr == end) return Json(big);
  return std::nullopt;
}

std::optional<Json> readReal(const std::string& raw) {
  const std::string text = Strings::trimWhitespaceAndNewlines(raw);
  // On empty text strtod consumes nothing and returns 0, which would pass the end test below as a
  // real zero.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The finite test refuses "inf" and "nan", which strtod accepts, and numbers too large for a
  // double such as "1e999".
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return Json(value);
}

std::optional<Json> readData(const std::string& raw) {
  // Decoding checks the text, and encoding the bytes again gives equal data the same text however
  // it was wrapped in the file.
  const auto bytes = Base64::decode(raw, Base64Padding::Required);
  if (!bytes) return std::nullopt;
  return Json(Base64::encode(*bytes));
}

std::optional<Json> readValue(const xmlNode* node, int depth) {
  // Bounds the recursion. The root has depth 0 and kMaxDepth itself still passes, so 257 nested
  // levels are read and one more fails.
  if (depth > PropertyList::kMaxDepth) return std::nullopt;
  if (named(node, "dict")) return readDict(node, depth);
  if (named(node, "array")) return readArray(node, depth);
  if (named(node, "string")) return Json(Strings::sanitizeUtf8(textOf(node)));
  if (named(node, "integer")) return readInteger(textOf(node));
  if (named(node, "real")) return readReal(textOf(node));
  if (named(node, "true")) return Json(true);
  if (named(node, "false")) return Json(false);
  if (named(node, "date")) return Json(Strings::trimWhitespaceAndNewlines(textOf(node)));
  if (named(node, "data")) return readData(textOf(node));
  return std::nullopt;
}

// XML 1.0 allows no control characters besides tab, line feed and carriage return.
std::string xmlSafe(const std::string& text) {
  std::string out = Strings::sanitizeUtf8(text);
  // Bytes of multi-byte characters are all 0x80 or above, so replacing single low bytes cannot
  // split a character: "a", byte 1, "b" becomes "a?b".
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
  }
  return out;
}

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool writeValue(xmlTextWriter* w, const Json& value, int depth);

bool writeElement(xmlTextWriter* w, const char* name, const std::string& text) {
  // The writer escapes "&" and "<" itself, so the text goes in unescaped. c_str() loses nothing
  // after a zero byte, because xmlSafe has turned each one into "?".
  return xmlTextWriterWriteElement(w, X(name), X(xmlSafe(text).c_str())) >= 0;
}

bool writeValue(xmlTextWriter* w, const Json& value, int depth) {
  if (depth > PropertyList::kMaxDepth) return false;
  switch (value.type()) {
    case Json::value_t::object: {
      if (xmlTextWriterStartElement(w, X("dict")) < 0) return false;
      for (const auto& [key, member] : value.items()) {
        // Tested before the key is written, since a key without its value would make the dict
        // unreadable.
        if (member.is_null()) continue;
        if (!writeElement(w, "key", key) || !writeValue(w, member, depth + 1)) return false;
      }
      return xmlTextWriterEndElement(w) >= 0;
    }
    case Json::value_t::array: {
      if (xmlTextWriterStartElement(w, X("array")) < 0) return false;
      for (const Json& item : value) {
        // Leaving out a null moves the later elements forward: [1, null, 2] is written with two
        // elements.
        if (!item.is_null() && !writeValue(w, item, depth + 1)) return false;
      }
      return xmlTextWriterEndElement(w) >= 0;
    }
    case Json::value_t::string:
      return writeElement(w, "string", value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return xmlTextWriterStartElement(w, X(value.get<bool>() ? "true" : "false")) >= 0 &&
             xmlTextWriterEndElement(w) >= 0;
    case Json::value_t::number_integer:
      return writeElement(w, "integer", std::to_string(value.get<int64_t>()));
    case Json::value_t::number_unsigned:
      return writeElement(w, "integer", std::to_string(value.get<uint64_t>()));
    case Json::value_t::number_float: {
      const double d = value.get<double>();
      char buffer[64];
      // Without a precision to_chars writes the shortest text that reads back as the same double.
      // Infinities and NaN become 0, because readReal refuses them.
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(d) ? d : 0.0);
      return writeElement(w, "real", std::string(buffer, r.ptr));
    }
    // Only a null at the root gets here; inside objects and arrays nulls are skipped before the
    // call.
    default:  // null, binary, discarded
      return writeElement(w, "string", "");
  }
}

}  // namespace

std::optional<Json> PropertyList::readData(std::string_view bytes) {
  // The limit also keeps the size within int, which the cast below needs.
  if (bytes.empty() || bytes.size() > kMaxFileBytes) return std::nullopt;
  initParser();
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, DocFree> doc(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "plist.xml", nullptr, options));
  if (!doc) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return std::nullopt;
  // The plist wrapper is optional: a bare dict as the root is read as the value itself. Inside the
  // wrapper only the first element counts.
  if (named(root, "plist")) {
    root = nextElement(root->children);
    if (!root) return Json::object();  // an empty property list
  }
  return readValue(root, 0);
}

std::optional<Json> PropertyList::readFile(const std::string& path) {
  const std::optional<std::string> bytes = PrivateFile::read(path, kMaxFileBytes);
  if (!bytes) return std::nullopt;
  return readData(*bytes);
}

std::string PropertyList::xmlData(const Json& value) {
  initParser();
  std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
  if (!buffer) return {};
  // Declared after the buffer and so destroyed before it: freeing the writer still writes into the
  // buffer.
  std::unique_ptr<xmlTextWriter, WriterFree> writer(xmlNewTextWriterMemory(buffer.get(), 0));
  if (!writer) return {};
  xmlTextWriter* w = writer.get();
  xmlTextWriterSetIndent(w, 1);
  xmlTextWriterSetIndentString(w, X("\t"));
  // The chain stops at the first failing step, so an element that cannot be written is not
  // followed by more output.
  bool ok = xmlTextWriterStartDocument(w, "1.0", "UTF-8", nullptr) >= 0 &&
            xmlTextWriterStartElement(w, X("plist")) >= 0 &&
            xmlTextWriterWriteAttribute(w, X("version"), X("1.0")) >= 0 &&
            writeValue(w, value, 0) && xmlTextWriterEndElement(w) >= 0 &&
            xmlTextWriterEndDocument(w) >= 0;
  writer.reset();  // flushes into the buffer
  if (!ok) return {};
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<size_t>(xmlBufferLength(buffer.get())));
}

bool PropertyList::writeFile(const Json& value, const std::string& path) {
  const std::string text = xmlData(value);
  // Empty text means the conversion failed; stopping here keeps the existing file from being
  // replaced by nothing.
  return !text.empty() && PrivateFile::writeAtomically(path, text);
}
