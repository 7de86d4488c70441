/*
 * Carries a mail's recipients, subject, body and attachments into MimeMail::build and back out of
 * MimeMail::parse.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A mail as the composer holds it.
struct MailDraft {
  struct Attachment {
    std::vector<uint8_t> data;
    // Empty is built as application/octet-stream.
    std::string mimeType;
    std::string fileName;
  };
  std::vector<std::string> toRecipients;
  std::vector<std::string> ccRecipients;
  std::vector<std::string> bccRecipients;
  std::string subject;
  std::string body;
  bool isHTML = false;
  std::vector<Attachment> attachments;
};
