/*
 * Turns a class name and an operation name into a request for notebooks, groups or chats and
 * returns the answer as TransmitDestinationLists. call looks the pair up through find in a map
 * built once; the function found there takes its arguments from the parameters by position and
 * sets just the lists it has. An empty result from call stands for an unknown name as well as for
 * a failed request.
 */
#include "app/forwarding/screens/TransmitListRegistry.h"

#include <map>
#include <utility>

#include "app/chat/data/ChatTool.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/records/NoteFileInfo.h"

namespace {

// The argument at a parameter's place; "" when fewer were given.
std::string transmitListArgument(const TransmitDestinationTypeModel::Params& params, size_t index) {
  // Takes the pair's value and ignores its name, so the order of the parameters matters. With one
  // parameter, index 1 gives "" instead of reading past the end.
  return index < params.size() ? params[index].second : std::string();
}

std::optional<TransmitDestinationLists> transmitNotebookList(const TransmitDestinationTypeModel::Params& params) {
  // The user's notebooks after the root entry; nothing when the list did not come.
  const auto books = NoteApi::getNoteBookList(transmitListArgument(params, 0), "", 1, 1, 100000);
  if (!books) return std::nullopt;
  TransmitDestinationLists lists;
  // The optional has to be engaged before anything is added through it.
  lists.noteBookList.emplace();
  // The root entry goes in first, so two notebooks give three entries and an empty answer still
  // gives one.
  auto root = std::make_shared<NoteFileInfo>();
  root->fileName = NoteApi::kRootFileName;
  lists.noteBookList->emplace_back(root);
  for (const auto& book : *books) lists.noteBookList->emplace_back(book);
  return lists;
}

std::optional<TransmitDestinationLists> transmitGroupList(const TransmitDestinationTypeModel::Params& params) {
  const auto result = GroupAPI::getAllGroupDataInfo(transmitListArgument(params, 0), transmitListArgument(params, 1));
  if (!result) return std::nullopt;
  TransmitDestinationLists lists;
  lists.allDataList.emplace();
  // Entries are moved over to the destination type one by one, in their order; one that is neither
  // a group nor a folder is left out.
  for (const auto& entry : result->allDataList) {
    if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&entry)) lists.allDataList->emplace_back(*group);
    else if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&entry))
      lists.allDataList->emplace_back(*folder);
  }
  lists.folderList = result->folderList;
  lists.groupList = result->groupList;
  return lists;
}

// Has no failing path of its own: without chats the list is set but empty, not unset.
std::optional<TransmitDestinationLists> transmitChatList(const TransmitDestinationTypeModel::Params& params) {
  TransmitDestinationLists lists;
  lists.transmitInfoList.emplace();
  for (auto& chat : ChatTool::getTransmitChatInfoList(transmitListArgument(params, 0)))
    lists.transmitInfoList->emplace_back(chat);
  return lists;
}

const std::map<std::pair<std::string, std::string>, TransmitListRegistry::Operation>& transmitListOperations() {
  // Built on the first call and constant afterwards, so the addresses find gives out stay valid.
  // The names must match exactly, colons included.
  static const std::map<std::pair<std::string, std::string>, TransmitListRegistry::Operation> operations = {
      {{"NoteApi", "getNoteBookList:"}, transmitNotebookList},
      {{"GroupAPI", "getAllGroupDataInfo:fid:"}, transmitGroupList},
      {{"ChatTool", "getTransmitChatInfoList:"}, transmitChatList},
  };
  return operations;
}

}  // namespace

const TransmitListRegistry::Operation* TransmitListRegistry::find(const std::string& className,
                                                                  const std::string& operationName) {
  const auto& operations = transmitListOperations();
  const auto found = operations.find({className, operationName});
  // Points into the static map; the caller does not own it.
  return found == operations.end() ? nullptr : &found->second;
}

std::optional<TransmitDestinationLists> TransmitListRegistry::call(const std::string& className,
                                                                   const std::string& operationName,
                                                                   const TransmitDestinationTypeModel::Params& params) {
  const Operation* operation = find(className, operationName);
  return operation ? (*operation)(params) : std::nullopt;
}
