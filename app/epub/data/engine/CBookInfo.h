#pragma once

#include <array>
#include <string>
#include <string_view>

// The metadata of a book: fifteen wide texts, each absent until set, and the
// encoding of the package document they came from (0 GBK, 1 UTF-8, 2 GB18030,
// 3 another or none).
class CBookInfo {
 public:
  static constexpr int kEncodingGbk = 0;
  static constexpr int kEncodingUtf8 = 1;
  static constexpr int kEncodingGb18030 = 2;
  static constexpr int kEncodingOther = 3;

  // Each takes the value's bytes: none leave the field as it is; otherwise the field
  // becomes the bytes in wide text by the metadata encoding (another encoding is
  // read as UTF-8, the default of XML documents).
  void PutTitle(std::string_view bytes) { Put(kTitle, bytes); }
  void PutCreator(std::string_view bytes) { Put(kCreator, bytes); }
  void PutSubject(std::string_view bytes) { Put(kSubject, bytes); }
  void Putdescription(std::string_view bytes) { Put(kDescription, bytes); }
  void Putcontributor(std::string_view bytes) { Put(kContributor, bytes); }
  void Putdate(std::string_view bytes) { Put(kDate, bytes); }
  void Puttype(std::string_view bytes) { Put(kType, bytes); }
  void Putformat(std::string_view bytes) { Put(kFormat, bytes); }
  void Putidentifier(std::string_view bytes) { Put(kIdentifier, bytes); }
  void Putsource(std::string_view bytes) { Put(kSource, bytes); }
  void Putlanguage(std::string_view bytes) { Put(kLanguage, bytes); }
  void Putrelation(std::string_view bytes) { Put(kRelation, bytes); }
  void Putcoverage(std::string_view bytes) { Put(kCoverage, bytes); }
  void Putrights(std::string_view bytes) { Put(kRights, bytes); }
  void PutPublisher(std::string_view bytes) { Put(kPublisher, bytes); }

  // The wide text, or nullptr when never set.
  const std::u32string* GetTitle() const { return Get(kTitle); }
  const std::u32string* GetCreator() const { return Get(kCreator); }
  const std::u32string* GetSubject() const { return Get(kSubject); }
  const std::u32string* Getdescription() const { return Get(kDescription); }
  const std::u32string* Getcontributor() const { return Get(kContributor); }
  const std::u32string* Getdate() const { return Get(kDate); }
  const std::u32string* Gettype() const { return Get(kType); }
  const std::u32string* Getformat() const { return Get(kFormat); }
  const std::u32string* Getidentifier() const { return Get(kIdentifier); }
  const std::u32string* Getsource() const { return Get(kSource); }
  const std::u32string* Getlanguage() const { return Get(kLanguage); }
  const std::u32string* Getrelation() const { return Get(kRelation); }
  const std::u32string* Getcoverage() const { return Get(kCoverage); }
  const std::u32string* Getrights() const { return Get(kRights); }
  const std::u32string* GetPublisher() const { return Get(kPublisher); }

  // A code outside 0..3 is stored as 1.
  void PutEncoding(int code) { m_encoding = code >= 0 && code <= 3 ? code : kEncodingUtf8; }
  int GetEncoding() const { return m_encoding; }
  void Clear();

  // The bytes in wide text by the metadata encoding.
  std::u32string ConverEncode(std::string_view bytes) const;

 private:
  enum Field {
    kTitle, kCreator, kSubject, kDescription, kContributor, kDate, kType, kFormat,
    kIdentifier, kSource, kLanguage, kRelation, kCoverage, kRights, kPublisher, kFieldCount
  };
  struct Value {
    bool set = false;
    std::u32string text;
  };

  void Put(Field field, std::string_view bytes);
  const std::u32string* Get(Field field) const { return m_values[field].set ? &m_values[field].text : nullptr; }

  std::array<Value, kFieldCount> m_values;
  int m_encoding = kEncodingUtf8;
};
