/*
 * Fills a one-column child combo with two fixed choices and needs no query. OnEventLoad simply
 * runs Load, which empties the combo first, so loading again does not duplicate the items.
 */
#include "warehouse/combos/CChildComboSelectAttivoPassivo.h"

#include <utility>

IMPLEMENT_DYNCREATE(CChildComboSelectAttivoPassivo, CDorvoAutoChildComboSelect)

CChildComboSelectAttivoPassivo::CChildComboSelectAttivoPassivo(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    AddColumn(150, CDorvoAutoComboBox::alignLeft, QString());
}

bool CChildComboSelectAttivoPassivo::Load() {
    CDorvoAutoComboBox* combo = GetComboBox();
    combo->ResetContent();
    combo->InsertNullItem();
    for (const auto& [text, id] : {std::pair{"PASSIVO (dare)", -1}, std::pair{"ATTIVO (avere)", 1}}) {
        const int index = combo->AddString(QString::fromLatin1(text));
        // The cast stores -1 as an unsigned value; code reading the item data has to turn it back
        // into a signed int.
        combo->SetItemData(index, DWORD(id));
    }
    return true;
}

bool CChildComboSelectAttivoPassivo::OnEventLoad() {
    return Load();
}
