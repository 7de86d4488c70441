#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One address of a header: the display name (decoded, may be empty) and the
// mailbox ("user@host").
struct MailAddress {
  std::string displayName;
  std::string mailbox;
};

// The header fields that a fetch by sequence number brings.
struct MailHeader {
  std::string subject;  // decoded to UTF-8
  MailAddress sender;   // the envelope's Sender (the From address when it has none)
  MailAddress from;
  std::vector<MailAddress> to;
  std::vector<MailAddress> cc;
  double date = 0;          // the Date header, seconds since 1970 (0 without one)
  double receivedDate = 0;  // the server's internal date (INTERNALDATE)
};

// A leaf of the body structure: an attachment (or inline part), or a text part
// of the body.
struct MailAttachmentPart {
  std::string partID;  // the IMAP section number ("2", "1.3"), the part's unique id
  std::string mimeType;
  // The next three come from the part's header, which a fetch of the structure
  // alone does not bring (empty then).
  std::string filename{};
  std::string charset{};
  std::string contentID{};  // without angle brackets
  size_t size = 0;
  bool isInline = false;
};

// A message as fetched from a folder.
struct IMAPMessage {
  uint32_t uid = 0;
  uint32_t sequenceNumber = 0;
  int flags = 0;  // MailMessageFlag bits
  MailHeader header;
  std::vector<MailAttachmentPart> attachments;
  // The text/plain and text/html leaves of the body, in order.
  std::vector<MailAttachmentPart> textParts;
};

// What a folder is for, as the server marks it (RFC 6154), and whether it can be
// selected, as bits.
enum IMAPFolderFlag : int {
  IMAPFolderFlagNone = 0,
  IMAPFolderFlagNoSelect = 1 << 0,
  IMAPFolderFlagSentMail = 1 << 1,
  IMAPFolderFlagDrafts = 1 << 2,
  IMAPFolderFlagTrash = 1 << 3,
};

// A folder of the account: its full path as the server writes it, its levels
// joined by the server's delimiter ("INBOX.Sent" with "."), and its flags.
struct IMAPFolder {
  std::string path;
  char delimiter = '/';
  int flags = IMAPFolderFlagNone;
};

// The account's personal namespace (RFC 2342): the prefix of its folders' paths
// ("INBOX." or empty) and their delimiter.
struct IMAPNamespace {
  std::string prefix;
  char delimiter = '/';
};

struct IMAPFolderInfo {
  uint32_t messageCount = 0;
  uint32_t uidNext = 0;
  uint32_t uidValidity = 0;
};
