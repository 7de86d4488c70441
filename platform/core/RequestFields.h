#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

// Reads a screen's request from the JSON that arrives at the edges (a web page's
// command, a push, a shared link, "--open-screen"), field by field, and keeps every
// fault: a required field that is missing, or a field of the wrong kind. The request's
// parser hands `faults()` to the screen, which shows its empty state, and `logFaults`
// writes them to the log with the screen's name: no screen is built from defaults
// without a word. A field may be a text or a number for one meaning, as the service
// sends them (DictionaryValues' rules).
class RequestFields {
 public:
  RequestFields(const Json& arguments, std::string screen);

  // Arguments of another kind than an object (none at all, a list) as an empty
  // object: no fault of their own, and each required field missing. The screens that
  // open by name read their requests so.
  static const Json& objectOrEmpty(const Json& arguments);

  // The reader of an object the arguments hold under `key` (optional: no fault when
  // it is missing or null; a fault when it is of another kind). Its fields are
  // named "key.field" in the faults and in the keys asked, and its faults come back
  // to this reader with `take`.
  RequestFields nested(std::string_view key);
  void take(const RequestFields& inner);
  // A required field; "" or 0 (and a fault) when it is missing or of another kind.
  std::string text(std::string_view key);
  int64_t integer(std::string_view key);
  // Optional fields: `fallback` when missing or null; a fault when of another kind.
  std::string optionalText(std::string_view key, std::string fallback = {});
  int64_t optionalInteger(std::string_view key, int64_t fallback = 0);
  bool optionalFlag(std::string_view key, bool fallback = false);
  // An optional object or list, as it came; null when missing (a fault when of
  // another kind).
  Json optionalObject(std::string_view key);
  Json optionalList(std::string_view key);

  bool ok() const { return faults_.empty(); }
  // "classId: missing", "page: a text where a number belongs", in the order read.
  const std::vector<std::string>& faults() const { return faults_; }
  // Writes each fault as a warning: "<screen>: <fault>". True when there was none.
  bool logFaults() const;
  // A parser's last step: the faults, written to the log when there are any
  // (`request.faults = fields.finish()`).
  std::vector<std::string> finish() const;

  // A field a parser asked for: its key ("config.inputUnable" inside an object read
  // with `nested`), and whether it is required.
  struct AskedField {
    std::string key;
    bool required = false;
    bool operator==(const AskedField&) const = default;
  };
  // Every field the readers made while `read` runs on this thread ask for, each key
  // once in the order first asked: what a parser reads, listed by running it on an
  // empty object (the edge checks compare it with what the senders send).
  static std::vector<AskedField> fieldsAskedBy(const std::function<void()>& read);

 private:
  const Json* field(std::string_view key, bool required);
  void fault(std::string_view key, std::string_view what);

  RequestFields(const Json& arguments, std::string screen, std::string prefix);

  const Json& arguments_;
  std::string screen_;
  std::string prefix_;
  std::vector<std::string> faults_;
};
