#pragma once
// The question put after a document is stored: its payment schedule generated from a payment
// formula ("Genera in automatico", IDOK), entered by hand ("Inserisci manualmente", 9628) or
// not made ("Non inserire lo scadenzario", IDCANCEL, disabled when the schedule is
// mandatory); with whether its instalments go into the document's notes and whether a payment
// of a type on an account closes it at once. While "Chiudi scadenzario" is ticked both the
// automatic and the manual way need the type and the account. It only collects choices.
#include "framework/dialogs/CDorvoDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgSelezionaFormulaPagamento : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelezionaFormulaPagamento)
public:
    enum {
        IDD = 8154,
        IDC_INSERISCI_MANUALMENTE = 9628,
    };

    CDlgSelezionaFormulaPagamento(QWidget* parent, CDatabase* database);
    ~CDlgSelezionaFormulaPagamento() override;

    void SetID(int id) { m_lId = id; }
    void SetIDSocieta(int id) { m_lIdSocieta = id; }
    void SetIDTipoPagamento(int id) { m_lIdTipoPagamento = id; }
    void SetIDConto(int id) { m_lIdConto = id; }
    long GetID() const { return m_lId; }
    long GetIDSocieta() const { return m_lIdSocieta; }
    long GetIDTipoPagamento() const { return m_lIdTipoPagamento; }
    long GetIDConto() const { return m_lIdConto; }

    QString m_strSoggetto;
    int m_nNote = 0;
    int m_nObbligatorio = 0;
    int m_nChiudi = 0;

    void OnEventInitButtons() override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    void OnInserisciManualmente();
    void OnChiudiScadenzario();

    QLineEdit* m_editSoggetto;
    QComboBox* m_comboFormula;
    QPushButton* m_btnFormula;
    QPushButton* m_btnNoFormula;
    QCheckBox* m_chkNote;
    QCheckBox* m_chkChiudi;
    QComboBox* m_comboTipoPagamento;
    QPushButton* m_btnTipoPagamento;
    QPushButton* m_btnNoTipoPagamento;
    QComboBox* m_comboConto;
    QPushButton* m_btnConto;
    QPushButton* m_btnNoConto;
    QPushButton* m_btnManuale;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CaricaComboFormulaPagamento();
    void CaricaComboTipoPagamento();
    void CaricaComboConto();
    // Fills the combo (a blank entry with data -1 first) from the query's ID and text.
    void Carica(QComboBox* combo, const QString& sql, const QVariantList& valori);
    static void Seleziona(QComboBox* combo, long id);
    static long Scelto(const QComboBox* combo);
    void AbilitaChiusura();
    // With "Chiudi scadenzario" ticked: the payment type and the account are chosen (else told).
    bool ChiusuraCompleta();

    long m_lId = -1;
    long m_lIdSocieta = -1;
    long m_lIdTipoPagamento = -1;
    long m_lIdConto = -1;
};
