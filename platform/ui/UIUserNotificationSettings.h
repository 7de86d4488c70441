#pragma once

#include <memory>
#include <string>
#include <vector>

// Kinds of notice a notification may give, as bits.
enum UIUserNotificationType : unsigned {
  UIUserNotificationTypeNone = 0,
  UIUserNotificationTypeBadge = 1 << 0,
  UIUserNotificationTypeSound = 1 << 1,
  UIUserNotificationTypeAlert = 1 << 2,
};
// The older request's kinds; the first three bits mean the same as above.
enum UIRemoteNotificationType : unsigned {
  UIRemoteNotificationTypeNone = 0,
  UIRemoteNotificationTypeBadge = 1 << 0,
  UIRemoteNotificationTypeSound = 1 << 1,
  UIRemoteNotificationTypeAlert = 1 << 2,
  UIRemoteNotificationTypeNewsstandContentAvailability = 1 << 3,
};

// Whether choosing an action brings the application to the screen or lets it work
// in the background.
enum UIUserNotificationActivationMode {
  UIUserNotificationActivationModeForeground = 0,
  UIUserNotificationActivationModeBackground = 1,
};
// Where a category's actions show: a full alert (up to four) or a banner (two).
enum UIUserNotificationActionContext {
  UIUserNotificationActionContextDefault = 0,
  UIUserNotificationActionContextMinimal = 1,
};

// A button that a notice of a category offers.
class UIUserNotificationAction {
 public:
  virtual ~UIUserNotificationAction() = default;
  const std::string& identifier() const { return identifier_; }
  const std::string& title() const { return title_; }
  UIUserNotificationActivationMode activationMode() const { return activationMode_; }
  bool isDestructive() const { return destructive_; }
  bool isAuthenticationRequired() const { return authenticationRequired_; }

 protected:
  std::string identifier_;
  std::string title_;
  UIUserNotificationActivationMode activationMode_ = UIUserNotificationActivationModeBackground;
  bool destructive_ = false;
  bool authenticationRequired_ = false;
};

class UIMutableUserNotificationAction : public UIUserNotificationAction {
 public:
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  void setTitle(std::string title) { title_ = std::move(title); }
  void setActivationMode(UIUserNotificationActivationMode mode) { activationMode_ = mode; }
  void setDestructive(bool destructive) { destructive_ = destructive; }
  void setAuthenticationRequired(bool required) { authenticationRequired_ = required; }
};

using UIUserNotificationActionList = std::vector<std::shared_ptr<const UIUserNotificationAction>>;

// A named group of actions, chosen by a notification's "category".
class UIUserNotificationCategory {
 public:
  virtual ~UIUserNotificationCategory() = default;
  const std::string& identifier() const { return identifier_; }
  // The actions of the context; the minimal context falls back to the first two of
  // the default one when it was given none.
  UIUserNotificationActionList actionsForContext(UIUserNotificationActionContext context) const;

 protected:
  std::string identifier_;
  UIUserNotificationActionList defaultActions_;
  UIUserNotificationActionList minimalActions_;
  bool minimalSet_ = false;
};

class UIMutableUserNotificationCategory : public UIUserNotificationCategory {
 public:
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  // Copies the actions as they are now; later changes to them are not seen.
  void setActions(const std::vector<std::shared_ptr<UIMutableUserNotificationAction>>& actions,
                  UIUserNotificationActionContext context);
};

// What the application asks for (or, as the current settings, was granted): the
// kinds of notice and the categories of actions.
class UIUserNotificationSettings {
 public:
  using CategoryList = std::vector<std::shared_ptr<const UIUserNotificationCategory>>;

  // Copies the categories as they are now.
  static std::shared_ptr<UIUserNotificationSettings> settingsForTypes(
      unsigned types, const std::vector<std::shared_ptr<UIMutableUserNotificationCategory>>& categories = {});

  unsigned types() const { return types_; }
  const CategoryList& categories() const { return categories_; }
  // The category of that identifier, or nullptr.
  const UIUserNotificationCategory* categoryWithIdentifier(const std::string& identifier) const;

  // The same categories with only the given kinds.
  std::shared_ptr<UIUserNotificationSettings> restrictedTo(unsigned allowedTypes) const;

 private:
  unsigned types_ = UIUserNotificationTypeNone;
  CategoryList categories_;
};
