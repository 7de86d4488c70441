#pragma once

#include <string>

// The page half of the client's page bridge, as the service's pages carry it: the
// script that makes `jsBridge`. A page posts with jsBridge.post(name, userInfo)
// (each post is a "jsbridge://PostNotificationWithId-<id>" navigation the client
// answers with jsBridge.popNotificationObject(id)), listens with
// jsBridge.on(name, handler) to what the client sends with jsBridge.trigger, and
// tells the client it is ready ("jsbridge://NotificationReady") once the script
// ran; the client answers with jsBridge.setDevice. An element marked
// data-bridge-name="NAME" (with data-bridge-info, the dictionary as JSON) posts
// that notification when it is tapped.
const std::string& pageBridgeScript();
// The script as an inline <script> element.
std::string pageBridgeScriptElement();
