#pragma once

#include <memory>
#include <string>
#include <variant>

class GroupFolderInfo;
class GroupInfo;
class NoteFileInfo;
class TransmitChatInfo;

// One destination a forward can go to, as the destination lists hold it: a
// notebook, a group, a group folder (which only leads to its groups) or a chat.
using TransmitDestination = std::variant<std::monostate, std::shared_ptr<NoteFileInfo>, std::shared_ptr<GroupInfo>,
                                         std::shared_ptr<GroupFolderInfo>, std::shared_ptr<TransmitChatInfo>>;
