/*
 * Feeds an IMAPSession damaged server answers from a scripted peer and checks that a bad answer
 * costs one call, not the session. Each case scripts a single bad answer, fetches once and expects
 * an error, then fetches again on the same session and expects the peer's normal message.
 */
#include "tests/platform/kits/mail/MailKitFixture.h"
#include "tests/support/ScriptedImapPeer.h"

namespace mail_kit_test {
namespace {

std::string deepStructure(int depth) {
  std::string body = "(\"text\" \"plain\" NIL NIL NIL \"7bit\" 1 1)";
  // Wraps from the inside out: each turn makes the body so far the only child of a new multipart.
  // Depth 0 leaves the plain text part as it is.
  for (int i = 0; i < depth; ++i) body = "(" + body + " \"mixed\")";
  return "* 1 FETCH (UID 7 FLAGS () BODYSTRUCTURE " + body + ")\r\n";
}

// Each bad answer fails its call; the next call on the same session works.
TEST(IMAPFaults, ABadAnswerFailsThatCallAndTheNextOneWorks) {
  struct Case {
    const char* what;
    ScriptedImapPeer::Answer answer;
  } cases[] = {
      {"a literal longer than sent", {"* 1 FETCH (UID 7 BODY[] {100}\r\nshort", false, true}},
      {"a drop mid-literal", {"* 1 FETCH (UID 7 BODY[] {100}\r\nshort", true, false}},
      {"a body structure nested 1,000 deep", {deepStructure(1000), false, false}},
  };
  for (const Case& c : cases) {
    // A new peer and session for each case, so no connection state carries over.
    ScriptedImapPeer peer;
    ASSERT_TRUE(peer.ok());
    peer.script({c.answer});
    IMAPSession session;
    session.setHostname("127.0.0.1");
    session.setPort(peer.port());
    session.setUsername("user@mail.test");
    session.setPassword("secret");
    session.setTrustAnchorFile(peer.trustAnchorFile());
    session.setTimeout(2);  // how long the silent peer is waited for
    const auto kind = IMAPMessagesRequestKindFlags | IMAPMessagesRequestKindHeaders | IMAPMessagesRequestKindStructure;
    const MailKitTest::Fetched failed = MailKitTest::fetch(session, "INBOX", {1, 0}, kind);
    EXPECT_TRUE(failed.error) << c.what;
    const MailKitTest::Fetched next = MailKitTest::fetch(session, "INBOX", {1, 0}, kind);
    // The text after << is evaluated only when the check fails, so next.error is set whenever it
    // is read.
    EXPECT_FALSE(next.error) << c.what << ": " << next.error->description();
    ASSERT_EQ(next.messages.size(), 1u) << c.what;
    EXPECT_EQ(next.messages[0].uid, 7u);
    EXPECT_EQ(next.messages[0].header.subject, "good");
  }
}

}  // namespace
}  // namespace mail_kit_test
