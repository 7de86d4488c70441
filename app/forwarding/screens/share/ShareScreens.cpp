/*
 * Connects the share screens to the screen makers, so that other code can open them without
 * knowing their classes. The two screens with their own install register themselves, and the share
 * sheet is registered here with a maker that copies the request into a new sheet.
 */
#include "app/forwarding/screens/share/ShareScreens.h"

#include "app/forwarding/data/records/ShareSheetRequest.h"
#include "app/forwarding/screens/share/SentWeiboViewController.h"
#include "app/forwarding/screens/share/ShareListViewController.h"
#include "app/forwarding/screens/share/ShareViewController.h"
#include "app/widgets/ScreenMakers.h"

void ShareScreens::install() {
  ShareViewController::install();
  SentWeiboViewController::install();
  ScreenMakers::registerRequest<ShareSheetRequest>([](const ShareSheetRequest& request) {
    auto sheet = ShareListViewController::create();
    // The fields and the delegate are filled in before the sheet is handed back, so whoever shows
    // it gets it complete.
    sheet->shareMediaType = static_cast<int>(request.shareMediaType);
    sheet->postTitle = request.postTitle;
    sheet->postText = request.postText;
    sheet->postDescription = request.postDescription;
    sheet->postImageURL = request.postImageURL;
    sheet->thumbImageURL = request.thumbImageURL;
    sheet->extraInfor = request.extraInfor;
    sheet->targetURL = request.targetURL;
    sheet->shareLink = request.shareLink;
    sheet->isIgnoreThumbImage = request.isIgnoreThumbImage;
    sheet->setDelegate(request.delegate);
    return std::static_pointer_cast<UIViewController>(sheet);
  });
}
