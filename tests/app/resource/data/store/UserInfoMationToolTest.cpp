#include "app/resource/data/store/UserInfoMationTool.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/AppHome.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

class UserInfoMationToolTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    TemporaryAppHome::SetUp();
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        UserInfoMationTool::kReloadUserDataNotification, nullptr, [this](const NSNotification& n) {
          ++posts;
          sender = n.object;
        });
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(token);
    TemporaryAppHome::TearDown();
  }

  void makeFeatureFolder() {
    std::filesystem::create_directories(BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/fvRes");
  }

  UserInfoMationTool& store = UserInfoMationTool::shareInfoMationTool();
  NSNotificationCenter::ObserverToken token;
  int posts = 0;
  const void* sender = nullptr;
};

PetalInfo statistics() {
  PetalInfo info;
  info.uid = "u-1";
  info.starCount = 2.5;
  info.visitCount = 10;
  info.note_topic_count = 11;
  info.friendCount = 12;
  info.subCount = 13;
  info.readDuration = 14;
  return info;
}

}  // namespace

TEST_F(UserInfoMationToolTest, OneSharedStore) {
  EXPECT_EQ(&UserInfoMationTool::shareInfoMationTool(), &store);
  static_assert(!std::is_copy_constructible_v<UserInfoMationTool>);
  static_assert(!std::is_default_constructible_v<UserInfoMationTool>);
}

TEST_F(UserInfoMationToolTest, SavedStatisticsFillTheBadge) {
  makeFeatureFolder();
  ASSERT_TRUE(store.saveUserinfoMation(statistics()));
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(sender, &store);
  EXPECT_EQ(store.archivePath(), AppHome::libraryPath() + "/private_document/fvRes/userInfoMation.data");

  PetalStarValues view;
  store.setDataToPetalStarView(view);
  EXPECT_EQ(view.starCount(), 2.5);
  EXPECT_EQ(view.petalShowArray(), (std::vector<int64_t>{10, 11, 12, 13, 14}));
}

TEST_F(UserInfoMationToolTest, AfterRemovalTheBadgeShowsZeros) {
  makeFeatureFolder();
  ASSERT_TRUE(store.saveUserinfoMation(statistics()));
  store.removeAllUserData();
  EXPECT_EQ(store.personMation(), nullptr);
  PetalStarValues view;
  view.setStarViewOfCount(4);
  store.setDataToPetalStarView(view);
  EXPECT_EQ(view.starCount(), 0);
  EXPECT_EQ(view.width(), PetalStarValues::kBaseWidth);
  EXPECT_EQ(view.petalShowArray(), (std::vector<int64_t>{0, 0, 0, 0, 0}));
  store.removeAllUserData();  // nothing there: ignored
}

TEST_F(UserInfoMationToolTest, FailedSavePostsNothing) {
  ASSERT_FALSE(std::filesystem::exists(BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/fvRes"));
  EXPECT_FALSE(store.saveUserinfoMation(statistics()));
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(store.personMation(), nullptr);
}

TEST_F(UserInfoMationToolTest, UnreadableFileReadsAsNothing) {
  makeFeatureFolder();
  ASSERT_TRUE(PrivateFile::writeAtomically(store.archivePath(), "not an archive"));
  EXPECT_EQ(store.personMation(), nullptr);
}
