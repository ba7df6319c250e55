#pragma once
// The "..." of a selector whose list window is a plain list dialog (not an automatic one): the
// list opens modally to choose one row (after `prepare`); OK makes its GetId() the selector's
// id; the combo box reloads (rows inserted there appear) and shows the id; after OK the
// selector's listeners hear it, once. Cancel tells nobody.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "platform/MessageBox.h"

template <class TList, class TPrepare> void RunComboSelectPicker(CDorvoAutoChildComboSelect& selector, TPrepare prepare) {
    TList dialog(selector.parentWidget(), selector.GetDatabase());
    dialog.SetOperation(eOperationSelect);
    prepare(dialog);
    CDorvoAutoComboBox* combo = selector.GetComboBox();
    combo->Save();
    const bool ok = dialog.DoModal() == IDOK;
    if (ok)
        combo->SetID(dialog.GetId());
    combo->Load();
    combo->Select();
    if (ok)
        FireSelectionChanged(selector.m_arrSelectionChangedListener, combo->GetID());
}
