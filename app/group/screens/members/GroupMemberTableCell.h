#pragma once

#include <string>

#include "app/group/screens/home/GroupDetailInfoMemberCell.h"

// The member lists' row answers its owner as the group details' member row does.
using GroupMemberTableCellDelegate = GroupDetailInfoMemberCellDelegate;

// One member in the member list, its search and the managers screen: the details'
// member row, and in manager mode (the managers screen) the name alone, without the
// unit, role mark, petal badge and friend button.
class GroupMemberTableCell : public GroupDetailInfoMemberCell {
 public:
  GroupMemberTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  bool mangerMode = false;

  void layoutSubviews() override;
};
