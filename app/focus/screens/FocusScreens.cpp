/*
 * Passes install on to ShareNoteListViewController, the one screen registered here.
 */
#include "app/focus/screens/FocusScreens.h"

#include "app/focus/screens/ShareNoteListViewController.h"

void FocusScreens::install() { ShareNoteListViewController::install(); }
