#pragma once
// The sales conditions of every customer in one list: agent and commission, payment terms,
// bank branch and account. Two selectors filter the list by agent and by payment terms; each
// accepted cell edit is stored at once, in AZIENDA or AZIENDA_SCONTO.
#include "controls/CDorvoListOwner.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoDialog.h"

class CChildComboSelectCollaboratore;
class CChildComboSelectFormulaPagamento;
class CChildGestioni;
class CDorvoListEditableCtrl;
class QLineEdit;

class CDlgGestioneCondizioniVendita : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgGestioneCondizioniVendita)
public:
    enum EColumn {
        eCliente,
        eRagioneSociale,
        eAgente,
        eProvvigione,
        eFasciaSconto,
        eFormulaPagamento,
        eBanca,
        eAgenzia,
        eContoCorrente,
        eCin,
        eIban,
    };

    explicit CDlgGestioneCondizioniVendita(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgGestioneCondizioniVendita() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override { return true; }

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    void OnChangeAgente(long id);

    CChildComboSelectCollaboratore* m_selAgente;
    CChildComboSelectFormulaPagamento* m_selFormulaPagamento;
    CChildGestioni* m_gestioni;
    CDorvoListEditableCtrl* m_List;
    QLineEdit* m_editCodiceCliente;
    QLineEdit* m_editNomeCliente;

private:
    class CReload : public CDorvoSelectionChangedListener {
    public:
        explicit CReload(CDlgGestioneCondizioniVendita* owner) : m_owner(owner) {}
        void OnSelectionChanged(long id) override;

    private:
        CDlgGestioneCondizioniVendita* m_owner;
    };

    void ShowCliente(int row);
    bool FillCombo(int row, int column, QWidget* editor);
    // Stores the end of a cell edit; false when it must be rejected.
    bool StoreCell(int row, int column, const QString& text, long id, const NMLVDISPINFO& info);
    bool AziendaExists(long idAzienda);
    void StoreAziendaSconto(long idAzienda, int column, long idAgente, const QString& provvigione);

    CReload m_reloadAgente;
    CReload m_reloadFormulaPagamento;
    int m_nPrecisioneSconti = 2;
};
