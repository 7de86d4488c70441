#include "app/widgets/QMEventAlertView.h"

std::shared_ptr<QMEventAlertView> QMEventAlertView::create(std::string title, std::string message,
                                                           std::weak_ptr<UIAlertViewDelegate> delegate,
                                                           std::optional<std::string> cancelButtonTitle,
                                                           std::vector<std::string> otherButtonTitles) {
  return std::make_shared<QMEventAlertView>(std::move(title), std::move(message), std::move(delegate),
                                            std::move(cancelButtonTitle), std::move(otherButtonTitles));
}
