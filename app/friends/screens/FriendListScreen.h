#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/contacts/screens/PersonListScreen.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/widgets/UIMyTableView.h"

class AlertAnswer;
class PersonInfo;
class PersonListEngine;
class PersonListViews;
class ToolbarWithTitle;

// What the friend lists (all friends, the starred ones) are built on: a person list
// screen that is its table's source and delegate and its rows' delegate, over the
// persons it loaded, their pinyin sections (`engine`), the hint views, the table,
// the title bar and the alerts' answer, with the row a deletion asked about.
class FriendListScreen : public PersonListScreen<>,
                         public UIMyTableViewDataSource,
                         public UIMyTableViewDelegate,
                         public FriendsTableViewCellDelegate {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;

  FriendListScreen();
  ~FriendListScreen() override;

  const Persons& data() const { return data_; }
  const PersonListEngine& engine() const { return *engine_; }
  UIMyTableView* myTableView() const { return table_.get(); }
  PersonListViews* hints() const { return hints_.get(); }

 protected:
  const PersonListViews* listViews() const override { return hints(); }

  Persons data_;
  std::unique_ptr<PersonListEngine> engine_;
  std::unique_ptr<PersonListViews> hints_;
  std::optional<NSIndexPath> deleteIndexPath_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<AlertAnswer> alertAnswer_;
};
