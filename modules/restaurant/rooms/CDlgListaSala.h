#pragma once
// The list of the dining rooms: managed through the room form (operation 5) or one chosen
// (operation 6, the default: GetId after OK).
#include "framework/lists/CDorvoListDialog.h"

class CDlgListaSala : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaSala)
public:
    explicit CDlgListaSala(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return m_lId; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

private:
    // Writes the room of the ID into the row (inserting a row there first); false when the
    // room was not found or the database failed (the error shown).
    bool ScriviRiga(int row, long id, bool insert);
    void SelezionaRiga(int row);

    long m_lId = -1;
};
