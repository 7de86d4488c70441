/*
 * Turns a JSON argument object into a page-image reader, through a maker registered by name.
 * Members are looked up one at a time with a fallback, so a missing one leaves an empty or zero
 * value.
 */
#include "app/pagebook/screen/PageReaderScreens.h"

#include "app/pagebook/records/book_info.h"
#include "app/pagebook/entry/ReaderScreens.h"
#include "app/pagebook/screen/ReaderViewController.h"
#include "app/widgets/ScreenMakers.h"

void PageReaderScreens::install() {
  ScreenMakers::registerMaker(ReaderScreens::kReaderViewController,
                              [](const Json& arguments) -> std::shared_ptr<UIViewController> {
                                return makeReader(arguments);
                              });
}

std::shared_ptr<ReaderViewController> PageReaderScreens::makeReader(const Json& arguments) {
  auto reader = std::make_shared<ReaderViewController>();
  reader->setBookInfo(ReaderScreens::bookFromArguments(arguments.value("bookInfo", Json::object())));
  const Json user = arguments.value("user", Json::object());
  const auto uuid = user.find("uuid");
  const auto status = user.find("status");
  // The type is tested before the read: a numeric uuid gives an empty string, and a status of 1
  // rather than true gives false.
  reader->setUser(UserModel(uuid != user.end() && uuid->is_string() ? uuid->get<std::string>() : "",
                            status != user.end() && status->is_boolean() && status->get<bool>()));
  const auto range = arguments.find("sectionRange");
  // Without a range object the setter is not called at all. Inside one, a startPage of 2.5 is no
  // integer and becomes 0.
  if (range != arguments.end() && range->is_object()) {
    const Json start = range->value("startPage", Json(0)), width = range->value("range", Json(0));
    reader->setSectionRange(SectionRange(start.is_number_integer() ? start.get<int64_t>() : 0,
                                         width.is_number_integer() ? width.get<int64_t>() : 0));
  }
  return reader;
}
