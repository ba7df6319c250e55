#pragma once
// The form of a contract: series (one capital), number, description, start date, amount (with
// the totals' precision, read by the rule of typed numbers), company, partner, type, state,
// periodicity (may be none) and notes. The automatic form reads the row its WHERE names and
// writes it in one transaction; a new contract takes its key from GET_ID_CONTRATTO and starts
// on the user's company and today. Fields whose column takes no NULL are mandatory.
#include "contracts/tables/CChildComboSelectPeriodicitaContratto.h"
#include "contracts/tables/CChildComboSelectStatoContratto.h"
#include "contracts/tables/CChildComboSelectTipoContratto.h"
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "partners/partners/CChildComboSelectSocieta.h"
#include "partners/partners/CChildSelectSoggetto.h"

class CCONTRATTO;
class CDateEdit;
class CDecimalCurrencyEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CDlgContratto : public CDorvoAutoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgContratto)
public:
    enum {
        IDD = 3166,
        IDC_SOCIETA = 3279,
        IDC_DATA_INIZIO = 3280,
        IDC_IMPORTO = 3281,
        IDC_DESCRIZIONE = 3282,
        IDC_SERIE = 3283,
        IDC_NUMERO = 3284,
        IDC_TIPO = 3285,
        IDC_STATO = 3286,
        IDC_PERIODICITA = 3287,
        IDC_NOTE = 3288,
        IDC_SOGGETTO = 3290,
    };

    explicit CDlgContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgContratto() override;

    bool OnEventPreLoad() override;
    bool OnEventOtherLoad() override;
    // The id of the contract last written (an insert's: the one it was given); -1 before.
    long GetIdSalvato() const { return m_lIdSalvato; }

    QLineEdit* m_editSerie;
    QLineEdit* m_editNumero;
    QLineEdit* m_editDescrizione;
    CDateEdit* m_dateInizio;
    CDecimalCurrencyEdit* m_editImporto;
    QPlainTextEdit* m_editNote;
    CChildComboSelectSocieta m_selSocieta;
    CChildSelectSoggetto m_selSoggetto;
    CChildComboSelectTipoContratto m_selTipo;
    CChildComboSelectStatoContratto m_selStato;
    CChildComboSelectPeriodicitaContratto m_selPeriodicita;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CCONTRATTO& Set();

    int m_nPrecisione = 2;
    long m_lIdSalvato = -1;
    QLabel* m_placeholders[5];
    // The captions of the selectors, which name them in the mandatory-field message.
    QLabel* m_labels[5];
};
