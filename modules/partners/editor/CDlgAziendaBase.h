#pragma once
// What the two partner forms share: the partner's own fields (name, legal form, insertion
// date, sector and subsector with the subsector's EAC code, relation, activity, VAT number and
// fiscal code with their check switches, notes), the pages borrowed from the partner panes
// (additional data, partner types, payment, discount band and, when its library is there, the
// accounting page) and the checks before a save. The pages work in the form's operation
// inside the form's transaction.
#include "framework/dialogs/CDorvoFormDialog.h"
#include <QDateTime>
#include <functional>

class CAziendaSet;
class CChildAziendaAdditionalInfo2;
class CChildAziendaPagamentoInfo;
class CChildAziendaScontoInfo;
class CChildAziendaTipo;
class CDorvoChildDialog;
class CDorvoTabCtrl;
class QCheckBox;
class QDateTimeEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class CDlgAziendaBase : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgAziendaBase)
public:
    // The ids of the form's controls, in the order of the members above.
    struct SIds {
        int ragioneSociale, formaGiuridica, formaGiuridicaSel, formaGiuridicaDel, data, settore, sottosettore,
            eac, sottosettoreSel, sottosettoreCanc, attivita, partitaIva, codiceFiscale, controllaPartitaIva,
            controllaCodiceFiscale, tab, note;
    };

    ~CDlgAziendaBase() override;

    void SetClienteFornitore(int relation) { m_nClienteFornitore = relation; }
    int GetClienteFornitore() const { return m_nClienteFornitore; }
    const QString& GetRagioneSociale() const { return m_strRagioneSociale; }
    const QString& GetSettore() const { return m_strSettore; }
    const QString& GetSottosettore() const { return m_strSottosettore; }
    const QString& GetFormaGiuridica() const { return m_strFormaGiuridica; }
    long GetIdSottosettore() const { return m_lIdSottosettore; }

    // The form's own exchange and, when saving, the additional-data page's.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The commands.
    void OnListaFormaGiuridica();
    void OnListaFormaGiuridicaDel();
    void OnListaSottosettore();
    void OnListaSottosettoreCanc();
    void OnClickedCkCliente();
    void OnClickedCkFornitore();

    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editFormaGiuridica;
    QPushButton* m_btnFormaGiuridica;
    QPushButton* m_btnFormaGiuridicaDel;
    QDateTimeEdit* m_dateInserimento;
    QLineEdit* m_editSettore;
    QLineEdit* m_editSottosettore;
    QLineEdit* m_editEAC;
    QPushButton* m_btnSottosettore;
    QPushButton* m_btnSottosettoreCanc;
    QCheckBox* m_ckCliente;
    QCheckBox* m_ckFornitore;
    QLineEdit* m_editAttivita;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QCheckBox* m_ckControllaPartitaIva;
    QCheckBox* m_ckControllaCodiceFiscale;
    CDorvoTabCtrl* m_tabCtrl;
    QPlainTextEdit* m_editNote;

    CChildAziendaAdditionalInfo2* GetPaginaInfo() const { return m_pInfo; }
    CChildAziendaTipo* GetPaginaTipo() const { return m_pTipo; }
    CChildAziendaPagamentoInfo* GetPaginaPagamento() const { return m_pPagamento; }
    CChildAziendaScontoInfo* GetPaginaSconto() const { return m_pSconto; }
    // Null while the accounting library is not there.
    CDorvoChildDialog* GetPaginaContabilita() const { return m_pContabilita; }

protected:
    CDlgAziendaBase(UINT nIDTemplate, QWidget* parent, CDatabase* database, const SIds& ids);

    void DoDataExchange(CDataExchange* pDX) override;
    // The caption's word for the relation ("soggetto", "cliente", ...).
    void ImpostaTitolo();
    // The pages, each in the form's operation, its transactions left to the form.
    void CreaPaginaInfo();
    void CreaPaginaTipo();
    void CreaPaginePagamentoScontoContabilita();
    // The name and tax fields, then the additional-data and the payment page.
    bool CheckFields();
    // The partner's own columns and the additional-data page's into the row.
    void ScriviAzienda(CAziendaSet& rs) const;
    // Sets the relation from the two boxes and tells the accounting page.
    void AggiornaRapporto();
    void ComunicaRapportoContabilita();
    // Runs `command` keeping what was typed: the controls to the members first, the members
    // back to the controls after (the insert form); the modify form sets only what changes.
    virtual void Comando(const std::function<void()>& command) { command(); }
    // The field colours.
    virtual void ColoraCampi();

    // The layout the derived form adds its own fields to, above the tab control.
    QVBoxLayout* m_layout;
    QGridLayout* m_grid;

    long m_lIdAzienda = 0;
    int m_nClienteFornitore = 0;
    int m_nCliente = 0;
    int m_nFornitore = 0;
    int m_nControllaPartitaIva = 1;
    int m_nControllaCodiceFiscale = 1;
    QString m_strRagioneSociale;
    QString m_strAttivita;
    QString m_strPartitaIva;
    QString m_strCodiceFiscale;
    QString m_strNote;
    QString m_strSettore;
    QString m_strSottosettore;
    long m_lIdSottosettore = -1;
    QString m_strFormaGiuridica;
    QString m_strCodiceFormaGiuridica;
    QString m_strEAC;
    QDateTime m_dataInserimento;

    CChildAziendaAdditionalInfo2* m_pInfo = nullptr;
    CChildAziendaTipo* m_pTipo = nullptr;
    CChildAziendaPagamentoInfo* m_pPagamento = nullptr;
    CChildAziendaScontoInfo* m_pSconto = nullptr;
    CDorvoChildDialog* m_pContabilita = nullptr;

private:
    template <class TPage> TPage* NuovaPagina(UINT nIDTemplate, const QString& title);
};
