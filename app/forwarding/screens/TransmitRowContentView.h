#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/forwarding/data/records/TransmitDestination.h"
#include "platform/ui/UIView.h"

// What every destination row content fulfils (notebooks, groups and folders,
// chats): it shows one destination, returns to its empty look for reuse and lays
// itself out from a left offset. The kinds are known by name, as the destination
// kinds name them: "JoinedNoteView", "JoinedGroupView", "JoinedChatView".
class TransmitRowContentView : public UIView {
 public:
  explicit TransmitRowContentView(CGRect frame) : UIView(frame) {}

  virtual void reSetContents(const TransmitDestination& destination) = 0;
  virtual void cleanContents() = 0;
  virtual void reSetSubviewsFrame() = 0;
  void setContentViewLeftOffset(double offset) {
    contentViewLeftOffset_ = offset;
    reSetSubviewsFrame();
  }
  double contentViewLeftOffset() const { return contentViewLeftOffset_; }

  // A content view of the named kind; nullptr for a name that is no kind.
  static std::shared_ptr<TransmitRowContentView> make(const std::string& className, CGRect frame);
  // The row height the named kind asks for a destination; nothing for a name
  // that is no kind.
  static std::optional<double> containViewHeight(const std::string& className, const TransmitDestination& destination);

 private:
  double contentViewLeftOffset_ = 10;
};
