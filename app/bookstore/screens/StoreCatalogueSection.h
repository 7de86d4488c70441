#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bookstore/screens/UserVevAvovListView.h"
#include "app/bookstore/screens/loginAlert.h"
#include "app/bookstore/data/records/Opds_VevAvov.h"
#include "app/foundation/CatalogueLogins.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class UIButton;
class UILabel;
class UITableView;
class UIViewController;

// The store home's catalogue section "书源" at the top of its table: the three
// built-in collections and the OPDS catalogues the user added, as tiles that open
// them; "添加" and, in edit mode, a tile's edit and delete. A new or changed
// address is checked, then its root feed fetched and read, before anything is
// stored in the catalogue database; a feed that asks for a login gets it through
// the login dialog, and the login is kept with the catalogue. The home owns the section and hands it its
// table (the section becomes its header), its hint box and itself for the
// screens the section opens.
class StoreCatalogueSection : public std::enable_shared_from_this<StoreCatalogueSection>,
                              public UserVevAvovListViewDelegate,
                              public UserVevAvovListItemDelegate,
                              public UserVevAvovListAddItemDelegate,
                              public loginAlertDelegate,
                              public UIAlertViewDelegate {
 public:
  using Entries = std::vector<std::shared_ptr<Opds_VevAvov>>;
  static constexpr const char* kSectionTitle = "书源";
  static constexpr const char* kSectionHint = "上网搜索“OPDS书源地址”，获得更多图书资源。";
  static constexpr const char* kEditTitle = "编辑";
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kAddTitle = "添加";
  static constexpr const char* kAddDialogTitle = "添加书源";
  static constexpr const char* kAddDialogSubtitle = "可以先在网上搜索OPDS书源进行添加哦";
  static constexpr const char* kEditDialogTitle = "编辑书源";
  static constexpr const char* kEditDialogSubtitle = "修改书源信息";
  static constexpr const char* kNamePlaceholder = "书源名称";
  static constexpr const char* kAddressPlaceholder = "书源地址";
  static constexpr const char* kNoNameMessage = "给书源起个名字吧";
  static constexpr const char* kBadAddressMessage = "您输入的地址不存在哦";
  static constexpr const char* kDuplicateMessage = "书源已经存在了哦";
  static constexpr const char* kConfiguringText = "正在配置信息，请稍候...";
  static constexpr const char* kUnreadableText = "地址协议解析失败";
  static constexpr const char* kDeleteFailedText = "书源删除失败";
  static constexpr const char* kOkTitle = "确定";
  static constexpr const char* kLogoImage = "Folivant.bundle/book_store_vevavov_logo.png";
  static constexpr long kAddDialogTag = 2014;
  static constexpr long kEditDialogTag = 2015;
  // The login a catalogue's root feed asked for while it was being added or changed.
  static constexpr long kLoginDialogTag = 2016;
  static constexpr long kAddMessageTag = 3175;
  static constexpr long kEditMessageTag = 3176;
  static constexpr CGFloat kBarHeight = 50;
  static constexpr CGFloat kTileHeight = 40;
  // The two built-in catalogue addresses: settings of "bookStoreOption".
  static constexpr const char* kShuKuAddressKey = "shuKuCatalogueAddress";
  static constexpr const char* kQingRuoAddressKey = "qingRuoCatalogueAddress";
  // The built-in collections by title.
  static constexpr const char* kVevAvovTitle = "页海集";
  static constexpr const char* kShuKuTitle = "书库";
  static constexpr const char* kQingRuoTitle = "青箬书坊";

  static std::shared_ptr<StoreCatalogueSection> create(UIViewController& home, std::shared_ptr<UITableView> table,
                                                       std::shared_ptr<MessageCenterView> hintBox);

  // The section's bar and list, laid into a header as wide as the table.
  void addVevAvovListHeaderViewToView(UIView& header);
  void setEditButtonHidden(bool hidden);
  // The section's height from its list; set again as the table's header.
  void resetTableFooterViewAnimated(bool animated);
  // The entries and tiles: the built-in ones, then the user's catalogues.
  void getLocalVevAvov();
  static Entries addDefaultOpds();
  bool hasUserOpds() const;
  void editUserVevAvovList();
  void addUserVevAvovList();
  void showAddOpdsView();
  void showAddOpdsViewWithValueUp(const std::string& name, const std::string& address);
  void showEditOpdsView(const Opds_VevAvov& entry);
  // The check of a typed catalogue against the list (and the entry being edited,
  // when one is); a message box says why it failed, except for an unchanged edit.
  bool opdsIsAvailable(const Opds_VevAvov& record, const Opds_VevAvov* edited);
  void initAddedVevAvov(const Opds_VevAvov& record);
  void initEditedVevAvov(const Opds_VevAvov& record);
  void saveOpds(std::shared_ptr<Opds_VevAvov> record);
  void modifyOpds(const Opds_VevAvov& record);
  void deleteOpds(UserVevAvovListItem& tile);
  void showSystemShuKuWithTitle(const std::string& title, int32_t contentType, int32_t layoutType);
  void showBooksListOfOpds(const std::shared_ptr<Opds_VevAvov>& entry);

  void didLayoutItems(UserVevAvovListView& list) override;
  void didDeleteItem(UserVevAvovListItem& tile) override;
  void didSelectItem(UserVevAvovListItem& tile) override;
  void addItemPressed(UserVevAvovListAddItem& tile) override;
  void loginAlertButtonTouchUpInside(loginAlert& alert, long buttonIndex) override;
  void willDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  const Entries& userVevAvovs() const { return userVevAvovs_; }
  UserVevAvovListView& listView() const { return *listView_; }
  UIView& header() const { return *header_; }
  UIButton& editButton() const { return *editButton_; }
  UIButton& addButton() const { return *addButton_; }
  UILabel& hintLabel() const { return *hintLabel_; }
  bool isConfiguring() const { return configuring_; }
  // The add or edit dialog while it is up.
  loginAlert* dialog() const { return dialog_.get(); }

 private:
  StoreCatalogueSection() = default;
  void addTile(const Opds_VevAvov& entry);
  struct Configured {
    std::optional<Opds_VevAvov> read;
    int32_t statusCode = 0;
    bool challengedBasic = false;
  };
  void configure(const Opds_VevAvov& record, bool changed, const CatalogueLogins::Login& login);
  void configured(const Opds_VevAvov& typed, bool changed, const CatalogueLogins::Login& login, Configured result);
  void showLoginDialog(const std::string& name);
  void loginAnswered(loginAlert& alert, long buttonIndex);
  // Removes the login of the server of a catalogue address no catalogue uses any more.
  void forgetUnusedLogin(const std::string& oldLink);
  void showMessage(const std::string& message, bool editing);
  void showDialog(const std::string& title, const std::string& subtitle, const std::string& name,
                  const std::string& address, long tag);
  void push(const std::shared_ptr<UIViewController>& screen);
  UIViewController* home() const;

  std::weak_ptr<UIViewController> home_;
  std::weak_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> hintBox_;
  Entries userVevAvovs_;
  size_t editingIndex_ = 0;
  std::string rememberedName_, rememberedAddress_;
  bool configuring_ = false;
  bool built_ = false;
  // The typed catalogue waiting for its login.
  std::optional<Opds_VevAvov> pendingRecord_;
  bool pendingChanged_ = false;
  bool pendingBasic_ = false;
  std::shared_ptr<UIView> header_;
  std::shared_ptr<UserVevAvovListView> listView_;
  std::shared_ptr<UIButton> editButton_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<UILabel> hintLabel_;
  std::shared_ptr<loginAlert> dialog_;
  std::shared_ptr<UIAlertView> message_;
};
