/*
 * Bridges VMime's IMAP client and the mail kit's own types. Certificate checks and timeouts plug
 * into VMime as handlers, and the converters turn its dates, flags, headers and body structures
 * into the kit's values. For answers that are wanted raw, rawCommand sends a command on the
 * store's connection and returns the untagged lines, which tokensOf splits for personalNamespaceOf
 * and internalDateOf. The two sides agree on one format: a literal stays in its line behind "{n}"
 * and a CRLF.
 */
#include "platform/kits/mail/internal/VmimeImap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <glib.h>

#include "platform/core/Strings.h"
#include "platform/kits/mail/MailMessageFlag.h"
#include "platform/kits/mail/internal/MailCertificateCheck.h"

namespace mail_kit {

namespace {

// Both values are shared with the factory that made the handler, so a new limit or a cancellation
// also reaches a handler already in use by a running operation.
class CancellableTimeout : public vmime::net::timeoutHandler {
 public:
  CancellableTimeout(std::shared_ptr<std::atomic<double>> seconds, std::shared_ptr<std::atomic<bool>> cancelled)
      : seconds_(std::move(seconds)), cancelled_(std::move(cancelled)) {
    // Starts the clock at once; otherwise start_ would hold the clock's epoch and the first check
    // could already report a timeout.
    resetTimeOut();
  }
  bool isTimeOut() override {
    // A cancellation is reported as a timeout, so a waiting operation ends at its next check,
    // however much time it has left.
    return cancelled_->load() ||
           std::chrono::steady_clock::now() - start_ > std::chrono::duration<double>(seconds_->load());
  }
  void resetTimeOut() override { start_ = std::chrono::steady_clock::now(); }
  // False tells VMime to give up the operation instead of waiting for another period.
  bool handleTimeOut() override { return false; }

