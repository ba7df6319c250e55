#pragma once
// The list of the business sectors, to manage them or to choose one (operation 6 unless set).
#include "partners/tables/CGeographyListDialog.h"

class CSettoreSet;

class CDlgListaSettore : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaSettore)
public:
    explicit CDlgListaSettore(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return m_lId; }
    const QString& GetNome() const { return m_strNome; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    // Asks first; a sector still used is not deleted and the message names what uses it.
    void OnEventDelete() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, long id, bool insert) override;
    void GestisciElementoLista(int row, CSettoreSet& rs, bool insert);

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    long m_lId = -1;
    QString m_strNome;
};
