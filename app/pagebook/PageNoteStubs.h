#pragma once

// TEMPORARY: the few page-note records the page reader's content area uses, until
// the page-note records, tools and note file of app/pagenotes arrive. Only what the
// content area calls; the real classes replace this header.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

class book_info;

class base_note_object {
 public:
  virtual ~base_note_object() = default;
  int32_t m_note_shape_id = 0;
  int32_t m_pen_width = 0;
  int64_t m_color = 0;
  CGSize m_shape_size{};
  CGPoint m_start_point{};
  std::string m_relative;
  std::string m_date_time;
};

class note_notepaper : public base_note_object {
 public:
  std::string m_text;
};

class note_page {
 public:
  bool m_hide = false;
  int32_t m_page_type = 0;
  int32_t m_page_num = 0;
  int32_t m_insert = 0;
  int32_t m_page_width = 0;
  int32_t m_page_height = 0;
  std::vector<std::shared_ptr<base_note_object>> m_notes_array;
};

class note_info {
 public:
  std::vector<std::shared_ptr<note_page>> m_note_page_array;
};

class note_types {
 public:
  int32_t m_note_type = 0;
  std::optional<UIColor> m_note_color;
  int32_t m_line_width = 0;
};

class color_palette {
 public:
  static UIColor default_color() { return UIColor::colorWithRGB255(229, 63, 63, 0.8); }
};

// Records what it is asked; reads nothing and writes nothing.
class note_xml_controller {
 public:
  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }
  void setUserUUID(std::string uuid) { userUUID = std::move(uuid); }
  void setUserLoginStatus(bool status) { userLoginStatus = status; }
  std::shared_ptr<note_info> ParseXML() { return std::make_shared<note_info>(); }
  void save_note_file(const std::shared_ptr<note_info>& info) {
    if (info) ++savedCount();
  }
  static std::atomic<int>& savedCount() {
    static std::atomic<int> count{0};
    return count;
  }

  std::shared_ptr<book_info> m_book_info;
  std::string userUUID;
  bool userLoginStatus = false;
};
