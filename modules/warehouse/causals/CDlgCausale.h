#pragma once
// The form of a warehouse causal: the flags of its CAUSALE row on the main page and six tab
// pages ("Progressivi", "Scadenzario", "Contabilità", "Causale distinta", "Causale vuoti",
// "Distributore"). Insert and modify write the row, its module membership, its numbering links
// and its accounts in one transaction: all or nothing.
#include "framework/dialogs/CDorvoFormDialog.h"
#include <QList>

class CCausaleSet;
class CChildCausaleCausaleDistinta;
class CChildCausaleCausaleMovimentoDistributore;
class CChildCausaleCausaleVuoto;
class CChildCausaleMagazzinoContabilita;
class CChildCausaleScadenzario;
class CChildProgressivoCausale;
class CDorvoTabCtrl;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

class CDlgCausale : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCausale)
public:
    enum { IDD = 8300 };

    explicit CDlgCausale(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCausale() override;

    void SetId(long id) { m_lIdCausale = id; }
    long GetId() const { return m_lIdCausale; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    void SetIdModulo(int id) { m_nIdModulo = id; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool CtrlCampiObbligatori();
    void FromDialogToRecordset(CCausaleSet& rs);

    void OnBnClickedCausFFornitore();
    void OnBnClickedCausFClienteFatturazione();
    void OnBnClickedCausFClienteSpedizione();
    void OnBnClickedCausFStato();
    void OnBnClickedCausFVenditaBanco();

    CDorvoTabCtrl* m_tabCtrl;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editTipoDocumento;
    QLineEdit* m_editReport;
    QPlainTextEdit* m_editNoteReport;
    // The three-way groups (and the two-way price lists), in the order of their members.
    QList<QAbstractButton*> m_radioValore, m_radioQuantita, m_radioResoQuantita, m_radioResoValore,
        m_radioValutazione, m_radioListino, m_radioStampaBanco;
    QCheckBox *m_chkAgente, *m_chkCliente, *m_chkClienteSpedizione, *m_chkEsistAttuale, *m_chkFornitore,
        *m_chkInfoTrasporto, *m_chkInventarioIniziale, *m_chkInvestimento, *m_chkPagamento, *m_chkRicavo,
        *m_chkOrdineAlFornitore, *m_chkOrdineDaCliente, *m_chkVenditaBanco, *m_chkElimina, *m_chkModifica,
        *m_chkNuovo, *m_chkVisualizza, *m_chkClienteObbligatorio, *m_chkFornitoreObbligatorio,
        *m_chkUltimoPrezzo, *m_chkModificaListino, *m_chkModuloBanco, *m_chkDescrizioneRidotta, *m_chkStato,
        *m_chkStatoObbligatorio, *m_chkSpedizioneObbligatoria, *m_chkAbilitaSpese;

    CChildCausaleScadenzario* m_pChildScadenzario = nullptr;
    CChildCausaleCausaleVuoto* m_pChildVuoto = nullptr;
    CChildCausaleCausaleDistinta* m_pChildDistinta = nullptr;
    CChildCausaleCausaleMovimentoDistributore* m_pChildDistributore = nullptr;
    CChildProgressivoCausale* m_pChildProgressivi = nullptr;
    CChildCausaleMagazzinoContabilita* m_pChildContabilita = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Enable rules 1 and 2: an "Obbligatorio" follows its check.
    void RegolaObbligatorio(QCheckBox* check, QCheckBox* obbligatorio);
    void ApplicaColori();
    // Writes the pages after the row; false when a page refused (the caller rolls back).
    bool SalvaPagine();
    // The causal's row: a new one under a new id, else the one of m_lIdCausale (false when it is
    // gone); database errors pass to the caller.
    bool ScriviCausale(CDatabase* db, bool nuova);
    // Checks the fields, then writes the row, its modules and its pages in one transaction.
    bool Salva(bool nuova);

    int m_nValore = 2, m_nQuantita = 2;
    QString m_strDescrizione, m_strReport, m_strTipoDocumento;
    int m_nAgente = 0, m_nCliente = 0, m_nClienteSpedizione = 0, m_nEsistAttuale = 0, m_nFornitore = 0,
        m_nInfoTrasporto = 0, m_nInventarioIniziale = 0, m_nInvestimento = 0, m_nPagamento = 0, m_nRicavo = 0;
    int m_nOrdineAlFornitore = 0, m_nOrdineDaCliente = 0;
    int m_nResoQuantita = 2, m_nResoValore = 2;
    int m_nVenditaBanco = 0;
    int m_nElimina = 1, m_nModifica = 1, m_nNuovo = 1, m_nVisualizza = 1;
    QString m_strNoteReport;
    int m_nClienteObbligatorio = 0, m_nFornitoreObbligatorio = 0;
    int m_nValutazione = 0, m_nListino = 0;
    int m_nUltimoPrezzo = 0, m_nModificaListino = 0;
    int m_nModuloBanco = 0;
    int m_nDescrizioneRidotta = 0;
    int m_nStampaBanco = 0;
    int m_nStato = 0, m_nStatoObbligatorio = 0;
    int m_nSpedizioneObbligatoria = 0;
    int m_nAbilitaSpese = 0;
    int m_nIdModulo = 5;
    long m_lIdSocieta;
    long m_lIdCausale = -1;
};
