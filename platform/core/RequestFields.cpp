#include "platform/core/RequestFields.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/Log.h"

RequestFields::RequestFields(const Json& arguments, std::string screen)
    : arguments_(arguments), screen_(std::move(screen)) {
  if (!arguments_.is_null() && !arguments_.is_object()) faults_.push_back("the arguments are no object");
}

const Json* RequestFields::field(std::string_view key, bool required) {
  const Json* value = DictionaryValues::present(arguments_, key);
  if (!value && required) fault(key, "missing");
  return value;
}

void RequestFields::fault(std::string_view key, std::string_view what) {
  faults_.push_back(std::string(key) + ": " + std::string(what));
}

std::string RequestFields::text(std::string_view key) {
  if (!field(key, true)) return {};
  if (auto value = DictionaryValues::optionalText(arguments_, key)) return *value;
  fault(key, "no text");
  return {};
}

int64_t RequestFields::integer(std::string_view key) {
  if (!field(key, true)) return 0;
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
