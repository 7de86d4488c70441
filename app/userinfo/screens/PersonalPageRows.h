#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class PetalInfo;
class PetalStarView;
class QMCopyableLabel;
class QMCopyableLabelDelegate;
class UIButton;
class UIImageView;
class UILabel;
class UISwitch;
class UITableViewCell;
class UITextField;
class UITextFieldDelegate;
class UIView;
class User_Infor;

// The personal page's fixed rows, kept by key: the head row (photo, name, gender
// icon, petal badges, the star buttons), the value rows (name, mail, phone, unit,
// description: a field for editing under an overlay that shows and copies the
// value, with the mail, call and text buttons), the gender row (its text, or the
// two choices while editing), the gaps, the special topics row and the
// note-hiding switch. A row is drawn again from the person as shown before it is
// handed out; its taps go to the host.
class PersonalPageRows {
 public:
  // Row keys.
  static constexpr const char* kHeadRow = "headPhoto2";
  static constexpr const char* kNameRow = "realName";
  static constexpr const char* kGenderRow = "userSex";
  static constexpr const char* kEditGapRow = "sepratorRowTwo";
  static constexpr const char* kMailRow = "mailAddress";
  static constexpr const char* kPhoneRow = "phoneNumber";
  static constexpr const char* kUnitRow = "institute";
  static constexpr const char* kDescriptionRow = "department";
  static constexpr const char* kTopicsRow = "createZhuanTi";
  static constexpr const char* kGapRow = "sepratorRow";
  static constexpr const char* kNoteHidingRow = "hiddenHisNote";
  // Field tags.
  enum FieldTag : long { kNickTag = 1, kNameTag = 2, kMailTag = 3, kPhoneTag = 4, kUnitTag = 5, kDescriptionTag = 6 };
  static constexpr const char* kEmptyValueText = "未添加";

  struct Host {
    std::function<void()> headTapped;
    std::function<void()> petalTapped;
    std::function<void()> star;
    std::function<void()> unstar;
    std::function<void()> qrCode;
    std::function<void(bool male)> genderChosen;
    std::function<void()> mail;
    std::function<void()> call;
    std::function<void()> text;
    std::function<void()> topics;
    std::function<void(bool on)> noteHidingSwitched;
    std::weak_ptr<QMCopyableLabelDelegate> copyDelegate;
    std::weak_ptr<UITextFieldDelegate> fieldDelegate;
  };

  // What the rows show of the person.
  struct Shown {
    const User_Infor* person = nullptr;  // none until the profile came
    bool editing = false;
    std::string headUrl;   // the opener's, until the profile came
    std::string userName;  // likewise
    bool editBtnHidden = false;
    bool ownPage = false;  // the signed-in user's own page
  };

  // Rows `width` wide; the photo takes taps from the start when `headTappable`.
  PersonalPageRows(Host host, CGFloat width, bool headTappable);
  ~PersonalPageRows();

  // The row of `key`, drawn again from `shown`.
  const std::shared_ptr<UITableViewCell>& row(const std::string& key, const Shown& shown);
  // The gender row: the two choices while editing, else its text.
  void showGenderChoices(bool editing);
  // The head row's petal badges from another person's record: visits, notes and
  // topics, friends, subscriptions, reading time, and the stars.
  void showPetals(const PetalInfo& info);

  UIButton* headButton() const { return headButton_.get(); }
  const std::shared_ptr<UIButton>& sharedHeadButton() const { return headButton_; }
  QMCopyableLabel* nameLabel() const { return nameLabel_.get(); }
  UIImageView* genderIcon() const { return headerImageView_.get(); }
  PetalStarView* psView() const { return psView_.get(); }
  UIButton* starButton() const { return starButton_.get(); }
  UIButton* unstarButton() const { return unstarButton_.get(); }
  // "二维码" at the head row's right on the own page, for a person with a uid, not
  // while editing: the user's personal QR code.
  UIButton* qrCodeButton() const { return qrCodeButton_.get(); }
  UITextField* fieldWithTag(long tag) const;
  QMCopyableLabel* mailOverlay() const { return lableMail_.get(); }
  QMCopyableLabel* phoneOverlay() const { return lablePhoneNum_.get(); }
  UIButton* mailButton() const { return mailButton_.get(); }
  UIButton* callButton() const { return callButton_.get(); }
  UIButton* smsButton() const { return smsButton_.get(); }
  UIButton* maleButton() const { return maleButton_.get(); }
  UIButton* femaleButton() const { return femaleButton_.get(); }
  UILabel* genderLable() const { return genderLable_.get(); }
  UISwitch* noteSwitch() const { return noteSwitch_.get(); }
  UILabel* noteLabel() const { return noteLabel_.get(); }

 private:
  void makeHeadRow(bool headTappable);
  void makeGenderRow();
  void makeContactRows();
  void makeTopicsRow();
  void makeNoteHidingRow();
  std::shared_ptr<UITableViewCell> makeValueRow(const std::string& key, const std::string& title, long tag,
                                                std::shared_ptr<UITextField>& field);
  std::shared_ptr<QMCopyableLabel> makeOverlay(long tag);
  std::shared_ptr<UIButton> makeIconButton(const char* image, CGRect frame, const std::function<void()>& action);
  void refresh(const std::string& key, const Shown& shown);
  void refreshHeadPicView(const Shown& shown);
  void layoutHeadRow(const Shown& shown);

  Host host_;
  const CGFloat width_;
  std::map<std::string, std::shared_ptr<UITableViewCell>> cells_;
  std::shared_ptr<UIButton> headButton_, starButton_, unstarButton_, qrCodeButton_;
  std::shared_ptr<QMCopyableLabel> nameLabel_, lableMail_, lablePhoneNum_, lableUnit_, lableFaculty_;
  std::shared_ptr<UIImageView> headerImageView_;
  std::shared_ptr<PetalStarView> psView_;
  std::shared_ptr<UITextField> textNick_, textName_, textMail_, textPhoneNum_, textInstitution_, textFaculty_;
  std::shared_ptr<UIButton> mailButton_, callButton_, callAreaButton_, smsButton_, maleButton_, femaleButton_;
  std::shared_ptr<UIButton> topicsButton_;
  std::shared_ptr<UILabel> genderLable_, topicsCount_, noteLabel_;
  std::shared_ptr<UIView> editView_, normalView_;
  std::shared_ptr<UISwitch> noteSwitch_;
  // The head photo's address given to the button, and whether its download (which
  // keeps the network activity indicator on) is still out.
  std::string photoAddress_;
  std::shared_ptr<bool> photoLoading_ = std::make_shared<bool>(false);
};
