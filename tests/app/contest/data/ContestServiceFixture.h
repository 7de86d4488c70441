// The local service in this process for the contest's calls: its drawn scenes as the
// entries' pictures, the demo account's log-in, an image home of its own.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/contest/data/ContestRequests.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "service/LocalService.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"

class ContestServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    books_ = std::filesystem::temp_directory_path() / ("qm-contest-books-" + std::to_string(::getpid()));
    std::filesystem::remove_all(books_);
    // The drawn scenes the service shows: any picture will do.
    const char* resources = std::getenv("QM_RESOURCES");
    std::filesystem::create_directories(books_ / "contest");
    for (int scene = 0; scene < 8; ++scene)
      std::filesystem::copy_file(std::string(resources ? resources : "resources") + "/images/eb_vote@2x.png",
                                 books_ / "contest" / ("scene-" + std::to_string(scene) + ".png"));
    LocalService::Options options;
    options.booksFolder = books_.string();
    service_.emplace("qm-contest-service", options);
    ASSERT_TRUE(service_->ok()) << service_->error();
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  }
  void TearDown() override {
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service_.reset();
    std::filesystem::remove_all(books_);
    RunLoop::main().reset();
  }
  // Logs the demo account in: its session cookie goes with every later call.
  void logIn() { ASSERT_TRUE(service_->logIn()); }
  // The vote's reply object.
  static Json vote(const std::string& id) { return ContestRequests::fetchNow(ContestRequests::addGoodPoster(id)).action; }

  StoreTestHome home_;
  std::filesystem::path books_;
  std::optional<LocalServiceFixture> service_;
};
