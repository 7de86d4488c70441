#pragma once

#include <string>

class PersonInfo;
class UIImageView;

// What the person, member and friend rows show alike: the display name, the line of
// a typed address, the petal badge's size and the avatar.
class PersonRowParts {
 public:
  static constexpr const char* kPlaceholderAvatar = "user_center_user_photo.png";
  static constexpr const char* kEmailAvatar = "user_info_send_email.png";
  static constexpr const char* kPhoneAvatar = "user_info_telphone.png";
  static constexpr const char* kUnselectedMark = "create_group_option_unselect.png";
  static constexpr const char* kSelectedMark = "create_group_option_person_selected.png";
  static constexpr double kBadgeHeight = 31, kBadgeBaseWidth = 31, kBadgeStarWidth = 15.6;

  // `name`, or `nick` when the name is empty.
  static std::string displayName(const PersonInfo& person);
  // A typed e-mail address (kind 1) or phone number (kind 2): "name address", or the
  // address alone without a name; any other person: the name.
  static std::string addressLine(const PersonInfo& person, const std::string& name);
  // The person's head picture, or the picture of its kind: the e-mail picture for a
  // typed address, the phone picture for a typed number (and, with `departmentAsPhone`,
  // a department), the placeholder for everyone else.
  static void loadAvatar(UIImageView& avatar, const PersonInfo& person, bool departmentAsPhone);
};