 private:
  std::shared_ptr<std::atomic<double>> seconds_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
  std::chrono::steady_clock::time_point start_;
};

// False when the structure is nested deeper than kMaxPartDepth.
std::string parameterOf(const vmime::header& header, const char* field, const char* name) {
  auto found = header.findField(field);
  auto parameterized = vmime::dynamicCast<vmime::parameterizedHeaderField>(found);
  // A missing field, one that takes no parameters and one without this parameter all give an empty
  // string. The value is returned as its raw bytes, with no charset conversion.
  if (!parameterized || !parameterized->hasParameter(name)) return {};
  return parameterized->getParameter(name)->getValue().getBuffer();
}

// Walks the tree depth first and extends the part number at each level: in a mixed message of an
// alternative (plain, HTML) and a PDF, the leaves become 1.1, 1.2 and 2. Whatever is not a
// multipart with children is a leaf, an attached message included. On false, `out` may already
// hold some leaves, so the caller has to discard it.
bool appendLeaves(const vmime::net::messagePart& part, const std::string& id, int depth, StructureLeaves& out) {
  if (depth > kMaxPartDepth) return false;
  const vmime::mediaType& type = part.getType();
  if (part.getPartCount() > 0 && type.getType() == vmime::mediaTypes::MULTIPART) {
    for (size_t i = 0; i < part.getPartCount(); ++i)
      if (!appendLeaves(*part.getPartAt(i), id + "." + std::to_string(i + 1), depth + 1, out)) return false;
    return true;
  }
  const bool text = type.getType() == vmime::mediaTypes::TEXT &&
                    (type.getSubType() == vmime::mediaTypes::TEXT_PLAIN ||
                     type.getSubType() == vmime::mediaTypes::TEXT_HTML);
  MailAttachmentPart leaf;
  leaf.partID = id;
  leaf.mimeType = type.getType() + "/" + type.getSubType();
  leaf.size = part.getSize();
  // The parts' headers come only with a fetch of their own; a structure alone
  // leaves them out.
  vmime::shared_ptr<const vmime::header> header;
  try {
    header = part.getHeader();
  } catch (const vmime::exceptions::unfetched_object&) {
  }
  if (header) {
    leaf.charset = parameterOf(*header, vmime::fields::CONTENT_TYPE, "charset");
    leaf.filename = parameterOf(*header, vmime::fields::CONTENT_DISPOSITION, "filename");
    if (leaf.filename.empty()) leaf.filename = parameterOf(*header, vmime::fields::CONTENT_TYPE, "name");
    if (auto field = header->findField(vmime::fields::CONTENT_ID))
      if (auto value = field->getValue<vmime::messageId>()) leaf.contentID = value->getId();
    if (auto field = header->findField(vmime::fields::CONTENT_DISPOSITION))
      if (auto value = field->getValue<vmime::contentDisposition>())
        leaf.isInline = value->getName() == vmime::contentDispositionTypes::INLINE;
  }
  // A text part with a file name counts as an attachment. When the headers were not fetched the
  // name is empty, so a plain or HTML part then goes to the text parts.
  if (text && leaf.filename.empty())
    out.textParts.push_back(std::move(leaf));
  else
    out.attachments.push_back(std::move(leaf));
  return true;
}

}  // namespace

void CertificateVerifier::verify(vmime::shared_ptr<vmime::security::cert::certificateChain> chain,
                                 const vmime::string& hostname) {
  // Keeps the order of the chain, as the check takes the first certificate for the server's own. A
  // null chain leaves the list empty, which is judged Untrusted.
  std::vector<std::vector<unsigned char>> ders;
  for (size_t i = 0; chain && i < chain->getCount(); ++i) {
    const vmime::byteArray encoded = chain->getAt(i)->getEncoded();
    ders.emplace_back(encoded.begin(), encoded.end());
  }
  // Returning normally accepts the connection; a refusal has to leave by an exception.
  switch (checkServerCertificate(ders, hostname, anchorFile_)) {
    case CertificateVerdict::Trusted:
      return;
    case CertificateVerdict::WrongHost:
      throw vmime::security::cert::serverIdentityException();
    case CertificateVerdict::Untrusted:
      throw vmime::security::cert::certificateNotTrustedException();
  }
}

vmime::shared_ptr<vmime::net::timeoutHandler> TimeoutHandlerFactory::create() {
  return vmime::make_shared<CancellableTimeout>(seconds_, cancelled_);
}

// Swaps the limit in the value that the handlers share, so it also applies to those created
// earlier. The destructor puts back what was found here, so overlapping waits must end in reverse
// order.
TimeoutHandlerFactory::ShortWait::ShortWait(TimeoutHandlerFactory& factory, double seconds)
    : factory_(factory), before_(factory.seconds_->exchange(seconds)) {}

TimeoutHandlerFactory::ShortWait::~ShortWait() { factory_.seconds_->store(before_); }

double secondsOf(const vmime::datetime& date) {
  std::tm fields{};
  fields.tm_year = date.getYear() - 1900;
  fields.tm_mon = date.getMonth() - 1;
  fields.tm_mday = date.getDay();
  fields.tm_hour = date.getHour();
  fields.tm_min = date.getMinute();
  fields.tm_sec = date.getSecond();
  // timegm reads the fields as UTC, and the zone is in minutes east of it, so it is subtracted:
  // 12:00 at +0200 (120) loses 7200 seconds and becomes 10:00 UTC.
  return static_cast<double>(timegm(&fields)) - date.getZone() * 60.0;
}

// Translates bit by bit, as the two sets of flags are numbered independently. A VMime flag without
// a line here is dropped; a new flag needs a line both here and in vmimeFlagsOf.
int flagsOf(int vmimeFlags) {
  using M = vmime::net::message;
  int flags = 0;
  if (vmimeFlags & M::FLAG_SEEN) flags |= MailMessageFlagSeen;
  if (vmimeFlags & M::FLAG_REPLIED) flags |= MailMessageFlagAnswered;
  if (vmimeFlags & M::FLAG_MARKED) flags |= MailMessageFlagFlagged;
  if (vmimeFlags & M::FLAG_DELETED) flags |= MailMessageFlagDeleted;
  if (vmimeFlags & M::FLAG_DRAFT) flags |= MailMessageFlagDraft;
  return flags;
}

int vmimeFlagsOf(int flags) {
  using M = vmime::net::message;
  int out = 0;
  if (flags & MailMessageFlagSeen) out |= M::FLAG_SEEN;
  if (flags & MailMessageFlagAnswered) out |= M::FLAG_REPLIED;
  if (flags & MailMessageFlagFlagged) out |= M::FLAG_MARKED;
  if (flags & MailMessageFlagDeleted) out |= M::FLAG_DELETED;
  if (flags & MailMessageFlagDraft) out |= M::FLAG_DRAFT;
  return out;
}

// Header text as UTF-8. Many senders put raw UTF-8 in a header without an encoded
// word; the parser then labels those bytes US-ASCII (or the locale's charset), and a
// conversion would turn each of them into '?'. Such a word is taken as it stands
// when its bytes are valid UTF-8.
std::string utf8(const vmime::text& text) {
  const vmime::charset target(vmime::charsets::UTF_8);
  const vmime::charset ascii(vmime::charsets::US_ASCII);
  const vmime::charset local = vmime::charset::getLocalCharset();
  std::string out;
  for (const auto& word : text.getWordList()) {
    const std::string& bytes = word->getBuffer();
    const bool eightBit = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    const bool unlabelled = word->getCharset() == ascii || word->getCharset() == local;
    // The bytes C3 BC under a US-ASCII label are valid UTF-8 and are kept as "ü"; a lone FC is
    // not, and goes through the conversion.
    if (eightBit && unlabelled && Strings::isValidUtf8(bytes))
      out += bytes;
    else
      out += word->getConvertedText(target);
  }
  return out;
}

MailAddress addressOf(const vmime::mailbox& mailbox) {
  return MailAddress{utf8(mailbox.getName()), mailbox.getEmail().toString()};
}

MailHeader headerOf(const vmime::header& header) {
  MailHeader out;
  if (auto field = header.findField(vmime::fields::SUBJECT))
    if (auto value = field->getValue<vmime::text>()) out.subject = utf8(*value);
  if (auto field = header.findField(vmime::fields::FROM))
    if (auto value = field->getValue<vmime::mailbox>()) out.from = addressOf(*value);
  // Must follow the From field and precede the Sender field: the author stands as the sender
  // unless a Sender field with an address replaces it.
  out.sender = out.from;
  if (auto field = header.findField(vmime::fields::SENDER))
    if (auto value = field->getValue<vmime::mailbox>(); value && !value->isEmpty()) out.sender = addressOf(*value);
  const auto addresses = [&](const char* name, std::vector<MailAddress>& into) {
    auto field = header.findField(name);
    if (!field) return;
    auto list = field->getValue<vmime::addressList>();
    if (!list) return;
    // toMailboxList flattens groups, so their members are listed like single addresses.
    for (const auto& mailbox : list->toMailboxList()->getMailboxList()) into.push_back(addressOf(*mailbox));
  };
  addresses(vmime::fields::TO, out.to);
  addresses(vmime::fields::CC, out.cc);
  if (auto field = header.findField(vmime::fields::DATE))
    if (auto value = field->getValue<vmime::datetime>()) out.date = secondsOf(*value);
  return out;
}

// An empty result and nullopt differ: the first is a structure without parts, the second one
// nested too deeply, whose partial leaves are thrown away.
std::optional<StructureLeaves> leavesOf(const vmime::net::messageStructure& structure) {
  StructureLeaves out;
  if (structure.getPartCount() == 0) return out;
  const auto& top = *structure.getPartAt(0);
  bool fits = true;
  // The outer multipart has no number of its own, so its children start at "1", "2" and so on. A
  // message that is a single part has its body at "1".
  if (top.getPartCount() > 0 && top.getType().getType() == vmime::mediaTypes::MULTIPART) {
    for (size_t i = 0; i < top.getPartCount() && fits; ++i)
      fits = appendLeaves(*top.getPartAt(i), std::to_string(i + 1), 1, out);
  } else {
    fits = appendLeaves(top, "1", 0, out);
  }
  if (!fits) return std::nullopt;
  return out;
}

std::vector<std::string> rawCommand(vmime::net::store& store, const std::string& command) {
  auto* imapStore = dynamic_cast<vmime::net::imap::IMAPStore*>(&store);
  if (!imapStore || !imapStore->getConnection())
    throw vmime::exceptions::not_connected();
  auto connection = imapStore->getConnection();
  connection->sendCommand(vmime::net::imap::IMAPCommand::createCommand(command));
  // Read after the send, because sending a command moves the connection on to a new tag.
  const std::string tag = static_cast<std::string>(*connection->getTag());
  // A reader of our own on the connection's socket: VMime's reads a whole answer
  // at a time and leaves nothing behind it.
  vmime::net::imap::IMAPParser parser;
  parser.setSocket(std::const_pointer_cast<vmime::net::socket>(connection->getSocket()));
  // The parser gets a handler from the store's factory, so the same time limit and cancellation
  // cover these reads. Without a factory it reads with no handler.
  auto timeouts = store.getTimeoutHandlerFactory();
  vmime::shared_ptr<vmime::net::timeoutHandler> timeout = timeouts ? timeouts->create() : nullptr;
  parser.setTimeoutHandler(timeout);
  std::vector<std::string> lines;
  while (true) {
    std::string line = parser.readLine();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Literals: "{n}" at the end, then n bytes, then the rest of the line.
    while (!line.empty() && line.back() == '}') {
      // For "{12}" the number lies between the braces: from open + 1, with the two braces taken
      // off the length. If it is no number, the brace is ordinary text and the line is complete.
      const size_t open = line.rfind('{');
      if (open == std::string::npos) break;
      size_t count = 0;
      try {
        count = std::stoul(line.substr(open + 1, line.size() - open - 2));
      } catch (const std::exception&) {
        break;
      }
      // Checked before the read, so a huge announced size ends the command instead of filling
      // memory.
      if (count > (64u << 20)) throw vmime::exceptions::invalid_response(command, line);
      std::string literal;
      vmime::net::imap::IMAPParser::literalHandler::targetString target(nullptr, literal);
      parser.readLiteral(target, count);
      std::string rest = parser.readLine();
      while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
      // The CRLF that was stripped is put back, since tokensOf recognises a literal by "}" and
      // CRLF. The rest may announce another literal, which is why this loops.
      line += "\r\n" + literal + rest;
    }
    // The space after the tag keeps a tag from matching a longer one that starts with it. This
    // line ends the answer: OK returns the lines, any other status throws.
    if (line.rfind(tag + " ", 0) == 0) {
      const std::string status = line.substr(tag.size() + 1, 2);
      if (status == "OK") return lines;
      throw vmime::exceptions::command_error(command, line, line);
    }
    // After BYE the server closes the connection, so the tagged line may never come.
    if (line.rfind("* BYE", 0) == 0) throw vmime::exceptions::connection_error(line);
    // The server may slip in untagged lines that have nothing to do with the command, so callers
    // must pick theirs out by content. Lines of other kinds, such as "+", are dropped.
    if (line.rfind("* ", 0) == 0) lines.push_back(std::move(line));
  }
}

// Splits an answer into parentheses, strings and atoms. Quoted strings and literals both become
// String, so a quoted "(" is not mistaken for an opening one. A broken literal ends the list early
// with the tokens found so far, so callers must check the count before indexing.
std::vector<ImapToken> tokensOf(std::string_view line) {
  std::vector<ImapToken> tokens;
  size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ') {
      ++at;
    } else if (c == '(' || c == ')') {
      tokens.push_back({c == '(' ? ImapToken::Open : ImapToken::Close, std::string(1, c)});
      ++at;
    } else if (c == '"') {
      std::string text;
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        // A backslash makes the next character literal, so \" does not end the string. Without a
        // closing quote the string runs to the end of the line.
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        text += line[at];
      }
      ++at;
      tokens.push_back({ImapToken::String, std::move(text)});
    } else if (c == '{') {
      const size_t close = line.find("}\r\n", at);
      size_t count = 0;
      try {
        count = close == std::string_view::npos ? 0 : std::stoul(std::string(line.substr(at + 1, close - at - 1)));
      } catch (const std::exception&) {
        return tokens;
      }
      // The three characters "}", CR and LF precede the content: in "{3}" CRLF "abc" the brace
      // closes at 2, the text starts at 5 and the next token at 8.
      if (close == std::string_view::npos || close + 3 + count > line.size()) return tokens;
      tokens.push_back({ImapToken::String, std::string(line.substr(close + 3, count))});
      at = close + 3 + count;
    } else {
      // The first character is neither a space nor a parenthesis here, so an atom has at least one
      // character and the loop moves on.
      const size_t end = line.find_first_of(" ()", at);
      const size_t stop = end == std::string_view::npos ? line.size() : end;
      tokens.push_back({ImapToken::Atom, std::string(line.substr(at, stop - at))});
      at = stop;
    }
  }
  return tokens;
}

