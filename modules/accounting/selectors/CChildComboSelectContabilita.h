#pragma once
// The selectors of the records of one chart (ledger accounts, accounting causals, groupings),
// of the chart states and of the registration types. The chart of the first three starts at -1
// (nothing listed) until the owner sets it, directly or by the property "idPianoDeiConti".
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectPerPiano : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildComboSelectPerPiano)
public:
    explicit CChildComboSelectPerPiano(QWidget* parent = nullptr, CDatabase* database = nullptr);

    void SetIdPianoDeiConti(long id) { m_lIdPianoDeiConti = id; }
    long GetIdPianoDeiConti() const { return m_lIdPianoDeiConti; }
    // "idPianoDeiConti": the long the value points to becomes the chart.
    void SetVirtualProperty(const QString& name, void* value) override;

protected:
    QString OnEventQueryWhere() override;

    long m_lIdPianoDeiConti = -1;
};

class CChildComboSelectContoDiMastro : public CChildComboSelectPerPiano {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectContoDiMastro)
public:
    explicit CChildComboSelectContoDiMastro(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    // The ledger-account window on the selector's chart.
    void OnEventClickSelect() override;
};

class CChildComboSelectCausaleContabilita : public CChildComboSelectPerPiano {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectCausaleContabilita)
public:
    explicit CChildComboSelectCausaleContabilita(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    // The causal list on the selector's chart.
    void OnEventClickSelect() override;
};

class CChildComboSelectRaggruppamentoContoMastro : public CChildComboSelectPerPiano {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectRaggruppamentoContoMastro)
public:
    explicit CChildComboSelectRaggruppamentoContoMastro(QWidget* parent = nullptr,
                                                        CDatabase* database = nullptr);

protected:
    // The grouping list on the selector's chart.
    void OnEventClickSelect() override;
};

class CChildComboSelectStatoPianoDeiConti : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectStatoPianoDeiConti)
public:
    explicit CChildComboSelectStatoPianoDeiConti(QWidget* parent = nullptr, CDatabase* database = nullptr);
};

// No table: "CONTABILE" (1) and "EXTRACONTABILE" (0), after the null item when it is on.
class CChildComboSelectTipoRegistrazioneContabile : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectTipoRegistrazioneContabile)
public:
    explicit CChildComboSelectTipoRegistrazioneContabile(QWidget* parent = nullptr,
                                                         CDatabase* database = nullptr);

    bool Load() override;
    bool OnEventLoad() override;
};
