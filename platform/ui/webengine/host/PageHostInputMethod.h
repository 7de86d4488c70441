#pragma once

#include <string>

typedef struct _WebKitInputMethodContext WebKitInputMethodContext;

// The engine's input method for a page of the host: the client's keyboard composes
// (a Chinese input method's pinyin, GTK's Ctrl+Shift+U hex entry) and the page's
// focused field shows the composition, underlined, until it is committed or
// dropped, with the composition events a page hears on a phone.
namespace page_host_input_method {

// A new context for one web view (owned by the caller: g_object_unref).
WebKitInputMethodContext* create();
// The composition so far ("" ends it without text).
void compose(WebKitInputMethodContext* context, const std::string& text);
// Whether a composition is under way.
bool composing(WebKitInputMethodContext* context);
// Ends the composition with `text` as what is typed.
void commit(WebKitInputMethodContext* context, const std::string& text);

}  // namespace page_host_input_method