std::optional<IMAPNamespace> personalNamespaceOf(std::string_view line) {
  const std::vector<ImapToken> tokens = tokensOf(line);
  // * NAMESPACE (("prefix" "delimiter") ...) ...
  if (tokens.size() < 7 || tokens[1].text != "NAMESPACE" || tokens[2].kind != ImapToken::Open ||
      tokens[3].kind != ImapToken::Open || tokens[4].kind != ImapToken::String)
    return std::nullopt;
  // `* NAMESPACE (("INBOX." ".")) NIL NIL` gives the prefix "INBOX." and the delimiter '.'. Just
  // the first personal namespace is read; NIL in its place is an atom and gives nullopt above. A
  // NIL delimiter becomes '\0'.
  IMAPNamespace personal;
  personal.prefix = tokens[4].text;
  personal.delimiter = tokens[5].kind == ImapToken::String && !tokens[5].text.empty() ? tokens[5].text[0] : '\0';
  return personal;
}

std::optional<std::pair<uint32_t, double>> internalDateOf(std::string_view line) {
  const std::vector<ImapToken> tokens = tokensOf(line);
  if (tokens.size() < 4 || tokens[2].text != "FETCH" || tokens[3].kind != ImapToken::Open) return std::nullopt;
  std::optional<uint32_t> uid;
  std::optional<double> date;
  // Expects `* 12 FETCH (UID 345 INTERNALDATE "...")`, where 12 is the sequence number and is not
  // used. The items may come in either order with others between them, so each atom is tried as a
  // name and the token after it is its value. The bound leaves room for that token.
  for (size_t i = 4; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != ImapToken::Atom) continue;
    if (g_ascii_strcasecmp(tokens[i].text.c_str(), "UID") == 0) {
      try {
        uid = static_cast<uint32_t>(std::stoul(tokens[i + 1].text));
      } catch (const std::exception&) {
        return std::nullopt;
      }
    } else if (g_ascii_strcasecmp(tokens[i].text.c_str(), "INTERNALDATE") == 0 &&
               tokens[i + 1].kind == ImapToken::String) {
      date = secondsOfDateTime(tokens[i + 1].text);
    }
  }
  if (!uid || !date) return std::nullopt;
  return std::make_pair(*uid, *date);
}

std::optional<double> secondsOfDateTime(std::string_view text) {
  static constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, zone = 0;
  // %3c writes three characters and no terminator; the zeroed fourth byte supplies it.
  char month[4] = {};
  char sign = '+';
  const std::string copy(text);
  if (std::sscanf(copy.c_str(), " %d-%3c-%d %d:%d:%d %c%d", &day, month, &year, &hour, &minute, &second, &sign,
                  &zone) != 8 ||
      (sign != '+' && sign != '-'))
    return std::nullopt;
  int monthIndex = -1;
  for (int i = 0; i < 12; ++i)
    if (g_ascii_strncasecmp(month, kMonths[i], 3) == 0) monthIndex = i;
  // A second of 60 is let through for leap seconds.
  if (monthIndex < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = monthIndex;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // The zone is read as a decimal number in hhmm form: +0530 gives 530, so 5 * 60 + 30 = 330
  // minutes or 19800 seconds. It is subtracted to reach UTC, so 02:44:25 -0700 becomes 09:44:25.
  const int offset = (zone / 100 * 60 + zone % 100) * 60 * (sign == '-' ? -1 : 1);
  return static_cast<double>(timegm(&fields)) - offset;
}

}  // namespace mail_kit
