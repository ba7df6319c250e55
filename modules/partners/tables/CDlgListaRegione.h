#pragma once
// The list of the regions, to manage them or to choose one (operation 6 unless set).
#include "partners/tables/CGeographyListDialog.h"

class CRegioneSet;

class CDlgListaRegione : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaRegione)
public:
    explicit CDlgListaRegione(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return m_lId; }
    const QString& GetNome() const { return m_strNome; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventSelect() override;

    // Reads the region and writes it into the row (inserted first when asked).
    void GestisciElementoLista(int row, long id, bool insert) override;
    void GestisciElementoLista(int row, CRegioneSet& rs, bool insert);

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    long m_lId = -1;
    QString m_strNome;
};
