#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/system/SystemOpener.h"

namespace {

class SystemOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { SystemOpener::shared().reset(); }
  void TearDown() override {
    SystemOpener::shared().reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // A stand-in for xdg-open that writes its argument count and arguments, one a
  // line, to a file once it is done.
  std::string makeRecordingProgram() {
    char pattern[] = "/tmp/qm-opener-XXXXXX";
    folder_ = mkdtemp(pattern);
    const std::string program = folder_ + "/open";
    std::ofstream(program) << "#!/bin/sh\n"
                           << "printf '%s\\n' \"$#\" \"$@\" > '" << folder_ << "/args.tmp'\n"
                           << "mv '" << folder_ << "/args.tmp' '" << folder_ << "/args'\n";
    chmod(program.c_str(), 0700);
    return program;
  }
  std::string argumentsFile() const { return folder_ + "/args"; }

  std::string folder_;
};

}  // namespace

TEST_F(SystemOpenerTest, AddressIsOneArgumentAndNoShellReadsIt) {
  auto& opener = SystemOpener::shared();
  opener.setProgram(makeRecordingProgram());
  ASSERT_FALSE(std::filesystem::exists("x"));

  ASSERT_TRUE(opener.open("http://h/;touch x"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return std::filesystem::exists(argumentsFile()); }));

  std::ifstream in(argumentsFile());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1\nhttp://h/;touch x\n");
  EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(SystemOpenerTest, OnlyOutsideSchemesAreHandedOn) {
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"http://example.test/a?b=1", true},
      {"HTTPS://example.test/", true},
      {"mailto:a@b.test", true},
      {"sms:10086", true},
      {"tel:+8610086", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},         // would be read as an option of the handler
      {"-http://x", false},
      {"example.test/page", false},
      {"http://h/\nsecond", false},
      {"", false},
  };
  auto& opener = SystemOpener::shared();
  opener.setRecordOnly(true);
  for (const auto& c : cases) EXPECT_EQ(opener.open(c.address), c.opens) << c.address;
  EXPECT_EQ(opener.recordedAddresses().size(), std::size(cases));
  EXPECT_EQ(opener.recordedAddresses()[2], "mailto:a@b.test");
}

// A handler that never ends (it waits on a pipe nobody writes) holds no thread at the
// shutdown; once it has ended, the next handler's start reaps it.
TEST_F(SystemOpenerTest, TheShutdownStopsWaitingForAHandlerThatNeverEnds) {
  auto& opener = SystemOpener::shared();
  // The handlers of the cases before end on their own; on a busy machine one may not be
  // reaped yet, and this case counts handlers.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return opener.handlersRunning() == 0; }));
  const std::string recording = makeRecordingProgram();
  const std::string pipe = folder_ + "/held";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string stalling = folder_ + "/stall";
  std::ofstream(stalling) << "#!/bin/sh\n"
                          << ": > '" << folder_ << "/started'\n"
                          << "exec cat '" << pipe << "' > /dev/null\n";
  chmod(stalling.c_str(), 0700);
  opener.setProgram(stalling);
  ASSERT_TRUE(opener.open("https://example.test/held"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return std::filesystem::exists(folder_ + "/started"); }));
  EXPECT_TRUE(opener.isReaping());

  EXPECT_TRUE(Shutdown::run());
  EXPECT_FALSE(opener.isReaping()) << "the reaping thread ended with the shutdown";
  EXPECT_EQ(opener.handlersRunning(), 1u);

  const int writer = ::open(pipe.c_str(), O_WRONLY);  // returns once the handler reads it
  ASSERT_GE(writer, 0);
  ::close(writer);  // its end of the pipe ends the handler
  opener.setProgram(recording);
  ASSERT_TRUE(opener.open("https://example.test/after"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return opener.handlersRunning() == 0; }))
      << "both handlers reaped, none left a zombie";
}

TEST_F(SystemOpenerTest, MissingProgramIsAFailure) {
  auto& opener = SystemOpener::shared();
  opener.setProgram("/nonexistent/qm-opener");
  EXPECT_FALSE(opener.open("https://example.test/"));
}

TEST(SystemOpenerAddress, ContactValuesAreEncoded) {
  EXPECT_EQ(SystemOpener::contactAddress("mailto", "a@b.test"), "mailto:a@b.test");
  EXPECT_EQ(SystemOpener::contactAddress("mailto", "a@b.test?cc=c@d.test"), "mailto:a@b.test%3Fcc%3Dc@d.test");
  EXPECT_EQ(SystemOpener::contactAddress("sms", "138 0000&body=x"), "sms:138%200000%26body%3Dx");
  EXPECT_EQ(SystemOpener::contactAddress("tel", "+86 10086"), "tel:+86%2010086");
}
