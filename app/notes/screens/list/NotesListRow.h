#pragma once

#include <memory>
#include <variant>

class NoteFileInfo;
class NoteInfo;

// A row of the notes list: a notebook or a note.
using NotesListRow = std::variant<std::shared_ptr<NoteFileInfo>, std::shared_ptr<NoteInfo>>;
