#pragma once
// One payment: received from a customer or paid to a supplier, its dates, amount, type,
// partner, account, notes, accounting link, options and the instalments it settles. It edits
// the caller's payment and rebuilds its instalment list on OK (ordered and, with the
// down-payment option, split in memory); it writes nothing: the payment processes store it.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include <QMap>

class CChildComboSelectAttivoPassivo;
class CChildComboSelectContoDiMastro;
class CChildComboSelectPianoDeiConti;
class CDecimalCurrencyEdit;
class CDomainEffetto;
class CDomainScadenza;
class CDorvoListCtrl;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgEffetto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgEffetto)
public:
    enum {
        IDD = 8087,
        IDR_ACCELERATORI = 8177,
        IDC_EFF_SOCIETA = 9700,
        IDC_EFF_DATAREG = 9701,
        IDC_EFF_DATAPAG = 9702,
        IDC_EFF_IMPORTO = 9703,
        IDC_EFF_TIPO = 9704,
        IDC_EFF_TIPO_LISTA = 9705,
        IDC_EFF_SOGGETTO = 9706,
        IDC_EFF_SOGGETTO_SEL = 9707,
        IDC_EFF_SOGGETTO_X = 9708,
        IDC_EFF_CONTO = 9709,
        IDC_EFF_CONTO_LISTA = 9710,
        IDC_EFF_NOTE = 9711,
        IDC_EFF_GIORNALE = 9712,
        IDC_EFF_CHIUDI = 9713,
        IDC_EFF_ACCONTO = 9714,
        IDC_EFF_AGGIUNGI = 9715,
        IDC_EFF_MOSTRA = 9716,
        IDC_EFF_ELIMINA = 9717,
        IDC_EFF_SCADENZE = 9718,
        IDC_EFF_RESTO = 9719,
        IDC_EFF_TOTALE = 9720,
    };

    CDlgEffetto(QWidget* parent, CDatabase* database, CDomainEffetto& effetto);
    ~CDlgEffetto() override;

    // False: no instalment may be added or removed, and no closing asked.
    void AbilitaListaScadenze(bool abilita) { m_bAbilitaListaScadenze = abilita; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override { return OnEventNew(); }
    BOOL OnCommand(UINT id) override;

    // The commands (public for the tests that drive the dialog as a user).
    void OnAggiungi();
    void OnMostra();
    void OnElimina();
    void OnSelezionaSoggetto();
    void OnDeselezionaSoggetto();
    void OnListaTipoEffetto();
    void OnListaConto();
    void OnCambiaSocieta();

    bool CheckFields();
    void FromDomainToDialog();
    void FromDialogToDomain();
    void GestisciElementoListaScadenze(int row, const CDomainScadenza& scadenza, bool insert);
    void AggiornaTotaleScadenze();
    void AggiornaResto();
    void RiempiComboSocieta();
    void MemorizzaSocieta();
    void SelezionaSocieta();
    void RiempiComboTipoEffetto();
    void MemorizzaTipoEffetto();
    void SelezionaTipoEffetto();
    void RiempiComboConto();
    void MemorizzaConto();
    void SelezionaConto();

    const Decimal& GetResto() const { return m_resto; }
    const Decimal& GetTotaleScadenze() const { return m_totaleScadenze; }
    const QMap<long, long>& GetScadenzeEliminate() const { return m_scadenzeEliminate; }
    CDorvoListCtrl* GetListaScadenze() const { return m_list; }

    // Widgets (the tests drive them).
    QComboBox* m_comboSocieta;
    QDateEdit* m_dataRegistrazione;
    QDateEdit* m_dataPagamento;
    CDecimalCurrencyEdit* m_editImporto;
    QComboBox* m_comboTipo;
    QPushButton* m_btnTipo;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnSoggettoX;
    QComboBox* m_comboConto;
    QPushButton* m_btnConto;
    QPlainTextEdit* m_editNote;
    QCheckBox* m_chkGiornale;
    QCheckBox* m_chkChiudi;
    QCheckBox* m_chkAcconto;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnMostra;
    QPushButton* m_btnElimina;
    CDecimalCurrencyEdit* m_editResto;
    CDecimalCurrencyEdit* m_editTotale;
    CChildComboSelectAttivoPassivo* m_selAttivo;
    CChildComboSelectPianoDeiConti* m_selPiano;
    CChildComboSelectContoDiMastro* m_selMastroSoggetto;
    CChildComboSelectContoDiMastro* m_selMastroConto;

private:
    // Reads the controls into the payment (no instalments); false when a value is refused.
    bool LeggiControlli();
    void ColoraConto();

    CDomainEffetto& m_effetto;
    CDorvoListCtrl* m_list;
    QLabel* m_placeAttivo;
    QLabel* m_placePiano;
    QLabel* m_placeMastroSoggetto;
    QLabel* m_placeMastroConto;
    QList<QWidget*> m_contabilita;
    long m_nGestisciAcconto = 0;
    QMap<long, long> m_scadenzeEliminate;
    Decimal m_resto = Decimal(0);
    Decimal m_totaleScadenze = Decimal(0);
    int m_nRigheCaricate = 0;
    bool m_bAbilitaListaScadenze = true;
    int m_nPrecisione = 2;
    bool m_bCaricamento = false;
};
