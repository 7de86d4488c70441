#pragma once

#include <string>

// What went wrong in a mail operation. The codes are the kit's own; callers act
// on a few of them (authentication, connection, fetch). The text is for the log
// and never holds the password.
enum class MailErrorCode {
  Connection = 1,       // no connection, or it dropped
  Parse = 3,            // the server's answer could not be read
  Certificate = 4,      // the server's certificate or host name did not check out
  Authentication = 5,   // the server refused the user name or password
  NonExistentFolder = 7,
  Store = 16,           // a flag change was refused
  Copy = 18,
  Fetch = 19,
  Expunge = 20,
  Canceled = 21,        // cancelled by the caller or timed out
  Send = 22,            // the SMTP server refused the message
};

struct MailError {
  MailErrorCode code = MailErrorCode::Connection;
  std::string message;

  // "Error Domain=mail Code=5 ...": the form the kit's users log.
  std::string description() const;
};
