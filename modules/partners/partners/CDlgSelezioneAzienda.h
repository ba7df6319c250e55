#pragma once
// "Selezione Soggetto": how every module asks the user for a customer, a supplier or any
// partner. The alphabetical partner tree with a search panel (code, company name, VAT
// number, fiscal code and the two configurable information fields), a relation filter and an
// agent filter; beside it the chosen partner's data ("Info", "Info addizionali") and its
// detail tree; partners can be inserted (through the partner editor) and deleted on the spot.
//
//     CDlgSelezioneAzienda dlg(this, database);
//     dlg.SetClienteFornitore(1);          // customers only
//     if (dlg.DoModal() == IDOK)
//         use(dlg.GetId(), dlg.GetRagioneSociale());
//
// "Trova" with the fields as they were at the last search goes on to the next hit; changed
// fields start a new search. OK closes only on a partner node.
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/CDorvoDialog.h"

class CAziendeTreeCtrl;
class CChildAziendaAdditionalInfo2;
class CChildAziendaInfo;
class CChildTreeAzienda;
class CDorvoTabCtrl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

class CDlgSelezioneAzienda : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgSelezioneAzienda)

public:
    enum { IDD = 5504 };

    explicit CDlgSelezioneAzienda(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSelezioneAzienda() override;

    // 0 every partner, 1 customers, 2 suppliers; before the dialog is shown.
    void SetClienteFornitore(int relation) { m_nClienteFornitore = relation; }
    int GetClienteFornitore() const { return m_nClienteFornitore; }
    // A collaborator's id, or -1 for every agent.
    void SetIDAgente(long agent) { m_lIdAgente = agent; }
    // Non-zero: the agent cannot be changed.
    void SetLockAgente(int lock) { m_nLockAgente = lock; }

    // The chosen partner, read after IDOK; -1 and empty when none was chosen.
    long GetId() const { return m_lId; }
    QString GetRagioneSociale() const { return m_strRagioneSociale; }

    // For callers that reach the dialog through the action registry: "ClienteFornitore",
    // "IDAgente" and "LockAgente" (long) to set; "Id" (long) and "RagioneSociale" (text) to read.
    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override;

    void OnTrova();
    void OnCancella();
    void OnNuovoSoggetto();
    void OnEliminaSoggetto();
    void OnSelchangeClienteFornitore();
    void OnSelchangeAgente();

    CAziendeTreeCtrl* GetTree() const { return m_Tree; }
    QComboBox* GetComboClienteFornitore() const { return m_comboClienteFornitore; }
    QComboBox* GetComboAgente() const { return m_comboAgente; }
    CDorvoTabCtrl* GetTabCtrl() const { return m_tabCtrl; }
    CChildTreeAzienda* GetChildTree() const { return m_pChildTree; }
    CChildAziendaInfo* GetChildInfo() const { return m_pChildInfo; }
    CChildAziendaAdditionalInfo2* GetChildAdditionalInfo() const { return m_pChildAdditionalInfo; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Window title and the two buttons' captions for the relation; the tree gets the relation.
    void ApplyClienteFornitore();
    void OnTreeSelChanged(QTreeWidgetItem* item);
    void OnTreeDblClick(QTreeWidgetItem* item);
    void CreatePanels();
    void DestroyPanels();

    long m_lIdAgente = -1;
    int m_nClienteFornitore = 0;
    long m_lId = -1;
    QString m_strRagioneSociale;
    int m_nLockAgente = 0;

    // The search fields and the criteria of the last search.
    QString m_strCodice;
    QString m_strRagioneSocialeRicerca;
    QString m_strPartitaIva;
    QString m_strCodiceFiscale;
    QString m_strLastCodice;
    QString m_strLastRagioneSociale;
    QString m_strLastPartitaIva;
    QString m_strLastCodiceFiscale;
    QString m_strLastInfo1;
    QString m_strLastInfo2;
    bool m_bSearched = false;
    CConfigAdministrator::CAdditionalParam m_paramInfo1;
    CConfigAdministrator::CAdditionalParam m_paramInfo2;

    QLineEdit* m_editCodice;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QLineEdit* m_editInfo1;
    QLineEdit* m_editInfo2;
    QLabel* m_labelInfo1;
    QLabel* m_labelInfo2;
    QPushButton* m_btnTrova;
    QPushButton* m_btnCancella;
    QComboBox* m_comboClienteFornitore;
    QComboBox* m_comboAgente;
    CAziendeTreeCtrl* m_Tree;
    QPushButton* m_btnNuovo;
    QPushButton* m_btnElimina;
    CDorvoTabCtrl* m_tabCtrl;
    QWidget* m_placeholder;
    CChildTreeAzienda* m_pChildTree = nullptr;
    CChildAziendaInfo* m_pChildInfo = nullptr;
    CChildAziendaAdditionalInfo2* m_pChildAdditionalInfo = nullptr;
};
