#pragma once
// The base of every document dialog: the header every document kind shares (company, site,
// deposit, agent, order state, causal, series, number, document and movement dates), the
// number proposed from the causal's numbering counter, the header checks and the save of the
// whole document in one transaction on the dialog's connection (whole or nothing: stock moves
// through the database's own rules as the document is written, never through the dialog).
//
// The creator builds it on a document it owns, sets the operation (1 insert, 2 modify, 3
// view) and the module code, and runs it modally: IDOK means the document has been written.
// A subclass gives the line pane (AllocaCarrello) and places it; the dialog owns it.
//
// A number taken by another document (a causal sharing the counter, another workstation
// saving meanwhile) is never saved twice: the dialog says so, resets the counter, shows the
// next free number and stays open for a second confirmation.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/COleDateTime.h"
#include <functional>
#include <memory>

class CBeanComboCausaleMagazzino;
class CBeanComboCollaboratore;
class CBeanComboSedeSocieta;
class CBeanComboSocieta;
class CBeanComboStatoOrdine;
class CChildDlgCarrello;
class CDomainDocumento;
class CExtComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class CDlgDocumentoBase : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDocumentoBase)
public:
    enum { IDD = 8016 };

    CDlgDocumentoBase(QWidget* parent, CDatabase* database, CDomainDocumento& documento);
    CDlgDocumentoBase(UINT templateId, QWidget* parent, CDatabase* database, CDomainDocumento& documento);
    ~CDlgDocumentoBase() override;

    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }
    int GetIdModulo() const { return m_nIdModulo; }
    void LockCausale(bool lock) { m_bLockCausale = lock; }
    void SetIdSocieta(long id);
    void SetId(long id);
    long GetId() const;
    // The document the dialog edits.
    const CDomainDocumento& GetDocumento() const { return m_Documento; }
    // The causal's key set and its record read.
    void SetIdCausale(long id);
    // What must commit with the document (its orders' fulfilment): run once the document is
    // written, in the save's transaction; false rolls the whole save back (the step has told
    // the user why) and the dialog stays open.
    void SetPassoNelSalvataggio(std::function<bool()> passo) { m_passoNelSalvataggio = std::move(passo); }

    // The line pane: the subclass creates it (non-zero on success).
    virtual int AllocaCarrello() = 0;
    // Every row of the cart removed and the (empty) lines written back into the document.
    virtual void DeleteCarrello();
    virtual bool IsCarrelloEmpty();
    virtual void FromDialogToDomain();
    virtual void AggiornaImpostazioniCarrello();
    virtual void AggiornaImpostazioni();
    virtual long GetIdCausaleDocumentoPredefinita();
    virtual bool CheckFields();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // Handlers of the header controls.
    void OnDocCausaleSel();
    void OnSelchangeDocCausale();
    void OnSelchangeDocSerie();
    void OnSelchangeDocSedeSocieta();
    void OnSelchangeDocDeposito();
    void OnSelchangeDocAgente();
    void OnDtnDatetimechangeDocDataDocumento();
    void OnDtnDatetimechangeDocDataMovimento();
    void OnCbnSelchangeDocSocieta();
    void OnBnClickedDocStatoSel();
    void OnCbnSelchangeDocStato();

    CExtComboBox* m_comboSocieta;    // 8956
    CExtComboBox* m_comboSedeSocieta; // 8954
    CExtComboBox* m_comboDeposito;   // 8944
    CExtComboBox* m_comboAgente;     // 8926
    CExtComboBox* m_comboStato;      // 8950
    QPushButton* m_btnStatoSel;      // 9384
    CExtComboBox* m_comboCausale;    // 8940
    QPushButton* m_btnCausaleSel;    // 8941
    CExtComboBox* m_comboSerie;      // 8955
    QLineEdit* m_editNumero;         // 8949
    QDateTimeEdit* m_dateDocumento;  // 8942
    QDateTimeEdit* m_dateMovimento;  // 8943

    long GetStatoOrdinePredefinito() const { return m_lStatoOrdinePredefinito; }
    CChildDlgCarrello* GetCarrello() const { return m_pCarrello.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void Initialize(CDatabase* database);
    void CaricaSerie();
    void MemorizzaSerie();
    void SelezionaSerie();
    void AggiornaNumeroDocumento();
    bool VerificaNumeroProgressivoDocumento();

    // The header's widget, for a subclass that places its own controls around it.
    QWidget* GetTestata() const { return m_pTestata; }
    // The cart window exists.
    bool IsCarrelloCreato() const;

    CDomainDocumento& m_Documento;
    std::unique_ptr<CChildDlgCarrello> m_pCarrello;
    COleDateTime m_dataDocumento;
    COleDateTime m_dataMovimento;
    int m_nIdModulo = 5;
    bool m_bLockCausale = false;
    std::function<bool()> m_passoNelSalvataggio;
    long m_lStatoOrdinePredefinito = -1;

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboSedeSocieta> m_beanSedeSocieta;
    std::unique_ptr<CBeanComboSedeSocieta> m_beanDeposito;
    std::unique_ptr<CBeanComboCollaboratore> m_beanAgente;
    std::unique_ptr<CBeanComboStatoOrdine> m_beanStato;
    std::unique_ptr<CBeanComboCausaleMagazzino> m_beanCausale;

private:
    void CostruisciTestata();
    bool Salva(bool nuovo);
    // The counter the document's causal, company, series and year number from: its code and
    // its next number; false when none governs the number.
    bool LeggiProgressivo(QString& idProgressivo, long& numeroProgressivo);
    // Empty when the causal numbers the document from a counter of its company, year and series
    // (or is a counter sale's or a system causal, which no counter numbers); else the message
    // that says which counter is missing.
    QString ProgressivoMancante();
    // A taken number: told, the counter reset, the next free number in the document and shown.
    void NumeroGiaPresente(const QString& idProgressivo, long numeroProgressivo);
    // ANNO became `anno`: the series of that year and their number.
    void CambioAnno(long annoPrima);
    void ColoraStato();
    void MostraNumero();

    QWidget* m_pTestata = nullptr;
    // The handlers stay silent while the dialog fills its own controls.
    int m_nImpostazione = 0;
    bool m_bCaricato = false;
};
