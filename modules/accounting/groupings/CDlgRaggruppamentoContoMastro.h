#pragma once
// The editors of the groupings of a chart (code, name, chart; the code is typed only when the
// grouping is inserted, the chart is kept when it is modified), of the classifications and of
// the aggregates of ledger accounts (a description).
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class QLabel;
class QLineEdit;

class CDlgRaggruppamentoContoMastro : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRaggruppamentoContoMastro)
public:
    enum { IDD = 2446 };

    CDlgRaggruppamentoContoMastro(QWidget* parent, CDatabase* database);

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetLockPianoDeiConti(int lock) { m_nLockPianoDeiConti = lock; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* m_editCodice;
    QLineEdit* m_editDenominazione;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    long m_lId = -1;
    QString m_strCodice;
    QString m_strDenominazione;
    int m_nLockPianoDeiConti = 0;
    long m_lIdPianoDeiConti = -1;
    QLabel* m_placeholderPiano;
};

// A record of one of the two description tables.
class CDlgDescrizioneContoMastro : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDescrizioneContoMastro)
public:
    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* m_editDescrizione;

protected:
    // The table, its key procedure and what a record is called in the vanished-record warning.
    CDlgDescrizioneContoMastro(UINT nIDTemplate, const QString& caption, const char* table,
                               const char* keyProcedure, const char* record, QWidget* parent,
                               CDatabase* database);
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const char* m_table;
    const char* m_keyProcedure;
    const char* m_record;
    long m_lId = -1;
    QString m_strDescrizione;
};

class CDlgClassificazioneContoMastro : public CDlgDescrizioneContoMastro {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgClassificazioneContoMastro)
public:
    enum { IDD = 2478 };
    CDlgClassificazioneContoMastro(QWidget* parent, CDatabase* database);
};

class CDlgAggregatoContoMastro : public CDlgDescrizioneContoMastro {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgAggregatoContoMastro)
public:
    enum { IDD = 2445 };
    CDlgAggregatoContoMastro(QWidget* parent, CDatabase* database);
};
