/*
 * Drives a byte-by-byte state machine over the document and emits a node whenever a tag or text
 * run closes. ParserHtml owns the loop and the scan positions; it hands finished tags to
 * ProcessTag and finished text to TextData, while ProcessEntity fills the buffer that joins text
 * across entities. These helpers share the encoding, the record counter and the heading and body
 * flags, so they must run in document order: a declaration affects only the text after it, and an
 * anchor's number depends on the records counted so far. PutAnchor has to come before ParserHtml
 * for anchors to be recorded.
 */
#include "app/epub/data/engine/CHtmlParser.h"

#include <cstring>

namespace html_parser_detail {

// Each state says how the next byte is taken. Several states jump `i` to the delimiter they look
// for, and the loop's ++i then puts the next state on the byte after it.
enum class State {
  Start,
  AfterLt,
  TagName,
  InTag,
  AttrName,
  BeforeEq,
  BeforeValue,
  DoubleQuoted,
  SingleQuoted,
  Unquoted,
  AfterSlash,
  EndTagName,
  BeforeEndGt,
  Text,
  Entity,
  Declaration,
  ScriptSkip,
  StyleSkip,
  StyleText,
};

// Takes an unsigned char so that bytes from 0x80 up compare as large values, not negative ones.
// The range covers backspace, tab, line feed, vertical tab, form feed and carriage return.
bool isBlank(unsigned char c) { return c == ' ' || (c >= 0x08 && c <= 0x0D); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct TagEntry {
  std::string_view name;
  HTMLTagType type;
};

// Names must be lower case and at most six characters long, because GetTagTypeByTagName lowers its
// key and turns longer names away before it searches here. "image" shares the type of "img", so
// both count as pictures.
constexpr TagEntry kTags[] = {
    {"a", HTML_TAG_A},       {"div", HTML_TAG_DIV},     {"font", HTML_TAG_FONT}, {"img", HTML_TAG_IMG},
    {"image", HTML_TAG_IMG}, {"p", HTML_TAG_P},         {"span", HTML_TAG_SPAN}, {"br", HTML_TAG_BR},
    {"b", HTML_TAG_B},       {"i", HTML_TAG_I},         {"hr", HTML_TAG_HR},     {"script", HTML_TAG_SCRIPT},
    {"style", HTML_TAG_STYLE}, {"h1", HTML_TAG_H1},     {"h2", HTML_TAG_H2},     {"h3", HTML_TAG_H3},
    {"h4", HTML_TAG_H4},     {"h5", HTML_TAG_H5},       {"h6", HTML_TAG_H6},     {"li", HTML_TAG_LI},
    {"ul", HTML_TAG_UL},     {"sup", HTML_TAG_SUP},
};

// The entities that are replaced; every other one disappears. × and ÷ are GBK bytes,
// as the GBK family of encodings needs them; a UTF-8 document gets their UTF-8 form.
struct EntityEntry {
  // Spelled with the "&" and the ";", since the parser passes the whole span; letter case matters.
  std::string_view entity;
  std::string_view replacement;
  std::string_view utf8;  // where it differs
};

constexpr EntityEntry kEntities[] = {
    {"&nbsp;", " ", {}},  {"&#160;", " ", {}},  {"&lt;", "<", {}},   {"&#60;", "<", {}},
    {"&gt;", ">", {}},    {"&#62;", ">", {}},   {"&amp;", "&", {}},  {"&#38;", "&", {}},
    {"&quot;", "\"", {}}, {"&#34;", "\"", {}},
    {"&times;", "\xA1\xC1", "\xC3\x97"},  {"&#215;", "\xA1\xC1", "\xC3\x97"},
    {"&divide;", "\xA1\xC2", "\xC3\xB7"}, {"&#247;", "\xA1\xC2", "\xC3\xB7"},
};

// The position of the first of `a` or `b` at or after `from`, or `end`.
size_t findEither(const char* bytes, size_t from, size_t end, char a, char b) {
  for (size_t i = from; i < end; ++i) {
    if (bytes[i] == a || bytes[i] == b) return i;
  }
  return end;
}

size_t findByte(const char* bytes, size_t from, size_t end, char c) {
  // The range test comes first because `end - from` would wrap to a huge length if `from` lay past
  // the end.
  const void* at = from < end ? std::memchr(bytes + from, c, end - from) : nullptr;
  return at == nullptr ? end : size_t(static_cast<const char*>(at) - bytes);
}

// The end of a comment that opens at `hyphen` (the first "-" after "<!"): the ">"
// right after a pair of hyphens, or the one after the byte that follows the pair
// (`late`), the opening's two hyphens counting as the first pair. `end` when the
// comment is never closed.
size_t commentEnd(const char* bytes, size_t hyphen, size_t end, bool& late) {
  size_t from = hyphen;
  for (;;) {
    size_t pair = from;
    while (pair + 1 < end && !(bytes[pair] == '-' && bytes[pair + 1] == '-')) ++pair;
    if (pair + 1 >= end) return end;
    late = false;
    if (pair + 2 < end && bytes[pair + 2] == '>') return pair + 2;
    // "<!--a>" ends this way: the opening pair is at 2 and 3, and the ">" at 5 follows one other
    // byte. So does a comment closed with three hyphens, while "<!--a-->" ends at 7 with `late`
    // false.
    late = true;
    if (pair + 3 < end && bytes[pair + 3] == '>') return pair + 3;
    from = pair + 2;
  }
}

}  // namespace html_parser_detail

// A null `bytes` counts as an empty document, so ParserHtml returns 0 without reading it.
CHtmlParser::CHtmlParser(const char* bytes, size_t length, std::vector<HTMLNode>* nodes)
    : m_bytes(bytes), m_length(bytes == nullptr ? 0 : length), m_nodes(nodes) {}

int CHtmlParser::GetEncoding(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = html_parser_detail::lower(c);
  // The order of the tests decides, not the position in the text: a string that names utf-8 first
  // and gbk later still gives GBK.
  if (lowered.find("gbk") != std::string::npos) return kEncodingGbk;
  if (lowered.find("utf-8") != std::string::npos) return kEncodingUtf8;
  if (lowered.find("gb2312") != std::string::npos) return kEncodingGb2312;
  if (lowered.find("gb18030") != std::string::npos) return kEncodingGb18030;
  return kEncodingUtf8;
}

HTMLTagType CHtmlParser::GetTagTypeByTagName(std::string_view name) {
  // The limit also protects `lowered`, which has room for six bytes; a longer name in kTags needs
  // both raised.
  if (name.empty() || name.size() > 6) return HTML_TAG_NONE;
  char lowered[6];
  for (size_t i = 0; i < name.size(); ++i) lowered[i] = html_parser_detail::lower(name[i]);
  const std::string_view key(lowered, name.size());
  for (const auto& entry : html_parser_detail::kTags) {
    if (entry.name == key) return entry.type;
  }
  return HTML_TAG_NONE;
}

// The callers test m_encodingFound first, so the first text examined settles the encoding for
// good, even when it names none and the UTF-8 default results.
void CHtmlParser::ExamineDeclaration(std::string_view text) {
  m_encoding = GetEncoding(text);
  m_encodingFound = true;
}

void CHtmlParser::ProcessEntity(std::string_view entity, std::string& text) const {
  for (const auto& entry : html_parser_detail::kEntities) {
    if (entry.entity != entity) continue;
    // The replacement is written in the document's own bytes because TextData widens the whole run
    // at once later. "&times;" adds C3 97 to a UTF-8 document and A1 C1 to the others.
    text += m_encoding == kEncodingUtf8 && !entry.utf8.empty() ? entry.utf8 : entry.replacement;
    return;
  }
}

// Leaves `props` empty on every path, moved into the node or cleared, so the caller can collect
// the next tag's attributes in the same vector.
void CHtmlParser::ProcessTag(HTMLNodeType type, std::string_view name, HTMLTagType tag,
                             std::vector<HTMLNodeProp>& props) {
  using html_parser_detail::equalsIgnoringCase;

  // The number of the content record an anchor on this tag leads to: a heading's own
  // record (also for an element inside the heading, such as <a id> before its text),
  // the record after an image, else the next record to be made. Only a start or
  // self-closing image makes a record, so only they count.
  int anchorValue = 0;
  // With m_counter at -1, an h1 start becomes record 0 and its id leads to 0. Text inside the
  // heading adds nothing, so an id on a p after the heading's end leads to 1.
  if (IsHeadingTag(tag) && type == HTML_NODE_START) {
    m_inHeading = true;
    anchorValue = ++m_counter;
  } else if (IsHeadingTag(tag) && type == HTML_NODE_END) {
    m_inHeading = false;
    anchorValue = m_counter;
  } else {
    if (tag == HTML_TAG_IMG && type != HTML_NODE_END) ++m_counter;
    anchorValue = m_inHeading && tag != HTML_TAG_IMG ? m_counter : m_counter + 1;
  }
  // Done before the body test below, so an id on a tag outside the body is recorded too.
  if (m_anchors != nullptr) {
    for (const auto& prop : props) {
      const std::string_view propName = prop.name;
      if (propName == "id" || propName == "name") m_anchors->emplace(prop.value, anchorValue);
    }
  }

  if (!m_encodingFound && equalsIgnoringCase(name, "meta")) {
    for (const auto& prop : props) {
      // Only the first content or charset attribute is examined: content="text/html;
      // charset=gb2312" gives kEncodingGb2312.
      if (equalsIgnoringCase(prop.name, "content") || equalsIgnoringCase(prop.name, "charset")) {
        ExamineDeclaration(prop.value);
        break;
      }
    }
  }
  // Set before the node is stored, so the body tag itself becomes a node. The flag is not taken
  // back at the body's end tag.
  if (m_mentionsBody && name == "body") m_inBody = true;

  if (type == HTML_NODE_FULL && name == "link") {
    m_hasCss = false;
    // The attributes are gone through twice because href may stand before type.
    for (const auto& prop : props) {
      if (prop.name == "type" && prop.value == "text/css") m_hasCss = true;
    }
    if (m_hasCss) {
      for (const auto& prop : props) {
        if (prop.name == "href") m_cssPaths.push_back(prop.value);
      }
    }
  }

  if (!m_inBody || m_nodes == nullptr) {
    props.clear();
    return;
  }
  HTMLNode& node = m_nodes->emplace_back();
  node.nodeType = type;
  node.tagType = tag;
  node.tagName.assign(name);
  node.props = std::move(props);
  // A vector that was moved from is only promised to be valid, so it is emptied explicitly.
  props.clear();
}

void CHtmlParser::TextData(std::string_view run) {
  if (!m_inBody || m_nodes == nullptr || run.empty()) return;
  // Declared outside the block because `run` may point into it until the text is widened.
  std::string joined;
  if (std::memchr(run.data(), '\n', run.size()) != nullptr || std::memchr(run.data(), '\r', run.size()) != nullptr) {
    joined.reserve(run.size());
    for (const char c : run) {
      // Line breaks are dropped, not turned into spaces: "ab", a line feed and "cd" become "abcd".
      // Neither byte occurs inside a multi-byte UTF-8, GBK or GB18030 character, so no character
      // is split.
      if (c != '\r' && c != '\n') joined += c;
    }
    run = joined;
    if (run.empty()) return;
  }
  size_t firstOther = 0;
  while (firstOther < run.size() && run[firstOther] == ' ') ++firstOther;
  const bool spacesOnly = firstOther == run.size();
  // A run of spaces still makes a node but no record number, and heading text belongs to the
  // record its start tag counted. Counting either would shift the later anchors.
  if (!m_inHeading && !spacesOnly) ++m_counter;
  CStringConver::Source source = CStringConver::Source::Utf8;
  // GB2312 is read as GBK, which contains it.
  if (m_encoding == kEncodingGbk || m_encoding == kEncodingGb2312) source = CStringConver::Source::Gbk;
  if (m_encoding == kEncodingGb18030) source = CStringConver::Source::Gb18030;
  HTMLNode& node = m_nodes->emplace_back();
  node.nodeType = HTML_NODE_TEXT;
  node.text = m_conver.Widen(source, run);
}

// A search that finds nothing sets `i` to `n`, which ends the loop and drops the unfinished
// construct. A closing html tag ends the parse early.
int CHtmlParser::ParserHtml() {
  namespace detail = html_parser_detail;
  using detail::State;
  if (m_length == 0) return 0;
  const char* const b = m_bytes;
  const size_t n = m_length;
  const std::string_view doc(b, n);

  m_mentionsBody = doc.find("body") != std::string_view::npos;
  m_inBody = !m_mentionsBody;
  // Each record is counted before its number is used, so the first one gets 0.
  m_counter = -1;

  State state = State::Start;
  size_t mark = 0;          // start of the current name, value or text
  size_t constructEnd = 0;  // just after the last tag, comment or declaration
  size_t entityStart = 0;
  bool scriptMode = false;
  std::string_view tagName;
  std::string_view attrName;
  std::vector<HTMLNodeProp> props;
  std::string saved;  // text before an entity, and the entities' replacements

  HTMLTagType tag = HTML_TAG_NONE;  // of tagName
  // Sets the name and its type together. Both outlive the attribute states, since the tag is
  // reported only at its ">"; the name is a view into the document and needs no copy.
  const auto nameTag = [&](size_t end) {
    tagName = doc.substr(mark, end - mark);
    tag = GetTagTypeByTagName(tagName);
  };

  const auto startTag = [&](size_t gt) {
    ProcessTag(HTML_NODE_START, tagName, tag, props);
    constructEnd = gt + 1;
    if (tag == HTML_TAG_SCRIPT) {
      scriptMode = true;
      state = State::ScriptSkip;
    } else {
      mark = gt + 1;
      state = State::Text;
    }
  };
  // The value is stored as written: entities are replaced in text only, so "&amp;" in an href
  // stays as it is.
  const auto addAttribute = [&](size_t end) {
    HTMLNodeProp& prop = props.emplace_back();
    prop.name.assign(attrName);
    prop.value.assign(doc.substr(mark, end - mark));
  };

  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    switch (state) {
      case State::Start:
        // Passes over anything ahead of the first tag, such as a byte-order mark.
        i = detail::findByte(b, i, n, '<');
        state = State::AfterLt;
        break;

      case State::AfterLt:
        props.clear();
        attrName = {};
        if (c == '!' && i + 1 < n && b[i + 1] == '-') {
          // A comment whose ">" comes a byte after its closing hyphens ends like a
          // declaration.
          bool late = false;
          // `i + 1` is the first hyphen. The search must see the opening pair, because that pair
          // can also close the comment.
          i = detail::commentEnd(b, i + 1, n, late);
          if (i >= n) break;
          if (late && !m_encodingFound) ExamineDeclaration(doc.substr(constructEnd, i + 1 - constructEnd));
          constructEnd = mark = i + 1;
          state = State::Text;
        } else if (c == '!' || c == '?') {
          state = State::Declaration;
        } else if (c == '/') {
          mark = i + 1;
          state = State::EndTagName;
        } else {
          mark = i;
          state = State::TagName;
        }
        break;

      case State::Declaration:
        i = detail::findByte(b, i, n, '>');
        if (i >= n) break;
        // The slice starts at constructEnd, so it covers the declaration with any text just before
        // it. An XML declaration with encoding="GBK" settles the encoding here.
        if (!m_encodingFound) ExamineDeclaration(doc.substr(constructEnd, i + 1 - constructEnd));
        constructEnd = mark = i + 1;
        state = State::Text;
        break;

      case State::TagName:
        if (detail::isBlank(c)) {
          nameTag(i);
          // A style element makes no node, so its attributes are skipped instead of collected.
          state = tag == HTML_TAG_STYLE ? State::StyleSkip : State::InTag;
        } else if (c == '/') {
          nameTag(i);
          state = State::AfterSlash;
        } else if (c == '>') {
          nameTag(i);
          if (tag == HTML_TAG_STYLE) {
            constructEnd = mark = i + 1;
            state = State::StyleText;
          } else {
            startTag(i);
          }
        }
        break;

      case State::InTag:
        if (detail::isBlank(c)) break;
        if (c == '/') {
          state = State::AfterSlash;
        } else if (c == '>') {
          startTag(i);
        } else {
          mark = i;
          state = State::AttrName;
        }
        break;

      case State::AttrName:
        if (detail::isBlank(c)) {
          attrName = doc.substr(mark, i - mark);
          state = State::BeforeEq;
        } else if (c == '=') {
          attrName = doc.substr(mark, i - mark);
          state = State::BeforeValue;
        }
        break;

      case State::BeforeEq:
        // A name without "=" passes over everything up to the next "=".
        i = detail::findByte(b, i, n, '=');
        state = State::BeforeValue;
        break;

      case State::BeforeValue:
        if (c == '\t' || c == '\n' || c == ' ') break;
        if (c == '"') {
          mark = i + 1;
          state = State::DoubleQuoted;
        } else if (c == '\'') {
          mark = i + 1;
          state = State::SingleQuoted;
        } else {
          mark = i;
          state = State::Unquoted;
        }
        break;

      case State::DoubleQuoted:
      case State::SingleQuoted:
        // The search starts on the byte after the opening quote, so an empty value is closed at
        // once. A ">" or "/" between the quotes is part of the value.
        i = detail::findByte(b, i, n, state == State::DoubleQuoted ? '"' : '\'');
        if (i >= n) break;
        addAttribute(i);
        state = State::InTag;
        break;

      case State::Unquoted:
        if (c == ' ' || c == '"' || c == '\'') {
          addAttribute(i);
          state = State::InTag;
        } else if (c == '/') {
          addAttribute(i);
          state = State::AfterSlash;
        } else if (c == '>') {
          addAttribute(i);
          startTag(i);
        }
        break;

      case State::AfterSlash:
        if (c == ' ') break;
        if (c == '>') {
          if (tag != HTML_TAG_STYLE) ProcessTag(HTML_NODE_FULL, tagName, tag, props);
          props.clear();
          constructEnd = mark = i + 1;
          // A self-closing script comes here too and does not turn script mode on, so what follows
          // it is read as ordinary text.
          state = State::Text;
        } else {
          state = State::Unquoted;  // the mark stays where it was
        }
        break;

      case State::EndTagName:
      case State::BeforeEndGt:
        // The name ends at the first blank or at the ">"; anything between a blank and the ">" is
        // ignored.
        if (state == State::EndTagName && detail::isBlank(c)) {
          nameTag(i);
          state = State::BeforeEndGt;
          break;
        }
        if (c != '>') break;
        if (state == State::EndTagName) nameTag(i);
        if (tag != HTML_TAG_STYLE) ProcessTag(HTML_NODE_END, tagName, tag, props);
        props.clear();
        if (tag == HTML_TAG_SCRIPT) scriptMode = false;
        if (detail::equalsIgnoringCase(tagName, "html")) return 1;
        constructEnd = mark = i + 1;
        // An end tag inside a script, such as one in a string, leads back to skipping; only the
        // script's own end tag has cleared scriptMode.
        state = scriptMode ? State::ScriptSkip : State::Text;
        break;

      case State::Text: {
        i = detail::findEither(b, i, n, '&', '<');
        if (i >= n) break;
        if (b[i] == '&') {
          // "a &lt; b" before a tag is gathered in steps: "a " is saved here, the entity adds "<",
          // and " b" joins at the tag. TextData then gets "a < b" as one run.
          saved.append(b + mark, i - mark);
          entityStart = i;
          state = State::Entity;
          break;
        }
        // Without an entity the run is passed as a view of the document, with no copy.
        if (saved.empty()) {
          TextData(doc.substr(mark, i - mark));
        } else {
          saved.append(b + mark, i - mark);
          TextData(saved);
          saved.clear();
        }
        state = State::AfterLt;
        break;
      }

      case State::Entity:
        i = detail::findByte(b, i, n, ';');
        if (i >= n) break;
        ProcessEntity(doc.substr(entityStart, i + 1 - entityStart), saved);
        mark = i + 1;
        state = State::Text;
        break;

      case State::ScriptSkip:
        i = detail::findByte(b, i, n, '<');
        // Only "</" leaves the script, so a comparison such as "a<b" is skipped. `i` stops on the
        // slash and the loop moves on to the name.
        if (i + 1 < n && b[i + 1] == '/') {
          ++i;
          mark = i + 1;
          state = State::EndTagName;
        }
        break;

      case State::StyleSkip:
        i = detail::findByte(b, i, n, '>');
        mark = i + 1;
        state = State::StyleText;
        break;

      // Reads the rules wherever the element stands, without asking m_inBody, since style elements
      // normally sit in the head. The "<" that ends the text then opens the next tag as usual.
      case State::StyleText: {
        i = detail::findByte(b, i, n, '<');
        if (i >= n) break;
        CStyleSheetParser css;
        css.PutData(b + mark, long(i - mark));
        css.Parser();
        m_styleRules = css.GetRules();
        state = State::AfterLt;
        break;
      }
    }
  }
  return 1;
}
