#pragma once
// The line editor of warehouse documents: the agent's editor with the economic view of the line
// (net cost, official list price, mark-up, margin and the margin the line's price applies), a
// price derived from a wanted margin, the commission when the configuration shows it, and the
// lot the line moves.
#include "warehouse/documents/CDlgVoceDocumentoAgente.h"
#include <functional>

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;

class CDlgVoceDocumentoMagazzino : public CDlgVoceDocumentoAgente {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceDocumentoMagazzino)
public:
    enum {
        IDD = 8165,
        IDC_VOCEDOC_MARGINE_APPLICATO = 9720,
        IDC_VOCEDOC_MARGINE = 9719,
        IDC_VOCEDOC_COSTO_NETTO = 9707,
        IDC_VOCEDOC_RICARICO = 9371,
        IDC_VOCEDOC_PREZZO_LISTINO_UFFICIALE = 9724,
        IDC_VOCEDOC_LOTTO = 8352,
        IDC_VOCEDOC_LBL_LOTTO = 8354,
        IDC_VOCEDOC_LOTTO_SEL = 8355,
    };
    // The lot menu's commands.
    enum { eCreaLotto = 98, eCercaLotto = 99, ePrimoLotto = 100 };

    // The lot windows the lot menu opens, given by the library that builds them: a new lot of
    // the article (its code, empty when cancelled) and the choice of one of the article's lots
    // (year and number, false when cancelled). Unset: "not yet available".
    using CreaLotto = std::function<QString(QWidget* parent, CDatabase* database, const QString& articolo,
                                            const QString& descrizione)>;
    using ScegliLotto = std::function<bool(QWidget* parent, CDatabase* database, const QString& articolo,
                                           long* anno, long* numero)>;
    static void SetFinestreLotto(CreaLotto crea, ScegliLotto scegli);

    CDlgVoceDocumentoMagazzino(QWidget* parent, CDatabase* database);
    CDlgVoceDocumentoMagazzino(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CDlgVoceDocumentoMagazzino() override;

    void Init(CDatabase* database) override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    void ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia) override;
    void InizializzaControlliTipoRiga(char tipo) override;
    void AbilitaControlliTipoRiga(char tipo) override;
    void FromDialogToDomain(CDomainVoceDocumento& voce) override;
    void FromDomainToDialog(const CDomainVoceDocumento& voce) override;
    using CDlgVoceDocumentoFatturazione::FromDomainToDialog;
    bool ControllaCampiInseriti() override;
    void CalcolaTotali() override;

    void OnEnChangeVocedocMargineApplicato();
    void OnBnClickedVocedocLottoSel();
    void CalcolaMargine();
    void CalcolaMargineApplicato();
    void EnableDisableMargineApplicato();

    const QString& GetCodiceLotto() const { return m_strCodiceLotto; }
    const Decimal& GetMargine() const { return m_margine; }

    CDecimalPercentageEdit* m_editMargineApplicato;
    CDecimalPercentageEdit* m_editMargine;
    CDecimalCurrencyEdit* m_editCostoNetto;
    CDecimalPercentageEdit* m_editRicarico;
    CDecimalCurrencyEdit* m_editPrezzoListinoUfficiale;
    QLineEdit* m_editLotto;
    QLabel* m_lblLotto;
    QPushButton* m_btnLottoSel;

protected:
    // Built under the settings scope of the most derived editor.
    CDlgVoceDocumentoMagazzino(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                               const CConfigReader::CReadOnce& scope);
    void DoDataExchange(CDataExchange* pDX) override;
    // Net cost, list price, mark-up, margin and applied margin into their edits.
    void MostraEconomia();
    // A typed lot code names a lot of the article (right check digit, existing lot).
    bool LottoValido(const QString& codice);

    long m_lProvvigione = 0;
    QString m_strCodiceLotto;

private:
    void CostruisciControlliMagazzino();
    void InitMagazzino(CDatabase* database);
};
