#pragma once
// Splits an amount into equal instalments at a fixed interval of days from a start date,
// optionally kept inside a window of weekdays, and shows them; generating again replaces
// them, "Elimina scadenze" empties the list. On OK the instalments listed go back to the
// caller (GetScadenze) with the registration date of that moment. It writes nothing.
#include "framework/dialogs/CDorvoDialog.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include "data/warehouse/CDomainListaScadenze.h"

class CDecimalCurrencyEdit;
class CDomainScadenzario;
class CDorvoListCtrl;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CDlgGeneraScadenze : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgGeneraScadenze)
public:
    enum {
        IDD = 8091,
        IDR_ACCELERATORI = 8178,
        IDC_GENSCAD_LISTA = 9620,
    };

    CDlgGeneraScadenze(QWidget* parent, CDatabase* database);
    ~CDlgGeneraScadenze() override;

    void SetDataRegistrazione(const COleDateTime& data) { m_dataRegistrazione = data; }
    void SetDataDecorrenza(const COleDateTime& data) { m_dataDecorrenza = data; }
    void SetImportoTotale(const Decimal& importo) { m_importo = importo; }
    void SetIdTipoPagamento(long id) { m_lIdTipoPagamento = id; }
    // The instalments listed at OK; empty before.
    const CDomainListaScadenze& GetScadenze() const { return m_risultato; }

    // What the "Genera" of the schedule dialog's instalments page runs: the dialog on the
    // residual from the schedule's date, the instalments to append (confermato on OK).
    static QList<CDomainScadenza> Genera(QWidget* parent, CDatabase* database, const CDomainScadenzario& scadenzario,
                                         const Decimal& residuo, bool* confermato);

    bool OnEventLoad() override;
    bool OnEventOK() override;
    BOOL OnCommand(UINT id) override;

    void OnGenscadGenera();
    void OnGenscadElimina();
    void OnGenscadUsasett();
    void OnBnClickedGenscadTipoPagamentoSel();
    void OnSelchangeGiornoDa();
    void OnSelchangeGiornoA();

    CDecimalCurrencyEdit* m_editImporto;
    QLineEdit* m_editNumero;
    QDateEdit* m_editDecorrenza;
    QDateEdit* m_editRegistrazione;
    QCheckBox* m_chkPrimaAllaDecorrenza;
    QComboBox* m_comboIntervallo;
    QCheckBox* m_chkSettimana;
    QComboBox* m_comboGiornoDa;
    QComboBox* m_comboGiornoA;
    QComboBox* m_comboTipoPagamento;
    QPushButton* m_btnTipoPagamento;
    QPushButton* m_btnGenera;
    QPushButton* m_btnElimina;
    CDorvoListCtrl* m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void InserisciColonneLista();
    void RiempiComboTipoPagamento();
    void SelezionaTipoPagamento();
    void MemorizzaTipoPagamento();
    void GestisciElementoLista(int row, const CDomainScadenza& scadenza, bool insert);

    COleDateTime m_dataDecorrenza;
    COleDateTime m_dataRegistrazione;
    QString m_strNumero = QStringLiteral("1");
    int m_nSettimana = 0;
    int m_nGiornoDa = 0;
    int m_nGiornoA = 6;
    int m_nPrimaAllaDecorrenza = 0;
    int m_nPrecisione = 2;
    long m_lIdTipoPagamento = 0;
    QString m_strTipoPagamento;
    Decimal m_importo;
    // What the list shows, row by row, and what OK hands back.
    CDomainListaScadenze m_generate;
    CDomainListaScadenze m_risultato;
};
