#pragma once
// The groupings of one chart (chosen among the charts of a company), and the lists of the
// classifications and of the aggregates of ledger accounts: to manage them or to choose one.
#include "accounting/charts/CListaContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class QLabel;

class CDlgListaRaggruppamentoContoMastro : public CListaContabilita {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaRaggruppamentoContoMastro)
public:
    enum { IDD = 2448 };

    // A chart chosen in the selector reloads the list.
    class CPianoListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoListener(CDlgListaRaggruppamentoContoMastro* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangedPianodeiconti(id); }

    private:
        CDlgListaRaggruppamentoContoMastro* m_pOwner;
    };

    explicit CDlgListaRaggruppamentoContoMastro(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaRaggruppamentoContoMastro() override;

    void SetIdSocieta(const long& id);
    void SetIdPianoDeiConti(const long& id) { m_selPianoDeiConti.SetID(id); }
    long GetId() const { return m_lId; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventSelect() override;
    void GestisciElementoLista(int row, long id, bool insert) override;
    void OnSelchangedPianodeiconti(long id);

    CExtComboBox* m_comboSocieta;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    void OnSelchangeSocieta();

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CPianoListener m_listener;
    long m_lId = -1;
    QLabel* m_placeholderPiano;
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
