#pragma once
// The advertising sites (IMPIANTO) by short description, CIMASA and INPE: managed (operation 5)
// or one chosen (6, the default: GetId and GetDescrizione after OK). A site placed on the
// planning is not deleted: its planned positions would go with it while their bookings still
// count them.
#include "framework/lists/CDorvoListDialog.h"

class CImpiantoSet;

class CDlgListaImpianto : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaImpianto)
public:
    enum { IDD = 22450 };
    enum EColonna { COL_DESCRIZIONE, COL_CIMASA, COL_INPE };

    explicit CDlgListaImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaImpianto() override;

    long GetId() const { return m_lId; }
    QString GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // The site's row read again ("ID = ?") into `row`, or inserted there; false when gone.
    bool GestisciElementoLista(int row, long id, bool insert);

    CDorvoListCtrl& List() { return m_List; }

private:
    long ImpiantoScelto(int* row);
    void MostraRiga(int row);
    bool ApriForm(int operation, long id, long* nuovoId);

    long m_lId = -1;
    QString m_strDescrizione;
};
