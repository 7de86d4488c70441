#include "platform/system/VCardReader.h"

#include <libebook-contacts/libebook-contacts.h>

#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"

namespace vcard_reader {

struct VCardFree {
  void operator()(EVCard* card) const { g_object_unref(card); }
};

// The n-th of an attribute's structured values ("N": family;given;middle;prefix;suffix).
std::string component(EVCardAttribute* attribute, guint index) {
  const auto* value = static_cast<const gchar*>(g_list_nth_data(e_vcard_attribute_get_values(attribute), index));
  return value ? value : "";
}

// All values of the attribute joined by ";" (a ";" the writer left unescaped splits
// a single value).
std::string joined(EVCardAttribute* attribute) {
  std::string text;
  for (GList* value = e_vcard_attribute_get_values(attribute); value; value = value->next) {
    if (value != e_vcard_attribute_get_values(attribute)) text += ';';
    if (value->data) text += static_cast<const gchar*>(value->data);
  }
  return text;
}

bool named(EVCardAttribute* attribute, const char* name) {
  const gchar* own = e_vcard_attribute_get_name(attribute);
  return own && g_ascii_strcasecmp(own, name) == 0;
}

// A vCard 4.0 number may come as a "tel:" address.
std::string phoneNumber(std::string value) {
  if (value.size() > 4 && g_ascii_strncasecmp(value.c_str(), "tel:", 4) == 0) value.erase(0, 4);
  return value;
}

// Nothing for a card without VERSION.
std::optional<ABPerson> parseCard(const std::string& text) {
  std::unique_ptr<EVCard, VCardFree> card(e_vcard_new_from_string(text.c_str()));
  if (!card) return std::nullopt;
  ABPerson person;
  bool versioned = false;
  for (GList* item = e_vcard_get_attributes(card.get()); item; item = item->next) {
    auto* attribute = static_cast<EVCardAttribute*>(item->data);
    if (named(attribute, EVC_VERSION)) {
      versioned = true;
    } else if (named(attribute, EVC_FN)) {
      person.formattedName = joined(attribute);
    } else if (named(attribute, EVC_N)) {
      person.lastName = component(attribute, 0);
      person.firstName = component(attribute, 1);
      person.middleName = component(attribute, 2);
      person.prefix = component(attribute, 3);
      person.suffix = component(attribute, 4);
    } else if (named(attribute, EVC_TEL)) {
      std::string number = phoneNumber(joined(attribute));
      if (!number.empty()) person.phones.push_back(std::move(number));
    } else if (named(attribute, EVC_EMAIL)) {
      std::string address = joined(attribute);
      if (!address.empty()) person.emails.push_back(std::move(address));
    }
  }
  if (!versioned) return std::nullopt;
  return person;
}

bool isLine(std::string_view line, std::string_view marker) {
  return Strings::equals(Strings::trimWhitespaceAndNewlines(line), marker, Strings::kCaseInsensitive);
}

}  // namespace vcard_reader

VCardReader::Result VCardReader::readFile(const std::string& path) {
  const std::optional<std::string> text = PrivateFile::read(path, kMaxFileBytes);
  if (!text) {
    Log::info("address book: no readable vCard file within the size limit");
    return {};
  }
  return readText(*text);
}

VCardReader::Result VCardReader::readText(std::string_view text) {
  using namespace vcard_reader;
  Result result;
  std::optional<std::string> card;  // the lines of the open card
  auto finish = [&result](const std::string& lines) {
    if (result.persons.size() >= kMaxCards) {
      ++result.refused;
    } else if (std::optional<ABPerson> person = parseCard(lines)) {
      result.persons.push_back(std::move(*person));
    } else {
      ++result.refused;
    }
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (isLine(line, "BEGIN:VCARD")) {
      if (card) ++result.refused;  // the open card never ended
      card.emplace();
    }
    if (!card) continue;  // text between cards
    card->append(line);
    card->push_back('\n');
    if (isLine(line, "END:VCARD")) {
      finish(*card);
      card.reset();
    }
  }
  if (card) ++result.refused;
  if (result.refused > 0) {
    Log::warning("address book: " + std::to_string(result.refused) + " vCard(s) refused (broken or over the limit)");
  }
  return result;
}
