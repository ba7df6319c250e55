#pragma once
// The sites of the own companies, of one company (the logged-in user's at first) or of all
// ("** Tutte **"): managed, or one chosen (operation 6 unless set). The complete company
// window shows the same list as a pane (CChildListaSedeSocieta), locked on its company.
#include "partners/tables/CGeographyListDialog.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class CSedeSocietaCompletaSet;

class CDlgListaSedeSocieta : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaSedeSocieta)
public:
    // The company value of "** Tutte **".
    static constexpr long ID_TUTTE = -1;

    explicit CDlgListaSedeSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    CDlgListaSedeSocieta(UINT nTemplate, QWidget* parent, CDatabase* database);
    ~CDlgListaSedeSocieta() override;

    // The company shown at the start (ID_TUTTE: all); locked, it cannot be changed.
    void SetSocieta(long id);
    long GetSocieta() const;
    void LockSocieta(bool lock) { m_bLockSocieta = lock; }

    // The chosen site after OK in select mode: its key (-1 none) and its "Sede" text.
    long GetId() const { return m_lId; }
    const QString& GetNome() const { return m_strNome; }

    // The site's text as the list shows it: "type, zone (PR) - street".
    static QString TestoSede(const CSedeSocietaCompletaSet& rs);

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventPostLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventSelect() override;
    void OnSelchangeLssSocieta();

    void GestisciElementoLista(int row, CSedeSocietaCompletaSet& rs, bool insert);
    void GestisciElementoLista(int row, long id, bool insert) override;

    CExtComboBox* m_comboSocieta;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    void Build(bool okCancel);

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    bool m_bLockSocieta = false;
    long m_lId = -1;
    QString m_strNome;
};

// The same list as a pane of another window: no OK and Cancel, listing in operation 5.
class CChildListaSedeSocieta : public CDlgListaSedeSocieta {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildListaSedeSocieta)
public:
    static constexpr UINT IDD = 5602;
    explicit CChildListaSedeSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
