#pragma once
// The groupings of one chart (chosen among the charts of a company), and the lists of the
// classifications and of the aggregates of ledger accounts: to manage them or to choose one.
#include "accounting/charts/CListaContabilitaPerPiano.h"

class CDlgListaRaggruppamentoContoMastro : public CListaContabilitaPerPiano {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaRaggruppamentoContoMastro)
public:
    enum { IDD = 2448 };

    explicit CDlgListaRaggruppamentoContoMastro(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaRaggruppamentoContoMastro() override;

    long GetId() const { return m_lId; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventSelect() override;
    void GestisciElementoLista(int row, long id, bool insert) override;
    void OnSelchangedPianodeiconti(long id);

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    long m_lId = -1;
};

// The list of one description table: rows by description, the ID as data word.
class CDlgListaDescrizioneContoMastro : public CListaContabilita {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaDescrizioneContoMastro)
public:
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventSelect() override;
    void GestisciElementoLista(int row, long id, bool insert) override;

protected:
    CDlgListaDescrizioneContoMastro(UINT nIDTemplate, const QString& caption, const char* table,
                                    QWidget* parent, CDatabase* database);
    bool DeleteRecord(long id) override;

private:
    const char* m_table;
    QString m_strDescrizione;
    long m_lId = -1;
};

class CDlgListaClassificazioneContoMastro : public CDlgListaDescrizioneContoMastro {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaClassificazioneContoMastro)
public:
    enum { IDD = 2477 };
    explicit CDlgListaClassificazioneContoMastro(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
};

class CDlgListaAggregatoContoMastro : public CDlgListaDescrizioneContoMastro {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaAggregatoContoMastro)
public:
    enum { IDD = 2447 };
    explicit CDlgListaAggregatoContoMastro(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
};
