#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/mail/IMAPMessage.h"

// Private to the mail kit: header fields of a message to send, written so that no
// text of the caller's reaches the header raw: CR, LF and other controls become
// spaces, text that is not plain ASCII goes into RFC 2047 encoded words ("B"
// encoding, at most 75 characters each, split between characters), and every line
// stays within 76 columns.
namespace mail_kit {

// The text (UTF-8) in `charset`, false when it does not fit.
bool convertText(std::string_view text, const std::string& charset, std::string& out);

// A header field, folded before a piece that would pass 76 columns.
class HeaderField {
 public:
  explicit HeaderField(std::string_view name);
  // Appends a piece after a space (folding in its place when needed).
  void add(std::string_view piece);
  // Appends a piece with no space before it (it stays on the current line).
  void append(std::string_view piece);
  // Free text (a subject): as it stands when it is printable ASCII, else
  // encoded words in `charset` (UTF-8 where the text does not fit it).
  void addText(std::string_view text, const std::string& charset);
  // An address: `name <mailbox>`, or the mailbox alone without a name; the name
  // as atoms, a quoted string or encoded words.
  void addAddress(const MailAddress& address, const std::string& charset);
  // "Name: value\r\n" with the folds.
  std::string text() const { return out_ + "\r\n"; }

  static constexpr size_t kMaxLine = 76;
  static constexpr size_t kMaxWord = 75;

 private:
  void addEncoded(std::string_view text, const std::string& charset);

  std::string out_;
  size_t column_ = 0;
  bool hasText_ = false;  // something follows the name
};

// An addr-spec: a local part and a domain of printable ASCII around one "@", with
// no space, control, quote, bracket, comma or semicolon.
bool isMailbox(std::string_view address);
// A host name: letters, digits, hyphens and dots.
bool isDomain(std::string_view domain);

}  // namespace mail_kit
