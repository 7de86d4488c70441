/*
 * Copies the embedded script text into one string at first use and shares it.
 */
#include "service/PageBridgeScript.h"

#include "service/EmbeddedScripts.h"

const std::string& pageBridgeScript() {
  static const std::string script = kPageBridgeScriptText;
  return script;
}

std::string pageBridgeScriptElement() { return "<script>\n" + pageBridgeScript() + "</script>\n"; }
