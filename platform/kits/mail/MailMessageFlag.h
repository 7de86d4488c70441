#pragma once

#include <cstdint>

// The IMAP system flags of a message, as bits.
enum MailMessageFlag : int {
  MailMessageFlagNone = 0,
  MailMessageFlagSeen = 1 << 0,
  MailMessageFlagAnswered = 1 << 1,
  MailMessageFlagFlagged = 1 << 2,
  MailMessageFlagDeleted = 1 << 3,
  MailMessageFlagDraft = 1 << 4,
};

// How a flag store changes a message's flags.
enum class MailStoreFlagsKind { Add, Remove, Set };

// A range of sequence numbers: `location` through `location + length`, both
// included; a length of kAll reaches the last message (location:*).
struct MailIndexRange {
  uint64_t location = 1;
  uint64_t length = 0;
  static constexpr uint64_t kAll = UINT64_MAX;
};
