/*
 * Loads INI-style text into sections and records, and offers the same operations on one
 * process-wide document through the ini functions. load feeds lines to parseLine, which collects
 * comments and hands them to the next section or key by addSection and writeString. Lookups scan
 * in stored order and compare exact bytes. The shared document has no lock, and iniStart replaces
 * it, which ends the life of section and record pointers handed out before.
 */
#include "app/foundation/IniParser.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/TextEncoding.h"

namespace {

void report(const char* message) { Log::error(message); }

// Returns the pointer by reference so that callers can create or replace the document; it is null
// until one of them does.
std::unique_ptr<IniDocument>& sharedDocument() {
  static std::unique_ptr<IniDocument> document;
  return document;
}

}  // namespace

std::string IniDocument::storedComment(const std::string& comment) {
  return comment.empty() ? std::string() : "#" + comment;
}

bool IniDocument::load(const std::string& path) {
  std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    report("open file error !");
    return false;
  }
  // Line by line through a fixed buffer: a longer line arrives in pieces, each of
  // which is taken as a line; one trailing line feed is removed, a carriage return
  // before it stays.
  char buffer[kMaxLineLength + 1];
  // Both states last for one load: a second file must open its own section before its first key,
  // even when the document already holds sections. Comments left over at the end of the file are
  // dropped.
  std::string pendingComment;
  std::optional<std::string> currentSection;
  // fgets takes at most 254 bytes here and adds a zero byte, so a line of 300 bytes, line feed
  // included, arrives as 254 and then 46.
  while (std::fgets(buffer, sizeof buffer, file.get())) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!parseLine(line, pendingComment, currentSection)) return false;
  }
  return true;
}

bool IniDocument::parseLine(const std::string& line, std::string& pendingComment,
                            std::optional<std::string>& currentSection) {
  if (!line.empty() && (line[0] == '#' || line[0] == ';')) {
    if (!pendingComment.empty()) pendingComment += '\n';
    // The line keeps its own mark and storedComment adds another "#" in front: "# a" followed by
    // "; b" is stored as "## a", a line feed and "; b".
    pendingComment += line;
    if (pendingComment.size() > kMaxPendingComment) pendingComment.resize(kMaxPendingComment);
    return true;
  }
  if (!line.empty() && line[0] == '[') {
    const size_t close = line.rfind(']');
    if (close == std::string::npos) {
      report("parse ini error!");
      return false;
    }
    // For "[book]" the last bracket is at index 5, so four characters from index 1 give "book".
    // Whatever follows the bracket is ignored, a carriage return included. "[]" opens a section
    // with an empty name, which the optional keeps apart from having no section.
    currentSection = line.substr(1, close - 1);
    addSection(*currentSection, pendingComment);
    pendingComment.clear();
    return true;
  }
  const size_t equals = line.rfind('=');
  if (equals == std::string::npos || !currentSection) {
    report("parse ini error");
    return false;
  }
  // Splitting at the last "=" makes "a=b=c" the key "a=b" with the value "c".
  writeString(*currentSection, line.substr(0, equals), line.substr(equals + 1), pendingComment);
  pendingComment.clear();
  return true;
}

IniSection* IniDocument::getSection(const std::string& name) {
  auto found = std::find_if(sections_.begin(), sections_.end(),
                            [&](const IniSection& s) { return s.name == name; });
  return found == sections_.end() ? nullptr : &*found;
}

const IniSection* IniDocument::getSection(const std::string& name) const {
  // The cast picks the non-const overload, so this does not call itself; the lookup changes
  // nothing.
  return const_cast<IniDocument*>(this)->getSection(name);
}

IniRecord* IniDocument::getRecord(IniSection* section, const std::string& key) {
  if (!section) return nullptr;
  auto found = std::find_if(section->records.begin(), section->records.end(),
                            [&](const IniRecord& r) { return r.key == key; });
  return found == section->records.end() ? nullptr : &*found;
}

const IniRecord* IniDocument::getRecord(const IniSection* section, const std::string& key) {
  return getRecord(const_cast<IniSection*>(section), key);
}

void IniDocument::addSection(const std::string& name, const std::string& comment) {
  if (IniSection* existing = getSection(name)) {
    // The records stay, so a section opened twice goes on filling the same one. An empty comment
    // clears the earlier one.
    existing->comment = storedComment(comment);
    return;
  }
  // Adding at the end of a deque leaves its elements in place, so section pointers obtained
  // earlier stay valid.
  sections_.push_back(IniSection{storedComment(comment), name, {}});
}

int IniDocument::writeString(const std::string& section, const std::string& key,
                             const std::string& value, const std::string& comment) {
  IniSection* target = getSection(section);
  if (!target) {
    addSection(section, "");
    target = &sections_.back();
  }
  IniRecord* record = getRecord(target, key);
  // A repeated key keeps its first position but takes the later value and comment, even an empty
  // comment.
  if (!record) record = &target->records.emplace_back();
  record->comment = storedComment(comment);
  record->key = key;
  record->value = value;
  return 0;
}

int IniDocument::getString(const std::string& section, const std::string& key,
                           std::string& value) const {
  const IniSection* found = getSection(section);
  if (!found) return 1;
  const IniRecord* record = getRecord(found, key);
  if (!record) return 2;
  value = record->value;
  return 0;
}

int iniStart(const std::string& path) {
  // The old document is gone before the file is opened, so a failed load leaves just the lines
  // read before the failure, or nothing.
  sharedDocument() = std::make_unique<IniDocument>();
  if (iniLoad(path) == 0) {
    report("initial parse file error !");
    return 0;
  }
  return 1;
}

int iniLoad(const std::string& path) {
  auto& document = sharedDocument();
  if (!document) document = std::make_unique<IniDocument>();
  // Success is 1 here but 0 in iniGetString and iniWriteString, so the results cannot be tested
  // alike.
  return document->load(path) ? 1 : 0;
}

int iniGetString(const std::string& section, const std::string& key, std::string& value) {
  const auto& document = sharedDocument();
  return document ? document->getString(section, key, value) : 1;
}

int iniWriteString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& comment) {
  auto& document = sharedDocument();
  if (!document) document = std::make_unique<IniDocument>();
  return document->writeString(section, key, value, comment);
}

IniSection* iniGetSection(const std::string& name) {
  const auto& document = sharedDocument();
  return document ? document->getSection(name) : nullptr;
}

IniRecord* iniGetRecord(IniSection* section, const std::string& key) {
  return IniDocument::getRecord(section, key);
}

void iniAddSection(const std::string& name, const std::string& comment) {
  auto& document = sharedDocument();
  if (!document) document = std::make_unique<IniDocument>();
  document->addSection(name, comment);
}

std::optional<std::string> iniGetStringUTF8(const std::string& section, const std::string& key) {
  // The document holds the file's raw bytes, so the names must be in the file's encoding to match.
  auto sectionBytes = TextEncoding::toGB18030(section);
  auto keyBytes = TextEncoding::toGB18030(key);
  if (!sectionBytes || !keyBytes) return std::nullopt;
  std::string raw;
  if (iniGetString(*sectionBytes, *keyBytes, raw) != 0) return std::nullopt;
  auto text = TextEncoding::fromGB18030(raw);
  if (!text) return std::nullopt;
  text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
  // An existing key with an empty value gives an empty text, not nothing.
  return text;
}
