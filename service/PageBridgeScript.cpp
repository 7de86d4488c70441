#include "service/PageBridgeScript.h"

// The script's text, made at build time from the client's own bridge script
// (CMakeLists.txt).
extern const char* const kPageBridgeScriptText;

const std::string& pageBridgeScript() {
  static const std::string script = kPageBridgeScriptText;
  return script;
}

std::string pageBridgeScriptElement() { return "<script>\n" + pageBridgeScript() + "</script>\n"; }
