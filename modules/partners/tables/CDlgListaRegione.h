#pragma once
// The list of the regions, to manage them or to choose one (operation 6 unless set).
#include "framework/CDorvoListDialog.h"

class CRegioneSet;

class CDlgListaRegione : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaRegione)
public:
    CDlgListaRegione(QWidget* parent, CDatabase* database);

    long GetId() const { return m_lId; }
    const QString& GetNome() const { return m_strNome; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // Reads the region and writes it into the row (inserted first when asked).
    void GestisciElementoLista(int row, long id, bool insert);
    void GestisciElementoLista(int row, CRegioneSet& rs, bool insert);

private:
    long m_lId = -1;
    QString m_strNome;
};
