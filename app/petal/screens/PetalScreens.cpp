/*
 * Answers a `PetalResultRequest` with a screen that has no look of its own and only hosts a
 * `PetalResultView`. The maker that `install` registers parses the request's counts at once, while
 * the pop-up itself waits for the first appearance. Control comes back through `didClose`, which
 * dismisses the host without animation.
 */
#include "app/petal/screens/PetalScreens.h"

#include "app/petal/data/records/PetalResultRequest.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/widgets/ScreenMakers.h"

namespace petal_screens_detail {

class PetalResultScreen : public UIViewController {
 public:
  PetalResultScreen(std::string title, std::shared_ptr<PetalInfo> info)
      : title_(std::move(title)), info_(std::move(info)) {
    setModalPresentationStyle(UIModalPresentationOverCurrentContext);
  }

  void viewDidLoad() override {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::clearColor());
  }

  void viewDidAppear(bool animated) override {
    UIViewController::viewDidAppear(animated);
    // Appearing again, for instance after another screen has covered this one, keeps the pop-up
    // that is already there.
    if (popUp_) return;
    popUp_ = PetalResultView::initWithParentView(view());
    popUp_->headerTitle = title_;
    popUp_->petalInfo = info_;
    std::weak_ptr<UIViewController> weak = std::static_pointer_cast<UIViewController>(shared_from_this());
    // The screen owns the pop-up, so a strong capture here would form a cycle.
    popUp_->didClose = [weak] {
      if (auto me = weak.lock()) me->dismissViewControllerAnimated(false);
    };
    popUp_->show();
  }

 private:
  std::string title_;
  std::shared_ptr<PetalInfo> info_;
  std::shared_ptr<PetalResultView> popUp_;
};

}  // namespace petal_screens_detail

void PetalScreens::install() {
  ScreenMakers::registerRequest<PetalResultRequest>([](const PetalResultRequest& request) -> std::shared_ptr<UIViewController> {
    return std::make_shared<petal_screens_detail::PetalResultScreen>(
        request.headerTitle, PetalInfo::parserPetalInfoWithDictionary(request.counts));
  });
}
