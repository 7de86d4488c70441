// Reading mail in the mail kit, on 1,000 sample messages made here (plain text,
// GBK and Big5 encoded parts, HTML with a plain alternative, an attachment),
// against the plain library way in the same run:
//   MailParse/messages: the kit's header decoding and plain-text rendering of
//     every message, against GMime parsing the same bytes into a message tree.
//     Goal: at most 1.3× its time (ratio ≤ 1.3).
#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <string>
#include <vector>

#include "platform/kits/mail/internal/MailBodyText.h"

namespace {

// The remainder of index by 4 picks the message's shape, so neighbouring messages differ. The
// shared header ends without a blank line: each case adds its own Subject and Content-Type, then
// the empty line that starts the body.
std::string sampleMail(int index) {
  const std::string header = "From: Sender " + std::to_string(index) + " <s" + std::to_string(index) +
                             "@mail.test>\r\nTo: =?UTF-8?B?5byg5LiJ?= <a@x.test>, b@y.test\r\n"
                             "Date: Tue, 15 Dec 2026 08:30:00 +0800\r\nMIME-Version: 1.0\r\n";
  std::string text;
  for (int line = 0; line < 20; ++line) text += "Line " + std::to_string(line) + " of message " + std::to_string(index) + "\r\n";
  switch (index % 4) {
    case 0:
      return header + "Subject: plain " + std::to_string(index) + "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + text;
    // Subject and body hold the same base64 text, so the charset is named once in the encoded word
    // and once in Content-Type.
    case 1:
      return header + "Subject: =?GBK?B?1tDOxNb3zOI=?=\r\nContent-Type: text/plain; charset=GBK\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\n1tDOxNb3zOI=\r\n";
    case 2:
      // A boundary counts only at the start of a line. The text's last line already ends in CRLF,
      // so the next --b can follow it directly; after the closing html tag the CRLF is written
      // out.
      return header + "Subject: =?Big5?B?pKSk5aVEw0Q=?=\r\nContent-Type: multipart/alternative; boundary=\"b\"\r\n\r\n"
                      "--b\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + text +
             "--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<html><body><p>" + text +
             "</p></body></html>\r\n--b--\r\n";
    // The only readable part is HTML, with no plain alternative beside it.
    default:
      return header + "Subject: attachment\r\nContent-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
                      "--m\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<div>" + text +
             "</div>\r\n--m\r\nContent-Type: application/octet-stream; name=\"a.bin\"\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\nAAECAwQFBgcICQoLDA0ODw==\r\n--m--\r\n";
  }
}

const std::vector<std::string>& samples() {
  // Built on the first call and kept, so both benchmarks read identical bytes: 1,000 messages, 250
  // of each shape.
  static const std::vector<std::string> mails = [] {
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i) out.push_back(sampleMail(i));
    return out;
  }();
  return mails;
}

void BM_Messages_ours(benchmark::State& state) {
  // Fetched before the loop, which keeps the building of the samples out of the measured time.
  const auto& mails = samples();
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& mail : mails) {
      const mail_kit::ReadMessage read = mail_kit::readMessage(mail);
      total += read.header.subject.size() + read.text.size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Messages_ours)->Name("MailParse/messages/ours")->Unit(benchmark::kMillisecond);

void BM_Messages_reference(benchmark::State& state) {
  // The benchmark function can be entered several times while the library settles its iteration
  // count; the static runs the GMime setup on the first entry only, ahead of the timing.
  static const bool initialised = (g_mime_init(), true);
  (void)initialised;
  const auto& mails = samples();
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& mail : mails) {
      GMimeStream* stream =
          g_mime_stream_mem_new_with_buffer(mail.data(), mail.size());
      GMimeParser* parser = g_mime_parser_new_with_stream(stream);
      GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
      if (message) {
        // The subject string belongs to the message, so its length is taken before the message is
        // released. A message without a subject gives null and adds 0.
        const char* subject = g_mime_message_get_subject(message);
        total += subject ? std::char_traits<char>::length(subject) : 0;
        g_object_unref(message);
      }
      // The parser holds its own reference to the stream; ours is dropped separately, or each
      // message would leak one.
      g_object_unref(parser);
      g_object_unref(stream);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Messages_reference)->Name("MailParse/messages/reference")->Unit(benchmark::kMillisecond);

}  // namespace
