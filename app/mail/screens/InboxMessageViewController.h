#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/mail/screens/MailPartSource.h"
#include "platform/kits/mail/IMAPMessage.h"
#include "platform/ui/UIViewController.h"

class IMAPSession;

// The example inbox's message screen: the complete message fetched and shown in
// a message view; missing parts fetched as the part's own content by part id.
class InboxMessageViewController : public UIViewController, public MailPartSource {
 public:
  InboxMessageViewController();
  ~InboxMessageViewController() override;

  void setFolder(const std::string& folder) { folder_ = folder; }
  void setSession(std::shared_ptr<IMAPSession> session) { session_ = std::move(session); }
  // Drops the part containers (their running fetches no longer count).
  void setMessage(const IMAPMessage& message);
  const std::optional<IMAPMessage>& message() const { return message_; }

  void viewDidLoad() override;
  MailMessageView* messageView() const { return messageView_.get(); }
  bool isFetching() const { return fetching_; }

  void MailMessageView_fetchDataForPartWithUniqueID(MailMessageView&, const std::string& uniqueID,
                                                    FetchCompletion downloadedFinished) override;

 private:
  std::string folder_;
  std::shared_ptr<IMAPSession> session_;
  std::optional<IMAPMessage> message_;
  std::shared_ptr<MailMessageView> messageView_;
  std::set<std::string> partsInFetch_;
  std::map<std::string, std::vector<FetchCompletion>> waiting_;
  long generation_ = 0;
  bool fetching_ = false;
};
