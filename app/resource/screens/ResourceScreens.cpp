/*
 * Maps each typed request to the screen that answers it, by registering one maker lambda per
 * request type with ScreenMakers. A maker builds the view controller, passes the request's data on
 * and returns it as a plain UIViewController, so a caller that fills in a request needs no
 * knowledge of the concrete screen class. The pickers, the folder screen and the shelf get single
 * fields through setters or constructor arguments, while the source screens take the whole
 * request. The launcher's binding sync is handed over in the same way, as a maker.
 */
#include "app/resource/screens/ResourceScreens.h"

#include "app/group/data/records/GroupFolderInfo.h"
#include "app/resource/screens/CreateFolderViewController.h"
#include "app/resource/data/LauncherBindingSyncClient.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/data/records/MediaShelfRequest.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/screens/ResMainSelectViewController.h"
#include "app/resource/data/records/ResSelectRequest.h"
#include "app/resource/screens/RssMarketViewController.h"
#include "app/resource/screens/VideoCateViewController.h"
#include "app/resource/data/records/VideoCateRequest.h"
#include "app/resource/data/records/RssMarketRequest.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/widgets/ScreenMakers.h"

void ResourceScreens::install() {
  ScreenMakers::registerRequest<ResSelectRequest>([](const ResSelectRequest& request) {
    auto picker = std::make_shared<ResMainSelectViewController>();
    picker->setDelegate(request.delegate);
    picker->setArrDefaultSelected(request.arrDefaultSelected);
    return std::static_pointer_cast<UIViewController>(picker);
  });
  ScreenMakers::registerRequest<MoveToFolderRequest>([](const MoveToFolderRequest& request) {
    auto picker = std::make_shared<MoveToFolderViewController>(request.dataInfo, request.eventType);
    picker->setDelegate(request.delegate);
    return std::static_pointer_cast<UIViewController>(picker);
  });
  ScreenMakers::registerRequest<CreateFolderRequest>([](const CreateFolderRequest& request) {
    auto create = std::make_shared<CreateFolderViewController>();
    create->setFolderType(request.folderType);
    create->setResParentID(request.resParentID);
    create->setDelegate(request.delegate);
    create->setResInfo(request.resInfo);
    // Group folders and resource folders carry what is being edited in different fields, so the
    // edit state is decided separately for each. A group folder opens for editing only with an id:
    // isEditeStatus true with an empty groupFolderId sets neither the folder info nor the edit
    // state.
    if (request.folderType == CreateFolderRequest::kGroupFolder) {
      // Renaming names the folder; a new one has none.
      if (request.isEditeStatus && !request.groupFolderId.empty()) {
        auto folder = std::make_shared<GroupFolderInfo>();
        folder->groupFolderId = request.groupFolderId;
        folder->groupFolderName = request.groupFolderName;
        create->setGroupFolderInfo(folder);
        create->setIsEditeStatus(true);
      }
    } else {
      // Editing needs the resource being edited, so isEditeStatus true with a null resInfo arrives
      // at the screen as false.
      create->setIsEditeStatus(request.isEditeStatus && request.resInfo);
    }
    return std::static_pointer_cast<UIViewController>(create);
  });
  ScreenMakers::registerRequest<MediaShelfRequest>([](const MediaShelfRequest& request) {
    auto shelf = std::make_shared<MediaShelfViewController>();
    shelf->setMediaViewType(request.mediaViewType);
    return std::static_pointer_cast<UIViewController>(shelf);
  });
  ScreenMakers::registerRequest<RSSSiteListRequest>([](const RSSSiteListRequest& request) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<RSSSiteListViewController>(request));
  });
  ScreenMakers::registerRequest<RssMarketRequest>([](const RssMarketRequest& request) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<RssMarketViewController>(request));
  });
  ScreenMakers::registerRequest<VideoCateRequest>([](const VideoCateRequest& request) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<VideoCateViewController>(request));
  });
  // Passing a lambda delays create() until the maker is called; install() itself builds no sync
  // client.
  LauncherBindingSync::setMaker(
      [] { return std::static_pointer_cast<LauncherBindingSync>(LauncherBindingSyncClient::create()); });
}
