#include "controls/TreeViewTypes.h"

namespace {
// Two addresses no item can have.
char firstMarker;
char lastMarker;
} // namespace

const HTREEITEM TVI_ROOT = nullptr;
const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(&firstMarker);
const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(&lastMarker);
