#pragma once
// The editor of one line of a restaurant order: line type, article, description, unit,
// quantity and unit price with VAT (the VAT code behind it). Simpler than the invoicing
// editor: no discounts, no commission, no lots; the quantity still to deliver is the
// quantity. The order carts open it through their editor seam and take the line back with
// GetRighe; the editor never writes to the database.
//
// Line types: "A" article line, "B" priced line without an article, "R" description only.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "warehouse/documents/LineEditorSteps.h"
#include <memory>

class CBeanComboIva;
class CBeanComboTipoRigaDocumento;
class CBeanComboUnitaMisura;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDomainArticoloMagazzino;
class CDomainCausaleMagazzino;
class CExtComboBox;
class CProcessGeneraVoceDocumentoMagazzinoDaArticolo;
class CProcessRicercaArticoloMagazzino;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class CDlgVoceDocumentoComanda : public CDorvoFormDialog, public line_editor_steps::EditorDiUnaRiga {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceDocumentoComanda)
public:
    enum {
        IDD = 8028,
        IDC_VOCEDOC_TIPO_RIGA = 9742,
        IDC_VOCEDOC_CODICE_ARTICOLO = 9705,
        IDC_VOCEDOC_SELEZ_COD_ARTICOLO = 9739,
        IDC_VOCEDOC_DESCRIZIONE = 9709,
        IDC_VOCEDOC_UM = 9745,
        IDC_VOCEDOC_SELEZ_UM = 9740,
        IDC_VOCEDOC_QUANTITA = 9728,
        IDC_VOCEDOC_PREZZO_IVATO = 9723,
        IDC_VOCEDOC_IVA = 9712,
        IDC_VOCEDOC_IVA_SELEZIONA = 9714,
        IDC_VOCEDOC_PREZZO = 9722,
    };

    CDlgVoceDocumentoComanda(QWidget* parent, CDatabase* database);
    CDlgVoceDocumentoComanda(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CDlgVoceDocumentoComanda() override;

    // The cart's side.
    void SetOperation(EDorvoWindowOperation operation) override { CDorvoFormDialog::SetOperation(operation); }
    void SetIdModulo(int idModulo) override { m_nIdModulo = idModulo; }
    void SetIdSocieta(long idSocieta) override { m_lIdSocieta = idSocieta; }
    void SetAzienda(const CDomainAzienda* azienda) override { m_pAzienda = azienda; }
    void SetCausale(const CDomainCausaleMagazzino* causale) override { m_pCausale = causale; }
    void SetCodice(const QString& codice) override { m_strCodice = codice; }
    void LockSelezCodArticolo(int lock) override { m_bLockCodice = lock != 0; }
    using EditorDiUnaRiga::FromDomainToDialog;
    int DoModal() override { return CDorvoFormDialog::DoModal(); }

    void FromDialogToDomain(CDomainVoceDocumento& voce) override;
    void FromDomainToDialog(const CDomainVoceDocumento& voce) override;
    virtual void AbilitaControlliTipoRiga(const QString& tipo);
    virtual void InizializzaControlliTipoRiga(const QString& tipo);
    virtual void CaricaArticolo();
    virtual void Init(CDatabase* database);
    virtual bool ControllaCampiInseriti();
    // A new article code: its description, unit, VAT and prices. Unforced, only what the
    // user typed in the code edit reaches it.
    virtual void ChangeVocedocCodiceArticolo(bool forza, bool, bool);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return ControllaCampiInseriti(); }
    bool OnEventUpdate() override { return ControllaCampiInseriti(); }

    // Handlers.
    void OnSelchangeVocedocTipoRiga();
    void OnChangeVocedocPrezzoePz();
    void OnChangeVocedocPrezzoePzIvato();
    void OnSelchangeVocedocIvaCodice();
    void OnVocedocSelezCodArticolo();
    void OnVocedocSelezUnitaMisura();
    void OnVocedocIvaSeleziona();

    // The controls.
    CExtComboBox* m_cmbTipoRiga = nullptr;
    QLineEdit* m_editCodiceArticolo = nullptr;
    QPushButton* m_btnSelezCodArticolo = nullptr;
    QLineEdit* m_editDescrizione = nullptr;
    CExtComboBox* m_cmbUm = nullptr;
    QPushButton* m_btnSelezUm = nullptr;
    CDecimalNumEdit* m_editQuantita = nullptr;
    CDecimalCurrencyEdit* m_editPrezzoIvato = nullptr;
    CExtComboBox* m_cmbIva = nullptr;
    QPushButton* m_btnIvaSeleziona = nullptr;
    CDecimalCurrencyEdit* m_editPrezzo = nullptr;

    // The article of the code, when there is one.
    const CDomainArticoloMagazzino* GetArticolo() const { return m_pArticolo.get(); }
    const QString& GetTipoRiga() const;
    const Decimal& GetQuantita() const { return m_quantita; }
    const Decimal& GetAliquota() const { return m_aliquota; }
    QString GetIdIva() const;

protected:
    CDatabase* DatabaseRighe() const override { return GetDatabase(); }
    // The line's combos with their beans.
    line_editor_steps::ComboRiga Combo() const;
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The layout the derived editor adds its controls to, above OK and Cancel.
    QVBoxLayout* Corpo() const { return m_pCorpo; }
    bool Modificabile() const { return m_bModificabile; }
    bool Inserimento() const;
    void Mostra(CDecimalNumEdit* edit, const Decimal& value);
    void MostraValori();

    QString m_strCodice;
    QString m_strDescrizione;
    Decimal m_aliquota = Decimal(0);
    Decimal m_prezzo = Decimal(0);
    Decimal m_prezzoIvato = Decimal(0);
    Decimal m_quantita = Decimal(1);
    int m_nIdModulo = 29;
    std::unique_ptr<CBeanComboUnitaMisura> m_beanUm;
    std::unique_ptr<CBeanComboIva> m_beanIva;
    std::unique_ptr<CBeanComboTipoRigaDocumento> m_beanTipoRiga;
    const CDomainAzienda* m_pAzienda = nullptr;
    const CDomainCausaleMagazzino* m_pCausale = nullptr;
    std::unique_ptr<CDomainArticoloMagazzino> m_pArticolo;
    long m_lIdVoce = -1;
    long m_lIdSocieta = -1;
    bool m_bLockCodice = false;
    int m_nPrecisioneQuantita = 0;
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneIva = 0;
    bool m_bModificabile = true;
    QString m_strTipoVoceDefault;
    QString m_strIvaDefault;
    QString m_strUmDefault;

private:
    void CostruisciControlli();
    void Collega();
    void AggiornaColori();
    static void Apri(QWidget* control, bool open);
    // 0 while the editor sets values itself: a change then runs no handler.
    int m_nImpostando = 0;
    QVBoxLayout* m_pCorpo = nullptr;
    std::unique_ptr<CProcessRicercaArticoloMagazzino> m_ricerca;
    std::unique_ptr<CProcessGeneraVoceDocumentoMagazzinoDaArticolo> m_genera;
};
