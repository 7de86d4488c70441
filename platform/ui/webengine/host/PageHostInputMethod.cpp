#include "platform/ui/webengine/host/PageHostInputMethod.h"

#include <webkit2/webkit2.h>

#include <string>

extern "C" {

// The context: the client's composition, shown as the engine asks for it.
typedef struct {
  WebKitInputMethodContext parent;
  std::string* preedit;
} QmPageInputMethod;

typedef struct {
  WebKitInputMethodContextClass parent;
} QmPageInputMethodClass;

G_DEFINE_TYPE(QmPageInputMethod, qm_page_input_method, WEBKIT_TYPE_INPUT_METHOD_CONTEXT)

static void qm_page_input_method_finalize(GObject* object) {
  delete reinterpret_cast<QmPageInputMethod*>(object)->preedit;
  G_OBJECT_CLASS(qm_page_input_method_parent_class)->finalize(object);
}

static void qm_page_input_method_get_preedit(WebKitInputMethodContext* context, gchar** text, GList** underlines,
                                             guint* cursor) {
  const std::string& preedit = *reinterpret_cast<QmPageInputMethod*>(context)->preedit;
  const glong length = g_utf8_strlen(preedit.c_str(), static_cast<gssize>(preedit.size()));
  if (text) *text = g_strdup(preedit.c_str());
  if (underlines) {
    *underlines = preedit.empty()
                      ? nullptr
                      : g_list_prepend(nullptr, webkit_input_method_underline_new(0, static_cast<guint>(length)));
  }
  if (cursor) *cursor = static_cast<guint>(length);
}

// Keys reach the page as they are: the composition comes from the client.
static gboolean qm_page_input_method_filter_key_event(WebKitInputMethodContext*, GdkEventKey*) { return FALSE; }

// A composition the client sent before the engine took the field's focus (the page
// says it has the focus a moment before the engine's own side knows) is shown now.
static void qm_page_input_method_notify_focus_in(WebKitInputMethodContext* context) {
  if (reinterpret_cast<QmPageInputMethod*>(context)->preedit->empty()) return;
  g_signal_emit_by_name(context, "preedit-started");
  g_signal_emit_by_name(context, "preedit-changed");
}

static void qm_page_input_method_reset(WebKitInputMethodContext* context) {
  reinterpret_cast<QmPageInputMethod*>(context)->preedit->clear();
}

static void qm_page_input_method_class_init(QmPageInputMethodClass* type) {
  G_OBJECT_CLASS(type)->finalize = qm_page_input_method_finalize;
  WebKitInputMethodContextClass* context = WEBKIT_INPUT_METHOD_CONTEXT_CLASS(type);
  context->get_preedit = qm_page_input_method_get_preedit;
  context->filter_key_event = qm_page_input_method_filter_key_event;
  context->reset = qm_page_input_method_reset;
  context->notify_focus_in = qm_page_input_method_notify_focus_in;
}

static void qm_page_input_method_init(QmPageInputMethod* self) { self->preedit = new std::string(); }

}  // extern "C"

namespace page_host_input_method {

namespace {

std::string& preeditOf(WebKitInputMethodContext* context) {
  return *reinterpret_cast<QmPageInputMethod*>(context)->preedit;
}

}  // namespace

WebKitInputMethodContext* create() {
  return WEBKIT_INPUT_METHOD_CONTEXT(g_object_new(qm_page_input_method_get_type(), nullptr));
}

bool composing(WebKitInputMethodContext* context) { return !preeditOf(context).empty(); }

void compose(WebKitInputMethodContext* context, const std::string& text) {
  std::string& preedit = preeditOf(context);
  if (preedit == text) return;
  const bool starts = preedit.empty();
  preedit = text;
  if (starts) g_signal_emit_by_name(context, "preedit-started");
  g_signal_emit_by_name(context, "preedit-changed");
  if (text.empty()) g_signal_emit_by_name(context, "preedit-finished");
}

void commit(WebKitInputMethodContext* context, const std::string& text) {
  // The composition's text is replaced by what is typed: one end, with that text.
  const bool ended = composing(context);
  preeditOf(context).clear();
  g_signal_emit_by_name(context, "committed", text.c_str());
  if (ended) g_signal_emit_by_name(context, "preedit-finished");
}

}  // namespace page_host_input_method
