/*
 * Collects the JSON payloads found in page markup, inline script calls and push messages as
 * SentPayload records, then compares their key paths with the keys each EdgeReader asks for.
 * commandsOfPage and pushesOfMessages fill the same record type, so a caller can join their
 * results into one list before calling edgeKeyMismatches. The sender string ties a payload to its
 * reader. Text that fails to parse in an element or a push body travels on as a discarded Json
 * value and becomes a mismatch line instead of an exception.
 */
#include "tests/app/shell/EdgeKeysCheck.h"

#include <algorithm>
#include <regex>
#include <set>

#include "platform/core/HtmlEntities.h"
#include "platform/core/RequestFields.h"

namespace edge_keys_detail {

// The JSON object that starts at `from` (braces counted outside strings), "" when
// there is none.
std::string objectAt(const std::string& text, size_t from) {
  if (from >= text.size() || text[from] != '{') return {};
  int depth = 0;
  char quote = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      // Skips the escaped character too, so an escaped quote does not end the string and expose
      // its braces to the count.
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '{') ++depth;
    else if (c == '}' && --depth == 0) return text.substr(from, i - from + 1);
  }
  return {};
}

void flatten(const Json& object, const std::string& prefix, const std::set<std::string>& nested,
             std::set<std::string>& paths) {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items()) {
    const std::string path = prefix + key;
    // An object is opened only when the reader asks for something beneath it. With nested =
    // {config}, {"config":{"a":1},"x":{"b":2}} gives "config.a" and "x".
    if (value.is_object() && nested.count(path)) flatten(value, path + ".", nested, paths);
    else paths.insert(path);
  }
}

}  // namespace edge_keys_detail

std::vector<SentPayload> commandsOfPage(const std::string& html, const std::string& where) {
  namespace d = edge_keys_detail;
  std::vector<SentPayload> sent;
  static const std::regex element(R"re(<[^>]*data-bridge-name=["']([A-Z_]+)["'][^>]*>)re");
  static const std::regex info(R"re(data-bridge-info=(?:"([^"]*)"|'([^']*)'))re");
  for (std::sregex_iterator it(html.begin(), html.end(), element), end; it != end; ++it) {
    const std::string tag = (*it)[0];
    std::smatch found;
    Json payload = Json::object();
    if (std::regex_search(tag, found, info)) {
      // Exactly one of the two groups takes part in a match, depending on the quote around the
      // attribute. Entities are decoded before parsing, since JSON quotes may be written as
      // entities inside an attribute.
      const std::string text = HtmlEntities::decode(found[1].matched ? found[1].str() : found[2].str());
      payload = Json::parse(text, nullptr, false);
    }
    sent.push_back({(*it)[1], where, payload});
  }
  static const std::regex post(R"re(jsBridge\.post\(\s*'([A-Z_]+)'\s*(,\s*)?)re");
  for (std::sregex_iterator it(html.begin(), html.end(), post), end; it != end; ++it) {
    // The match takes in the comma and the blanks after it, so this is the offset of the argument
    // itself; objectAt needs the brace exactly there.
    const size_t after = static_cast<size_t>(it->position(0) + it->length(0));
    Json payload = Json::object();
    // A post without a second argument keeps the empty object and still counts as sent.
    if ((*it)[2].matched) {
      payload = Json::parse(d::objectAt(html, after), nullptr, false);
      if (payload.is_discarded()) continue;  // a script's own object, not JSON
    }
    sent.push_back({(*it)[1], where, payload});
  }
  return sent;
}

std::vector<SentPayload> pushesOfMessages(const Json& messages, const std::string& where) {
  std::vector<SentPayload> sent;
  for (const Json& message : messages.value("messages", Json::array())) {
    Json body = message.value("body", Json::object());
    // A body may be an object or JSON text inside a string; both end up as parsed Json.
    if (body.is_string()) body = Json::parse(body.get<std::string>(), nullptr, false);
    sent.push_back({EdgeReaders::pushSender(message.value("typeid", 0)),
                    where + " message " + message.value("id", std::string()), body});
  }
  return sent;
}

std::vector<std::string> edgeKeyMismatches(const std::vector<SentPayload>& sent,
                                           const std::vector<EdgeReader>& readers) {
  namespace d = edge_keys_detail;
  std::vector<std::string> mismatches;
  for (const EdgeReader& reader : readers) {
    const auto asked = RequestFields::fieldsAskedBy([&] { reader.read(Json::object()); });
    std::set<std::string> read, nested;
    for (const auto& field : asked) {
      read.insert(field.key);
      // Records every parent of a dotted key: "a.b.c" adds "a" and "a.b", which tells flatten
      // which objects to open.
      for (size_t dot = field.key.find('.'); dot != std::string::npos; dot = field.key.find('.', dot + 1))
        nested.insert(field.key.substr(0, dot));
    }
    std::set<std::string> sentAnywhere;
    bool heard = false;
    for (const SentPayload& one : sent) {
      if (one.sender != reader.sender) continue;
      heard = true;
      // The sender already counts as heard here, so its required keys are still checked below even
      // if this was its only payload.
      if (!one.payload.is_object()) {
        mismatches.push_back(reader.sender + " from " + one.where + ": the payload is no JSON object");
        continue;
      }
      std::set<std::string> paths;
      d::flatten(one.payload, "", nested, paths);
      for (const std::string& path : paths) {
        sentAnywhere.insert(path);
        // A parent counts as sent when something beneath it is, so "config.x" also satisfies a
        // required "config".
        for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
          sentAnywhere.insert(path.substr(0, dot));
        if (!read.count(path))
          mismatches.push_back(reader.sender + " from " + one.where + ": \"" + path + "\" is sent, " + reader.reader +
                               " reads no such key");
      }
    }
    // A sender the service never sends is the caller's to judge (the service's own check asks that each is heard).
    if (!heard) continue;
    // Unread keys are judged payload by payload, required ones over all payloads of the sender
    // together: one page may leave out a key that another sends.
    for (const auto& field : asked)
      if (field.required && !sentAnywhere.count(field.key))
        mismatches.push_back(reader.sender + ": " + reader.reader + " requires \"" + field.key +
                             "\", which no page or push sends");
  }
  return mismatches;
}
