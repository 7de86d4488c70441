#pragma once

#include <cstdint>
#include <memory>

class UILabel;

// The mark beside a group member's name in the member rows (the group's and its
// chat's): "创建者" on blue for the creator, "管理员" on orange for a manager, shown;
// for anyone else no text (the row decides whether it shows).
namespace MemberRoleMark {

inline constexpr const char* kCreatorText = "创建者";
inline constexpr const char* kManagerText = "管理员";

// The mark's label, not placed: white 10-point text centred on a box with round corners.
std::shared_ptr<UILabel> makeLabel();
// Marks `mark` for a member of `manageType` (MemberInfo's kinds); true for the creator.
bool show(UILabel& mark, int64_t manageType);

}  // namespace MemberRoleMark
