#pragma once

#include <deque>
#include <optional>
#include <string>

// A reader of INI-style text files ("bookinfo.dat" of imported book folders).
// Texts are kept as the file's bytes; iniGetStringUTF8 reads GB18030 files.
//
// Lines: "#" or ";" begin a comment that is attached to the next section or key;
// "[name]" opens a section (the name runs to the last "]"); every other line, an
// empty one too, is "key=value", split at the last "=", blanks kept. A line without
// "=", a key before any section or a section line without "]" stops the load;
// what was read before stays readable.

struct IniRecord {
  std::string comment;  // "#" + the comment lines, or empty
  std::string key;
  std::string value;
};

struct IniSection {
  std::string comment;
  std::string name;
  std::deque<IniRecord> records;  // in the order of each key's first line
};

class IniDocument {
 public:
  // Longest line piece read at once; a longer line is read as several lines.
  static constexpr size_t kMaxLineLength = 254;
  static constexpr size_t kMaxPendingComment = 1023;

  // Parses the file into the document (added to what is there); false when the
  // file does not open or a line is malformed.
  bool load(const std::string& path);
  // 0 found (value copied into `value`), 1 no such section, 2 no such key; `value`
  // is unchanged unless found.
  int getString(const std::string& section, const std::string& key, std::string& value) const;
  // Sets the key's value, making the section and record when missing.
  int writeString(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& comment);
  // Makes the section, or renews the comment of an existing one.
  void addSection(const std::string& name, const std::string& comment);

  IniSection* getSection(const std::string& name);
  const IniSection* getSection(const std::string& name) const;
  static IniRecord* getRecord(IniSection* section, const std::string& key);
  static const IniRecord* getRecord(const IniSection* section, const std::string& key);

  const std::deque<IniSection>& sections() const { return sections_; }

 private:
  static std::string storedComment(const std::string& comment);
  bool parseLine(const std::string& line, std::string& pendingComment,
                 std::optional<std::string>& currentSection);

  std::deque<IniSection> sections_;
};

// The process-wide document of the bookshelf's importer: one loaded file at a time,
// read and loaded on one thread at a time.

// Starts a new document and loads the file: 1 loaded, 0 not (what was read before
// a malformed line stays readable).
int iniStart(const std::string& path);
int iniLoad(const std::string& path);
// 0 found, 1 no such section (also before any start), 2 no such key.
int iniGetString(const std::string& section, const std::string& key, std::string& value);
int iniWriteString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& comment);
IniSection* iniGetSection(const std::string& name);
IniRecord* iniGetRecord(IniSection* section, const std::string& key);
void iniAddSection(const std::string& name, const std::string& comment);

// Reads a value of a GB18030 file by UTF-8 section name and key: the value in
// UTF-8 with carriage returns removed, or nothing when missing or not convertible.
std::optional<std::string> iniGetStringUTF8(const std::string& section, const std::string& key);
