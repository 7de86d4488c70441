/*
 * Gives the QR code screens their bar and hint box by passing the calls on to ScreenParts, with
 * the back image already filled in.
 */
#include "app/group/screens/members/QRScreenParts.h"

#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"

CGFloat QRScreenParts::barHeight() { return ScreenParts::barHeight(); }

std::shared_ptr<ToolbarWithTitle> QRScreenParts::addTitleBar(UIView& root, const std::string& title,
                                                             std::function<void()> back) {
  return ScreenParts::addTitleBar(root, title, WebAppPageRequest::kBackImageName, std::move(back));
}

std::shared_ptr<MessageCenterView> QRScreenParts::addHintBox(UIView& root) { return ScreenParts::addHintBox(root); }

void QRScreenParts::flashHint(MessageCenterView& box, const std::string& text) {
  // Alpha goes to 1 first, so the text can be seen whatever alpha an earlier hint left.
  box.setAlpha(1);
  box.showWithMessage(text, kHintSeconds);
}
