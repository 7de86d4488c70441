# Runs the one-way checker on the fixture tree, which breaks each rule once, and passes
# only when the checker fails with one clear line per fault: a thread started outside
# platform/, kept or let go, the global queue's async through a variable that holds it and a
# digest made with a salt beside the request are faults too; a digest of an address is none. The platform's own thread, the comment that names a thread and the forms in their homes (the signer,
# SQLite's calls, the width forwards, the field reader, the main queue's performOnMain, the
# store session's open and close, a wrapping store's own open) are no faults.
execute_process(COMMAND ${CHECK} ${FIXTURE} RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree that breaks the one-way rules")
endif()
set(expected
  "app/cloud/CloudCache.cpp:3: sqlite3_open_v2(: SQLite is reached through SqliteConnection and SqliteStatement"
  "app/cloud/CloudCache.cpp:4: sqlite3_prepare_v2(: SQLite is reached"
  "app/cloud/CloudCache.cpp:8: sqlite3_step(: SQLite is reached"
  "platform/kits/chat/ChatArchive.cpp:2: sqlite3_exec(: SQLite is reached"
  "app/focus/FocusAPI.cpp:2: boundingRectWithSize(: text is measured by TextMetrics"
  "app/news/NewsBand.cpp:2: GroupAPI::getStringWidth(: a text's width comes from TextMetrics::width"
  "app/focus/FocusAPI.cpp:5: DateFormatter::format(: the texts of time stamps come from TimeTexts"
  "app/contacts/SortedQuery.cpp:7: inf_enc: a signed query is built by ServiceCall"
  "app/contacts/SortedQuery.cpp:7: DESKey: a signed query is built by ServiceCall"
  "app/me/MeReply.cpp:3: JsonValues::member(: a field of a JSON dictionary is read through DictionaryValues"
  "app/me/MeReply.cpp:4: NSStringValueForKey(: a field of a JSON dictionary"
  "app/me/MeReply.cpp:5: verifiedObjectForKey(: a field of a JSON dictionary"
  "app/friends/FriendList.cpp:2: DispatchQueue::global(DispatchQueue::Priority::High).async(: work off the main thread"
  "app/friends/FriendList.cpp:4: performOnMain(: work for the main thread is queued on DispatchQueue::main()"
  "service/PushQueue.cpp:3: DispatchQueue::global().async(: work off the main thread goes through MainQueueReply"
  "app/shelf/ShelfCovers.cpp:3: DispatchQueue::global().async(: work off the main thread goes through MainQueueReply"
  "platform/kits/media/MediaState.cpp:3: performOnMain(: work for the main thread is queued on DispatchQueue::main()"
  "app/notes/NoteSync.cpp:5: std::thread: work off the main thread runs on a DispatchQueue"
  "app/notes/NoteSync.cpp:7: .detach(): no thread is let go"
  "app/notes/NoteSync.cpp:11: NSThread::detachNewThread(: work runs on DispatchQueue::global()"
  "app/notes/NoteSync.cpp:12: NSThread::detachNewThread(: work runs on DispatchQueue::global()"
  "app/notes/NoteSync.cpp:17: pthread_create(: work runs on DispatchQueue::global()"
  "app/friends/FriendList.cpp:11: queue.async(: the global queue held in a variable is still the global queue"
  "app/shelf/ShelfOrders.cpp:4: openSQLite(): a store's file is open for one scope through SqliteSession"
  "app/shelf/ShelfOrders.cpp:6: closeSQLite(): a store's file is open for one scope through SqliteSession"
  "app/account/CodeRequest.cpp:3: Md5::hex(account + salt: a digest made with a secret is made where the secret is kept"
  "app/contacts/SortedQuery.cpp:7: Md5::hex(query + \"&DESKey=\" + key: a digest made with a secret"
  "oneway: 27 problems")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the checker's report lacks: ${line}")
  endif()
endforeach()
