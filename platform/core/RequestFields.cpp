/*
 * Reads typed fields from a Json object and collects the faults instead of stopping at the first.
 * A typed reader first calls field, which notes the key for fieldsAskedBy and reports a missing
 * required field; it then checks the kind and returns the value, or adds a fault and returns the
 * fallback. A nested reader keeps its own faults, so the parser must hand it to take after its
 * last read and before finish. Readers hold only a reference to the arguments, which must outlive
 * them.
 */
#include "platform/core/RequestFields.h"

#include <algorithm>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Log.h"

namespace request_fields_detail {

// The list `fieldsAskedBy` fills while its parser runs; null otherwise.
thread_local std::vector<RequestFields::AskedField>* asked = nullptr;

// Static, because a nested reader keeps a reference to it after nested has returned.
const Json& nullJson() {
  static const Json none;
  return none;
}

}  // namespace request_fields_detail

RequestFields::RequestFields(const Json& arguments, std::string screen)
    : RequestFields(arguments, std::move(screen), std::string()) {}

RequestFields::RequestFields(const Json& arguments, std::string screen, std::string prefix)
    : arguments_(arguments), screen_(std::move(screen)), prefix_(std::move(prefix)) {
  // Null counts as no arguments and is no fault; a list or a text is one.
  if (!arguments_.is_null() && !arguments_.is_object()) faults_.push_back("the arguments are no object");
}

const Json& RequestFields::objectOrEmpty(const Json& arguments) {
  static const Json kEmpty = Json::object();
  return arguments.is_object() ? arguments : kEmpty;
}

std::vector<std::string> RequestFields::finish() const {
  // The faults are not cleared, so a second call logs them again.
  logFaults();
  return faults_;
}

std::vector<RequestFields::AskedField> RequestFields::fieldsAskedBy(const std::function<void()>& read) {
  namespace d = request_fields_detail;
  std::vector<AskedField> fields;
  // The previous list is put back afterwards, so calls may nest; fields asked for in the inner
  // call go to the inner list only.
  std::vector<AskedField>* outer = d::asked;
  d::asked = &fields;
  read();
  d::asked = outer;
  return fields;
}

RequestFields RequestFields::nested(std::string_view key) {
  namespace d = request_fields_detail;
  const Json* value = field(key, false);
  if (value && !value->is_object()) {
    fault(key, "no object");
    value = nullptr;
  }
  // The prefix grows with each level: "config" gives "config.", and "a" inside it "config.a.", so
  // faults carry the full path and take can copy them unchanged.
  return RequestFields(value ? *value : d::nullJson(), screen_, prefix_ + std::string(key) + ".");
}

void RequestFields::take(const RequestFields& inner) {
  faults_.insert(faults_.end(), inner.faults_.begin(), inner.faults_.end());
}

const Json* RequestFields::field(std::string_view key, bool required) {
  namespace d = request_fields_detail;
  // Noted before the lookup, so a parser run on an empty object still lists all the keys it asks
  // for.
  if (d::asked) {
    const std::string name = prefix_ + std::string(key);
    auto known = std::find_if(d::asked->begin(), d::asked->end(), [&](const AskedField& f) { return f.key == name; });
    if (known == d::asked->end()) {
      d::asked->push_back({name, required});
    } else if (required) {
      // A key asked for both ways is listed as required, at the place where it was first asked.
      known->required = true;
    }
  }
  const Json* value = DictionaryValues::present(arguments_, key);
  if (!value && required) fault(key, "missing");
  return value;
}

void RequestFields::fault(std::string_view key, std::string_view what) {
  faults_.push_back(prefix_ + std::string(key) + ": " + std::string(what));
}

std::string RequestFields::text(std::string_view key) {
  // field has already reported the missing key, so returning here avoids a second fault for it.
  if (!field(key, true)) return {};
  if (auto value = DictionaryValues::optionalText(arguments_, key)) return *value;
  fault(key, "no text");
  return {};
}

int64_t RequestFields::integer(std::string_view key) {
  if (!field(key, true)) return 0;
  // The number test decides whether the field can be read at all; a real 0 therefore passes, and
  // only a wrong kind is a fault.
  if (DictionaryValues::number(arguments_, key)) return DictionaryValues::integer(arguments_, key);
  fault(key, "no number");
  return 0;
}

std::string RequestFields::optionalText(std::string_view key, std::string fallback) {
  if (!field(key, false)) return fallback;
  if (auto value = DictionaryValues::optionalText(arguments_, key)) return *value;
  fault(key, "no text");
  return fallback;
}

int64_t RequestFields::optionalInteger(std::string_view key, int64_t fallback) {
  if (!field(key, false)) return fallback;
  if (DictionaryValues::number(arguments_, key)) return DictionaryValues::integer(arguments_, key);
  fault(key, "no number");
  return fallback;
}

bool RequestFields::optionalFlag(std::string_view key, bool fallback) {
  if (!field(key, false)) return fallback;
  if (DictionaryValues::number(arguments_, key)) return DictionaryValues::flag(arguments_, key);
  fault(key, "no flag");
  return fallback;
}

Json RequestFields::optionalObject(std::string_view key) {
  const Json* value = field(key, false);
  if (!value) return Json();
  // Returns a copy, which stays valid after the arguments are gone.
  if (value->is_object()) return *value;
  fault(key, "no object");
  return Json();
}

Json RequestFields::optionalList(std::string_view key) {
  const Json* value = field(key, false);
  if (!value) return Json();
  if (value->is_array()) return *value;
  fault(key, "no list");
  return Json();
}

bool RequestFields::logFaults() const {
  for (const std::string& what : faults_) Log::warning(screen_ + ": " + what);
  return faults_.empty();
}
