#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/OperationAuthority.h"
#include "app/group/screens/topic/ReplyRowCell.h"

class ReplyInfo;

// What a reply row of the note page reports.
using NoteReplyTableViewCellDelegate = ReplyRowCellDelegate;

// The note page's reply row: the shared reply row, its rights from the note's
// `operationAuthority`. A sub-reply's pictures go with their own author, and one
// whose address gives no size asks the mirror host for none ("/0_0f/").
class NoteReplyTableViewCell : public ReplyRowCell {
 public:
  static std::vector<std::string> viewerAddresses(const ReplyInfo& reply) {
    return ReplyRowCell::viewerAddresses(reply, SizelessPicture::kNoSize);
  }

  static std::shared_ptr<NoteReplyTableViewCell> create(double cellWidth,
                                                        const std::string& reuseIdentifier = kReuseIdentifier);
  NoteReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier);

  OperationAuthority operationAuthority;

 protected:
  const OperationAuthority* grantedOperations() const override { return &operationAuthority; }
  SizelessPicture sizelessPicture() const override { return SizelessPicture::kNoSize; }
};
