#pragma once
// The distribution zones (ZONA) by description: managed (operation 5), one chosen (6, the
// default: GetId and GetDescrizione after OK) or several chosen (7: one map a chosen row,
// in list order, with "id" and "descrizione", read through GetMultiSelect).
#include "framework/lists/CDorvoListDialog.h"

class CZonaSet;

class CDlgListaZone : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaZone)
public:
    enum { IDD = 22310 };

    explicit CDlgListaZone(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaZone() override;

    long GetId() const { return m_lId; }
    QString GetDescrizione() const { return m_strDescrizione; }

    // The zone's row read again ("ID = ?") into `row`, or inserted there; nothing when the
    // zone does not exist.
    void GestisciElementoLista(int row, int id, bool insert);
    void GestisciElementoLista(int row, CZonaSet& set, bool insert);

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventMultiSelect() override;
    void OnEventSelect() override;

    CDorvoListCtrl& List() { return m_List; }

private:
    // The zone of the first selected row; -1 after the message when none is selected.
    long ZonaScelta(int* row);
    void MostraRiga(int row);

    long m_lId = -1;
    QString m_strDescrizione;
};
