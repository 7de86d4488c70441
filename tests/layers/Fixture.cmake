# Runs the layers checker on the fixture tree, which breaks each rule once, and
# passes only when the checker fails with one clear line per fault. Its notes
# specialise the reader's screen (NotesReaderViewController.h), which is no fault.
# It allows 3 app libraries in a chain, one fewer than its deepest. The shelf's README
# lists a header it does not have and leaves out the store the reader includes; the
# reader's lists a toolbar no other subsystem includes. The mail, post and tray
# subsystems stand on two floors: the mail's data includes views, another's screens,
# a header by a relative path and one in angle brackets, and the three data floors
# include each other in a loop. The notes' test includes a screen its program does not
# declare, and so does the header-only fixture it includes. The post's screen sends a
# request itself.
execute_process(COMMAND ${CHECK} ${FIXTURE} ${FIXTURE}/libraries.txt 3
                RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree that breaks the layers")
endif()
set(expected
  "app/foundation/AppState.cpp:2: includes \"app/shelf/ShelfViewController.h\": the foundation includes only records and platform/, never a screen, view or widget"
  "app/shelf/records/BookInfo.h:2: includes \"platform/ui/UIView.h\": a record includes only platform/core/ and other records"
  "app/shelf/ShelfViewController.cpp:2: includes \"app/reader/ReaderViewController.h\": a screen opens another subsystem's screen through ScreenMakers"
  "app/reader and app/shelf include each other: app/reader/ReaderViewController.cpp:2: includes \"app/shelf/ShelfStore.h\"; app/shelf/ShelfViewController.cpp:2: includes \"app/reader/ReaderViewController.h\""
  "libraries depend on each other: app_foundation -> app_shelf -> app_foundation"
  "library app_shelf_records links platform_ui: a records library links only platform_core and other records"
  "app/notes/NoteSync.cpp:2: includes \"app/shelf/ShelfViewController.h\": another subsystem's data is read through its records or service headers, never its screens"
  "app/notes/NotesReaderViewController.h:2: includes \"app/reader/ReaderViewController.h\": it belongs to app_reader, which app_notes does not declare"
  "library app_reader declares app_foundation and includes nothing of it"
  "app/notes/NoteIndex.h: defined in app_reader (app/reader/NoteIndex.cpp): a header lives in the folder of its library, not in app_notes's"
  "the deepest chain of app libraries is 4 deep, more than the 3 allowed: app_reader app_foundation app_shelf app_foundation"
  "app/reader/ReaderViewController.cpp:2: includes \"app/shelf/ShelfStore.h\": not among the public headers app/shelf/README.md lists"
  "app/shelf/README.md: lists the public header ShelfCell.h, which is not in app/shelf/"
  "app/reader/README.md: lists the public header ReaderToolbar.h, which no other subsystem includes"
  "app/mail/data/MailStore.cpp:2: includes \"platform/ui/UIView.h\": a data/ file never includes platform/ui/ or app/widgets/: views belong on the screens floor"
  "app/mail/data/MailStore.cpp:3: includes \"app/post/screens/PostView.h\": a data/ file includes only data/ (its own and other subsystems'), app/foundation/ and platform/"
  "app/mail/data/MailStore.cpp:4: includes \"../data/MailStore.h\": a header of the tree is included by its path from the root, never relative to the includer"
  "app/mail/data/MailStore.h:2: includes \"app/post/data/PostBox.h\": a header of the tree is included in quotes, by its path from the root"
  "a loop of includes between subsystems: app/mail/data -> app/post/data -> app/tray/data -> app/mail/data: app/mail/data/MailStore.h:2: includes \"app/post/data/PostBox.h\"; app/post/data/PostBox.h:2: includes \"app/tray/data/TrayList.h\"; app/tray/data/TrayList.h:2: includes \"app/mail/data/MailStore.h\""
  "tests/app/notes/NoteSyncTest.cpp:2: includes \"app/reader/ReaderViewController.h\": it belongs to app_reader, which app_notes_tests does not declare"
  "tests/app/notes/NoteFixture.h:2: includes \"app/shelf/ShelfStore.h\": it belongs to app_shelf, which app_notes_tests does not declare"
  "app/post/screens/PostView.cpp:2: includes \"platform/net/HttpClient.h\": a screen asks its subsystem's data floor, which sends the requests"
  "layers: 26 problems")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the checker's report lacks: ${line}")
  endif()
endforeach()
