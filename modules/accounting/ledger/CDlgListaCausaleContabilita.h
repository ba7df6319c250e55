#pragma once
// The accounting causals of a chart chosen among the charts of a company: to manage them or
// to choose one.
#include "accounting/charts/CListaContabilitaPerPiano.h"

class CDlgListaCausaleContabilita : public CListaContabilitaPerPiano {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausaleContabilita)
public:
    enum { IDD = 2455 };

    explicit CDlgListaCausaleContabilita(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaCausaleContabilita() override;

    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventSelect() override;
    void GestisciElementoLista(int row, long id, bool insert) override;

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    long m_lId = -1;
    QString m_strDescrizione;
};
