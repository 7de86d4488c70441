/*
 * Creates the friend lists' base with its engine, and destroys it where the forward-declared owned
 * types are complete.
 */
#include "app/friends/screens/FriendListScreen.h"

#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/ToolbarWithTitle.h"

FriendListScreen::FriendListScreen() : engine_(std::make_unique<PersonListEngine>()) {}

FriendListScreen::~FriendListScreen() = default;
