#pragma once

// The scripts of the client's bundle (resources/QMJSBridge.bundle) that the service's
// pages carry, compiled in from the bundle's files (CMakeLists.txt): the page half of
// the bridge (QMJSBridge.js) and the small script library news pages name
// (jquery-1.7.2.min.js).
extern const char* const kPageBridgeScriptText;
extern const char* const kNewsScriptLibraryText;
