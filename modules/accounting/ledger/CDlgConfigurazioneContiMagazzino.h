#pragma once
// Which ledger account each warehouse account posts to in one chart of a company. Every
// warehouse account is listed; OK stores the whole list in one transaction, adding the rows a
// chart still lacks.
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CDorvoListOwner.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <memory>

class CBeanComboSocieta;
class CDorvoListEditableCtrl;
class CExtComboBox;
class CExtComboBoxTree;
class QLabel;

class CDlgConfigurazioneContiMagazzino : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgConfigurazioneContiMagazzino)
public:
    enum { IDD = 2474 };

    class CPianoDiContiSelchanged : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDiContiSelchanged(CDlgConfigurazioneContiMagazzino* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long) override { m_pOwner->OnEventLoad(); }

    private:
        CDlgConfigurazioneContiMagazzino* m_pOwner;
    };

    explicit CDlgConfigurazioneContiMagazzino(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgConfigurazioneContiMagazzino() override;

    void SetIdSocieta(const long& id);
    void SetIdPianoDeiConti(const long& id) { m_selPianoDeiConti.SetID(id); }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    void OnEventInsertColumns();
    void OnSelchangeSocieta();

    // Fills the tree combo with the chart's accounts, each under its parent; false after an
    // error (shown).
    static bool RiempiAlbero(CDatabase* database, long idPiano, long idSocieta, CExtComboBoxTree& tree);

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl* m_List;
    CExtComboBox* m_comboSocieta;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CPianoDiContiSelchanged m_listener;
    QLabel* m_placeholderPiano;
};
