/*
 * Feeds scanned texts to ScannedCode and compares what comes back, table by table. routeFor gets
 * the text, whether it came from a QR code and whether the ISBN input is hidden, and answers with
 * a road plus the piece of text that road needs. parseUrl reads one named parameter out of a link.
 * The calls are static and share no state here, so the rows do not depend on each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bookstore/data/ScannedCode.h"

TEST(ScannedCodeTest, TheFirstTextFoundAnywhereChoosesTheRoad) {
  using R = ScannedCodeRoad;
  struct Case {
    std::string code;
    ScannedCodeRoute route;
  };
  const std::vector<Case> cases = {
      {"x BORROWMACHINE:http://k.test/g/A1.h", {R::BorrowingMachine, "http://k.test/g/A1.h"}},
      {"http://a.test/?q=BORROWMACHINE:ABC GROUP:1", {R::BorrowingMachine, "ABC GROUP:1"}},
      {"DUDA:k.test%2Fg%2FB2.h", {R::BorrowingMachine, "http://k.test/g/B2.h"}},
      {"DUDA:%zz", {R::BorrowingMachine, "http://"}},
      {"GROUP:http://m.test/other/app/10050.html?d=ab", {R::WebLink, "GROUP:http://m.test/other/app/10050.html?d=ab"}},
      {"see http://a.test/978-7-02-000220-7", {R::WebLink, "see http://a.test/978-7-02-000220-7"}},
      {"GROUP:https://m.test/other/app/10050.html?d=ab", {R::GroupCode, "https://m.test/other/app/10050.html?d=ab"}},
      {"dazidovuro://imGroup/8812", {R::GroupChat, "8812"}},
      {"card userInfoQR:25376", {R::Person, "25376"}},
      {"userInviteCodeQR:K9QX", {R::InviteCode, "K9QX"}},
      {"ISBN 978-7-02-000220-7 人民文学", {R::Isbn, "978-7-02-000220-7"}},
      {"9787020002207", {R::Isbn, "9787020002207"}},
      {"7-5600-3879-X", {R::Isbn, "7-5600-3879-X"}},
      {"https://a.test/page", {R::UnsupportedQRCode, ""}},
      {"12-34", {R::UnsupportedQRCode, ""}},
      {"", {R::UnsupportedQRCode, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ScannedCode::routeFor(c.code, true, false), c.route);
    EXPECT_EQ(ScannedCode::routeFor(c.code, true, true), c.route);  // the setting is for barcodes only
  }
}

TEST(ScannedCodeTest, APlainBarcodeIsAnIsbnUnlessTheIsbnInputIsHidden) {
  // Any barcode, no check digit test, the whole code.
  EXPECT_EQ(ScannedCode::routeFor("ABC-123", false, false), (ScannedCodeRoute{ScannedCodeRoad::Isbn, "ABC-123"}));
  // GROUP: has a meaning in QR texts alone; in a barcode it is part of the number.
  EXPECT_EQ(ScannedCode::routeFor("GROUP:1", false, false), (ScannedCodeRoute{ScannedCodeRoad::Isbn, "GROUP:1"}));
  EXPECT_EQ(ScannedCode::routeFor("9787020002207", false, true), (ScannedCodeRoute{ScannedCodeRoad::UnsupportedBarcode, ""}));
}

TEST(ScannedCodeTest, QueryParametersAreReadByExactName) {
  struct Case {
    std::string link, name;
    std::optional<std::string> value;
  };
  // An empty string means "there, but empty" and nullopt means "not there". In "d&d=3" the first d
  // has no "=" and is passed over; in "d=5=6" the value stops at the second "=".
  const std::vector<Case> cases = {
      {"http://m.test/a.html?d=0a1b", "d", "0a1b"},
      {"http://m.test/a.html?dd=1&d=2", "d", "2"},
      {"http://m.test/a.html?d&d=3", "d", "3"},
      {"http://m.test/a.html?x=1?d=4", "d", std::nullopt},  // "?" is no separator after the first
      {"http://m.test/a.html?a=1&d=5=6", "d", "5"},
      {"http://m.test/a.html?d=", "d", ""},
      {"http://m.test/a.html", "d", std::nullopt},
      {"http://m.test/a.html?D=1", "d", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(ScannedCode::parseUrl(c.link, c.name), c.value);
  }
}
