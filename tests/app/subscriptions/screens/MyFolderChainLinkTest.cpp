/*
 * Builds a two-link chain over a recording top and checks the traffic through it in both
 * directions. Reads asked of the sub-folder's link climb through the folder's link to the top,
 * which answers them from one row list. Changes climb the same way, and on the way back the
 * folder's callback runs before the sub-folder's. The top and both callbacks write into one shared
 * log, so its sequence shows what happened across the chain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/screens/folders/MyFolderChainLink.h"

namespace {

std::shared_ptr<QMResInfo> chainRow(const std::string& key, int64_t parent) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = key;
  res->parentFid = parent;
  return res;
}

// The end of the chain: answers reads by folder and writes down each change.
struct ChainTop : MyResInFolderViewDataSource, MyResInFolderViewDelegate {
  FolderResList all;
  // Points into the owning Chain. note() follows it without a null check, so it has to be set
  // before a change arrives.
  std::vector<std::string>* log = nullptr;

  FolderResList getResInFolderWithFolderID(int64_t folderID) const override {
    FolderResList in;
    for (const auto& res : all)
      if (res->parentFid == folderID) in.push_back(res);
    return in;
  }
  FolderResList getAllResToBeSearch() const override { return all; }
  bool didTriggerDeleteEventInFolderWithInfo(const std::shared_ptr<QMResInfo>&) override { return note("delete"); }
  void changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>&) override { note("move"); }
  void didTriggerConfirmOrderEvent() override { note("order"); }
  void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>&, const std::shared_ptr<QMResInfo>&) override {
    note("exchange");
  }
  void changeParentFolderWithArrInfo(const FolderResList&) override { note("move all"); }
  void removeAllDataInArrInfo(const FolderResList&) override { note("remove all"); }
  bool didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) override { return note("create"); }
  bool didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) override { return note("rename"); }

  // Returns true so that the calls with a bool result have an answer to carry down the chain.
  bool note(const std::string& what) {
    log->push_back("top: " + what);
    return true;
  }
};

// A folder (5) under the top and its sub-folder (6): the sub-folder's link reads
// and changes through the folder's link.
struct Chain {
  std::vector<std::string> log;
  std::shared_ptr<ChainTop> top = std::make_shared<ChainTop>();
  std::shared_ptr<MyFolderChainLink> folder;
  std::shared_ptr<MyFolderChainLink> sub;

  // The folder's link has to exist before the sub-folder's, which takes it as both data source and
  // delegate. The callbacks capture this and the top keeps a pointer to log, so a copied Chain
  // would still write into the one it was copied from.
  Chain() {
    top->log = &log;
    top->all = {chainRow("a", 5), chainRow("b", 6), chainRow("c", 6)};
    folder = std::make_shared<MyFolderChainLink>(top, top, 5, [this] { log.push_back("folder reads again"); });
    sub = std::make_shared<MyFolderChainLink>(folder, folder, 6, [this] { log.push_back("sub-folder reads again"); });
  }
};

TEST(MyFolderChainLink, ReadsComeFromTheTopAndTheEditorReadsTheLinksOwnFolder) {
  Chain chain;
  // Asks the lower link for a folder other than its own. The ID goes up as given, so the one row
  // of folder 5 comes back and not the two of folder 6.
  EXPECT_EQ(chain.sub->getResInFolderWithFolderID(5).size(), 1u);
  EXPECT_EQ(chain.sub->arrResDataInEditViewController().size(), 2u) << "folder 6's rows";
  EXPECT_EQ(chain.folder->arrResDataInEditViewController().size(), 1u) << "folder 5's rows";
  EXPECT_EQ(chain.sub->getAllResToBeSearch().size(), 3u);
  EXPECT_TRUE(chain.log.empty()) << "a read changes nothing";
}

TEST(MyFolderChainLink, AChangeReachesTheTopOnceAndEveryScreenBelowReadsAgain) {
  const auto row = chainRow("x", 6);
  struct Case {
    const char* name;
    std::function<bool(MyFolderChainLink&)> change;  // the answer, true for the calls without one
    std::string atTop;
  };
  // Calls without an answer use the comma operator: the call runs, then the expression gives true,
  // so the same EXPECT_TRUE fits every entry.
  const std::vector<Case> cases = {
      {"delete", [&](MyFolderChainLink& link) { return link.didTriggerDeleteEventInFolderWithInfo(row); }, "delete"},
      {"move", [&](MyFolderChainLink& link) { return link.changeParentFolderWithInfo(row), true; }, "move"},
      {"order", [](MyFolderChainLink& link) { return link.didTriggerConfirmOrderEvent(), true; }, "order"},
      {"exchange", [&](MyFolderChainLink& link) { return link.exchangeObjectInArrAllResWithObject(row, row), true; },
       "exchange"},
      {"move all", [&](MyFolderChainLink& link) { return link.changeParentFolderWithArrInfo({row}), true; }, "move all"},
      {"remove all", [&](MyFolderChainLink& link) { return link.removeAllDataInArrInfo({row}), true; }, "remove all"},
      {"create", [&](MyFolderChainLink& link) { return link.didTriggerCreateNewFolderEventWithObject(row); }, "create"},
      {"rename", [&](MyFolderChainLink& link) { return link.didTriggerUpdateNewFolderEventWithObject(row); }, "rename"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so the log starts empty and can be compared as a whole below.
    Chain chain;
    EXPECT_TRUE(c.change(*chain.sub)) << "the top's answer comes back down";
    EXPECT_EQ(chain.log, (std::vector<std::string>{"top: " + c.atTop, "folder reads again", "sub-folder reads again"}));
  }
}

TEST(MyFolderChainLink, WithoutAFolderOrATopNothingIsPassedOn) {
  Chain chain;
  // A null folder stops at the link: neither the top nor the callbacks hear of it.
  EXPECT_FALSE(chain.sub->didTriggerCreateNewFolderEventWithObject(nullptr));
  EXPECT_FALSE(chain.sub->didTriggerUpdateNewFolderEventWithObject(nullptr));
  EXPECT_TRUE(chain.log.empty()) << "no folder is no change";

  // Gives up the test's pointer to the top. The empty reads show that the links do not keep it
  // alive: otherwise folder 5 would still give row a.
  chain.top.reset();
  EXPECT_TRUE(chain.sub->getResInFolderWithFolderID(5).empty());
  EXPECT_TRUE(chain.sub->getAllResToBeSearch().empty());
  EXPECT_FALSE(chain.sub->didTriggerDeleteEventInFolderWithInfo(chainRow("a", 5)));
  EXPECT_EQ(chain.log, (std::vector<std::string>{"folder reads again", "sub-folder reads again"}))
      << "the screens still read again";
}

}  // namespace
