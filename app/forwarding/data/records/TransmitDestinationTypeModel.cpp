/*
 * Builds the descriptions of the destination kinds from fixed names plus the ids passed in. The
 * three presets go through configDestinationTypeModel, and TransmitViewRequest::forType copies the
 * operation, arguments, row content and kind from a model into the picker's request.
 */
#include "app/forwarding/data/records/TransmitDestinationTypeModel.h"

namespace {
// Shared by all three kinds, so replacing this image changes every preset.
constexpr const char* kTransmitTypeIcon = "transmit_destination_type_group.png";
}  // namespace

// Returns a new model on each call, so changing one does not affect another. The presets leave out
// the last two arguments, so their destinationObject holds no destination and destinationName is
// "".
std::shared_ptr<TransmitDestinationTypeModel> TransmitDestinationTypeModel::configDestinationTypeModel(
    int64_t type, std::string name, std::string imageName, std::string apiClassName, std::string apiFunctionName,
    Params params, std::string containViewClassName, TransmitDestination object, std::string destinationName) {
  auto model = std::make_shared<TransmitDestinationTypeModel>();
  model->destinationType = type;
  model->destinationTypeName = std::move(name);
  model->destinationTypeImageName = std::move(imageName);
  model->destinationTypeApiClassName = std::move(apiClassName);
  model->destinationTypeApiFuntionName = std::move(apiFunctionName);
  model->destinationTypeApiFuntionParamsDic = std::move(params);
  model->destinationTypeTableCellContainViewClassName = std::move(containViewClassName);
  model->destinationObject = std::move(object);
  model->destinationName = std::move(destinationName);
  return model;
}

std::shared_ptr<TransmitDestinationTypeModel> TransmitDestinationTypeModel::notebooks(const std::string& uid) {
  return configDestinationTypeModel(kNotebooks, "笔记", kTransmitTypeIcon, "NoteApi", "getNoteBookList:", {{"uid", uid}},
                                    "JoinedNoteView");
}

// The operation takes two arguments, and Params keeps its order, so uid must stay ahead of fid to
// match "getAllGroupDataInfo:fid:".
std::shared_ptr<TransmitDestinationTypeModel> TransmitDestinationTypeModel::groups(const std::string& uid,
                                                                                   const std::string& fid) {
  return configDestinationTypeModel(kGroups, "小组", kTransmitTypeIcon, "GroupAPI", "getAllGroupDataInfo:fid:",
                                    {{"uid", uid}, {"fid", fid}}, "JoinedGroupView");
}

std::shared_ptr<TransmitDestinationTypeModel> TransmitDestinationTypeModel::chats(const std::string& uid) {
  return configDestinationTypeModel(kChats, "消息", kTransmitTypeIcon, "ChatTool", "getTransmitChatInfoList:",
                                    {{"uid", uid}}, "JoinedChatView");
}
