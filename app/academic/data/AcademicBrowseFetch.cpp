/*
 * Runs one blocking parser request and converts what the parser collected into plain results. Each
 * public fetch goes through parseUnlessCancelled, which publishes the local reader in a member so
 * that cancel() can interrupt it from another thread. The mutex guards the two reader pointers.
 * cancelled_ is not reset, so a cancelled object starts no further request and a new one is
 * needed.
 */
#include "app/academic/data/AcademicBrowseFetch.h"

#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/subjectInfo.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/academic/data/store/videoXmlParser.h"
#include "platform/core/JsonValues.h"

AcademicBrowseFetch::AcademicBrowseFetch() = default;
AcademicBrowseFetch::~AcademicBrowseFetch() = default;

void AcademicBrowseFetch::cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (jsonReader_) jsonReader_->InterruptPaser();
  if (xmlReader_) xmlReader_->InterruptPaser();
}

template <class Reader>
auto AcademicBrowseFetch::parseUnlessCancelled(Reader& reader, Reader*& current)
    -> std::optional<decltype(reader.parse())> {
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) return std::nullopt;
    current = &reader;
  }
  // The lock is not held while parsing; otherwise cancel() would wait for the parse to finish
  // instead of interrupting it.
  const auto result = reader.parse();
  {
    std::lock_guard lock(mutex_);
    // Cleared under the lock before the caller's local reader is destroyed, so cancel() cannot
    // reach a dead object.
    current = nullptr;
  }
  if (cancelled_) return std::nullopt;
  return result;
}

AcademicBrowseFetch::Reply AcademicBrowseFetch::fetch(const std::string& url) {
  Reply reply;
  if (url.empty()) return reply;
  jsonParser reader;
  reader.setRequestUrl(url);
  const auto result = parseUnlessCancelled(reader, jsonReader_);
  // This parser reports success as 0, while the XML parser in fetchXml reports it as true.
  if (!result || *result != 0) return reply;
  reply.ok = true;
  reply.items = reader.infoArray();
  reply.total = reader.totalResultPages();
  return reply;
}

template <class Record>
std::vector<std::shared_ptr<Record>> AcademicBrowseFetch::fetchXml(const std::string& url, int32_t kind) {
  std::vector<std::shared_ptr<Record>> records;
  if (url.empty()) return records;
  videoXmlParser reader;
  reader.setXmlType(kind);
  reader.setRequestUrl(url);
  const auto parsed = parseUnlessCancelled(reader, xmlReader_);
  if (!parsed || !*parsed) return records;
  for (const auto& item : reader.infoArray())
    if (auto record = std::get_if<std::shared_ptr<Record>>(&item)) records.push_back(*record);
  return records;
}

std::vector<std::shared_ptr<subjectInfo>> AcademicBrowseFetch::fetchSubjects(const std::string& url) {
  return fetchXml<subjectInfo>(url, videoXmlParser::kSubjects);
}

std::vector<std::shared_ptr<seriesInfo>> AcademicBrowseFetch::fetchSeries(const std::string& url) {
  return fetchXml<seriesInfo>(url, videoXmlParser::kSeries);
}

std::vector<int> AcademicBrowseFetch::integersOf(const Reply& reply) {
  std::vector<int> numbers;
  for (const Json& value : valuesOf(reply.items)) {
    if (value.is_number_integer()) {
      numbers.push_back(value.get<int>());
    } else if (value.is_string()) {
      const std::string text = value.get<std::string>();
      char* end = nullptr;
      const long number = std::strtol(text.c_str(), &end, 10);
      // The whole string must be a number: "12" is taken, "12a" is dropped. The empty check is
      // needed because strtol on "" also leaves `end` at the terminator.
      if (!text.empty() && end && *end == '\0') numbers.push_back(static_cast<int>(number));
    }
  }
  return numbers;
}
