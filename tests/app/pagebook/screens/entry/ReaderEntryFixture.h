#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pagebook/screens/entry/BookPathResolution.h"
#include "app/pagebook/screens/entry/ResourceOpener.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/preview/OfficeDocumentConverter.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/UIDriver.h"

// A window with a plain root screen, a fresh app home, a loopback service and no
// book-path request or rule-file fetch unless a test sets one; the openers'
// shared state is cancelled again after each test.
class ReaderEntryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    RecordingScreenStub::clearRecords();
    OfficeDocumentConverter::shared().reset();
    OfficeDocumentConverter::shared().setProgram(home.path() + "/no-such-office-program");
    root = std::make_shared<UIViewController>();
    ui->window().setRootViewController(root);
    ui->advance(0.1);
  }

  void TearDown() override {
    BookPathResolution::setRequest({});
    BookPathResolution::setRuleFileFetch({});
    ui->advance(1.0);
    if (root && root->presentedViewController()) root->dismissViewControllerAnimated(false);
    ui->advance(0.5);
    root.reset();
    ui.reset();
    OfficeDocumentConverter::shared().reset();
  }

  // Waits in real time for work on other threads, letting animations run meanwhile.
  bool await(const std::function<bool()>& done, double seconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.05);
      ui->advance(0.05);
    }
    return done();
  }
  // Lets posted work and the hint's fade run out, so that nothing more is pending.
  void settle(double seconds = 1.0) { await([] { return false; }, seconds); }

  static std::string privateFolder() { return ResourceOpener::privateDocumentFolder(); }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }
  std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = home.path() + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 std::streamsize(bytes.size()));
    return path;
  }
  // The arguments of the last stub made under `name`; null when none was.
  static Json lastStubArguments(const std::string& name) {
    Json found;
    for (const auto& record : RecordingScreenStub::madeStubs()) {
      if (record.screenName == name) found = record.arguments;
    }
    return found;
  }

  ScratchAppHome home;
  FakeService service;
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UIViewController> root;
};
