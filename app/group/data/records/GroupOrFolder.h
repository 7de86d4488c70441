#pragma once

#include <memory>
#include <variant>

class GroupFolderInfo;
class GroupInfo;

// An entry of the mixed list of the user's groups and folders.
using GroupOrFolder = std::variant<std::shared_ptr<GroupFolderInfo>, std::shared_ptr<GroupInfo>>;
