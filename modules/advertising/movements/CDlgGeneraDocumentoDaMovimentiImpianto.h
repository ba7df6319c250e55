#pragma once
// The options of a document generated from site movements: the issuing company, the customer
// invoiced, the warehouse causal, whether the planned sites are listed and their positions
// blocked, and the movements' new state. OK checks them in that order and names the first
// one missing.
#include "framework/dialogs/CDorvoDialog.h"

#include <memory>

class CBeanComboCausaleMagazzino;
class CBeanComboSocieta;
class CBeanComboStatoMovimentoImpianto;
class CExtComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgGeneraDocumentoDaMovimentiImpianto : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgGeneraDocumentoDaMovimentiImpianto)
public:
    enum {
        IDD = 22260,
        IDC_GENDOC_SOCIETA = 22261,
        IDC_GENDOC_SOGGETTO_CODICE = 22262,
        IDC_GENDOC_SOGGETTO_NOME = 22263,
        IDC_GENDOC_SOGGETTO_LISTA = 22264,
        IDC_GENDOC_CAUSALE = 22265,
        IDC_GENDOC_CAUSALE_LISTA = 22266,
        IDC_GENDOC_DETTAGLIO = 22267,
        IDC_GENDOC_BLOCCA = 22268,
        IDC_GENDOC_MODIFICA_STATO = 22269,
        IDC_GENDOC_STATO = 22270,
        IDC_GENDOC_STATO_LISTA = 22271,
    };

    explicit CDlgGeneraDocumentoDaMovimentiImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgGeneraDocumentoDaMovimentiImpianto() override;

    // What the caller presets and reads back after OK.
    QString m_strSoggettoCodice;
    QString m_strSoggettoNome;
    bool m_bDettaglioImpianti = false;
    bool m_bBloccaImpianti = true;
    bool m_bModificaStato = false;
    long GetSocietaId() const;
    long GetCausaleId() const;
    long GetStatoId() const;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;

    void OnSoggettoLista();
    void OnCausaleLista();
    void OnStatoLista();
    void OnModificaStato();

    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editSoggettoCodice;
    QLineEdit* m_editSoggettoNome;
    QPushButton* m_btnSoggettoLista;
    CExtComboBox* m_comboCausale;
    QPushButton* m_btnCausaleLista;
    QCheckBox* m_chkDettaglio;
    QCheckBox* m_chkBlocca;
    QCheckBox* m_chkModificaStato;
    CExtComboBox* m_comboStato;
    QPushButton* m_btnStatoLista;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboCausaleMagazzino> m_beanCausale;
    std::unique_ptr<CBeanComboStatoMovimentoImpianto> m_beanStato;
};
