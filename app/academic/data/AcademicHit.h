#pragma once

#include <memory>
#include <variant>

class book_info;
class journal_info;
class newspaper_info;
class seriesInfo;
class thesis_info;

// One hit of the academic results list: books and chapters are book records.
using AcademicHit = std::variant<std::shared_ptr<book_info>, std::shared_ptr<journal_info>,
                                 std::shared_ptr<newspaper_info>, std::shared_ptr<thesis_info>,
                                 std::shared_ptr<seriesInfo>>;
