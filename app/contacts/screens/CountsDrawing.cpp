#include "app/contacts/screens/CountsDrawing.h"

#include "app/contacts/data/records/PersonInfo.h"

// The person lists' changes (PersonListEngine::Change) are drawn by every screen that
// keeps an engine; they are made here once.
template std::vector<NSIndexPath> CountsChange<PersonInfo>::shownRows(UITableView&, const RecordAt&) const;
template void CountsChange<PersonInfo>::redraw(UITableView&, const RecordAt&) const;
template void CountsChange<PersonInfo>::finishLoad(UIMyTableView&, const RecordAt&) const;
