#pragma once
// The tree-view values the trees are written with: items, insertion places, state bits.
#include "platform/WinTypes.h"

class QTreeWidgetItem;

using HTREEITEM = QTreeWidgetItem*;

// Where an item is inserted (besides after a given sibling). Markers only: never items.
extern const HTREEITEM TVI_ROOT;  // the parent of the root items (null)
extern const HTREEITEM TVI_FIRST; // before the first sibling
extern const HTREEITEM TVI_LAST;  // after the last sibling

// The state bits of an item: overlay image (1-15) and state image (1-15, 0 none).
constexpr UINT TVIS_OVERLAYMASK = 0x0F00;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) {
    return i << 12;
}
constexpr UINT INDEXTOOVERLAYMASK(UINT i) {
    return i << 8;
}
