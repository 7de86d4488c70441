/*
 * Builds the small views and JSON values that several contacts screens share, keeping no state
 * between calls. The two title bar builders add their button to the bar they are given and also
 * return it, while the band builders return a view that the caller still has to place. Tap actions
 * are moved into the button's own handler, so they live as long as that handler does. The JSON
 * side works record by record: pickJson runs the person and department converters over its two
 * lists.
 */
#include "app/addressbook/screens/ContactsListParts.h"

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/friends/screens/FriendListParts.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

UIColor ContactsListParts::blue() { return UIColor::colorWithRed(0, 0.6, 1); }

std::shared_ptr<UIButton> ContactsListParts::titleBarTextButton(UIView& bar, CGRect frame, const std::string& title,
                                                                std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(blue(), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->addTarget([action = std::move(action)](UIControl&, UIEvent*) {
    // An empty action is allowed and makes the tap do nothing; calling an empty std::function
    // would throw.
    if (action) action();
  }, UIControlEventTouchUpInside);
  bar.addSubview(button);
  return button;
}

std::shared_ptr<UIButton> ContactsListParts::titleBarMenuButton(UIView& bar, CGFloat width, CGFloat barHeight,
                                                                std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // Placed from the bar's right and bottom edges: with width 320 and barHeight 64 the frame starts
  // at x 283, y 29.5, leaving 12 points on the right and the button's centre 22 points above the
  // bottom.
  button->setFrame(CGRectMake(width - 25 - 12, barHeight - 22 - 12.5, 25, 25));
  // x is worked out once from the width passed in, so the flexible left margin is what keeps the
  // 12-point gap when the bar is resized.
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  button->setImage(UIImage::imageNamed(kMenuImage), UIControlStateNormal);
  button->addTarget([action = std::move(action)](UIControl&, UIEvent*) {
    if (action) action();
  }, UIControlEventTouchUpInside);
  bar.addSubview(button);
  return button;
}

std::shared_ptr<UIView> ContactsListParts::searchButtonBar(CGFloat width, CGFloat height, const std::string& title,
                                                           std::function<void()> action) {
  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
  bar->setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929));
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // Leaves 8 points at the sides and 7 above and below: a bar 44 high holds a button 30 high.
  button->setFrame(CGRectMake(8, 7, width - 16, height - 14));
  button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  button->setBackgroundColor(UIColor::whiteColor());
  button->layer().setCornerRadius(5);
  button->setImage(UIImage::imageNamed(kSearchImage), UIControlStateNormal);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithWhite(0.6), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 6, 0, 0));
  button->addTarget([action = std::move(action)](UIControl&, UIEvent*) {
    if (action) action();
  }, UIControlEventTouchUpInside);
  bar->addSubview(button);
  return bar;
}

std::shared_ptr<UIView> ContactsListParts::band(CGFloat width, const std::string& title, CGFloat height) {
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
  band->setBackgroundColor(UIColor::colorWithWhite(0.93));
  if (!title.empty()) {
    auto label = std::make_shared<UILabel>(CGRectMake(10, 0, width - 20, height));
    label->setFont(getDefaultFontWithSize(14));
    label->setTextColor(UIColor::colorWithWhite(0.4));
    label->setText(title);
    band->addSubview(label);
  }
  return band;
}

std::shared_ptr<UIView> ContactsListParts::bandOverLetter(CGFloat width, const std::string& title,
                                                          const std::string& letter) {
  // This height of 50 has to equal what the table is told in heightForHeaderInSection for the same
  // header.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, kBandHeight + kLetterHeight));
  header->addSubview(band(width, title));
  auto strip = FriendListParts::sectionHeader(width, letter);
  // Replaces the frame the strip came with, so that it starts right below the band at y 30.
  strip->setFrame(CGRectMake(0, kBandHeight, width, kLetterHeight));
  header->addSubview(strip);
  // Added last because it lies on the strip's top half point and would be covered by it otherwise.
  auto line = std::make_shared<UIView>(CGRectMake(0, kBandHeight, width, 0.5));
  line->setBackgroundColor(UIColor::colorWithWhite(0.85));
  header->addSubview(line);
  return header;
}

// Only the fields named here reach the JSON; a new PersonInfo field has to be added by hand.
Json ContactsListParts::personJson(const PersonInfo& person) {
  return Json{{"uid", person.uid},       {"name", person.name},   {"nick", person.nick},
              {"mphone", person.mphone}, {"email", person.email}, {"im_username", person.im_username},
              {"addPersonType", person.addPersonType}};
}

Json ContactsListParts::departmentJson(const DepartmentInfo& department) {
  return Json{{"departmentId", department.departmentId}, {"departmentName", department.departmentName}};
}

Json ContactsListParts::pickJson(const std::vector<std::shared_ptr<PersonInfo>>& persons,
                                 const std::vector<std::shared_ptr<DepartmentInfo>>& departments) {
  Json result = Json::object();
  if (!persons.empty()) {
    Json list = Json::array();
    // Entries are dereferenced without a check, so neither list may hold a null pointer. Two
    // persons and no department give an object with the one key "selectedListArray", holding two
    // entries.
    for (const auto& person : persons) list.push_back(personJson(*person));
    result["selectedListArray"] = list;
  }
  if (!departments.empty()) {
    Json list = Json::array();
    for (const auto& department : departments) list.push_back(departmentJson(*department));
    result["selectedDeptListArray"] = list;
  }
  return result;
}
