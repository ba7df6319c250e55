#pragma once
// The editor of one promotion of a company: its type with the values of that type, its dates
// and the list of the articles it covers (those without an EAN code in yellow: the till
// ignores them). The promotion and its articles are saved together or not at all.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/warehouse/CDomainPromozione.h"
#include <QList>
#include <QStringList>

class CArticoloListSet;
class CArticoloPromozioneListSet;
class CDateTimeCtrlVuoto;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDorvoListCtrl;
class QAbstractButton;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class CDlgPromozione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPromozione)
public:
    enum {
        IDD = 8148,
        IDC_PROMO_PAGHI = 9321,
        IDC_PROMO_COMPRI = 9313,
        IDC_PROMO_QTA = 9824,
        IDC_PROMO_SCONTO_1 = 9323,
        IDC_PROMO_PREZZO = 9835,
        IDC_PROMO_SCONTO_EURO = 9836,
        IDC_PROMO_DESCRIZIONE = 9934,
        IDC_PROMO_DATA_INIZIO = 9308,
        IDC_PROMO_DATA_FINE = 9302,
        IDC_PROMO_TIPO_PREZZO_FISSO = 9370,
        IDC_PROMO_TIPO_SCONTO = 9390,
        IDC_PROMO_TIPO_MXN = 9368,
        IDC_PROMO_TIPO_SCONTO_EURO = 9829,
        IDC_PROMO_SU_ARTICOLO = 9931,
        IDC_PROMO_SU_SUBTOTALE = 9932,
        IDC_PROMO_TIPO_PREZZO = 8791,
        IDC_PROMO_TIPO_SCONTO_IVA = 8792,
        IDC_PROMO_AGGIUNGI = 9935,
        IDC_PROMO_ELIMINA = 9936,
        IDC_PROMO_MODIFICA = 9315,
        IDC_PROMO_ARTICOLI = 9933,
    };

    explicit CDlgPromozione(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgPromozione() override;

    void SetId(long id) { m_promozione.Set_ID(id); }
    long GetId() const { return m_promozione.Get_ID(); }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    const CDomainPromozione& GetDomainPromozione() const { return m_promozione; }
    CDorvoListCtrl& Articoli() { return *m_listArticoli; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // The checks before saving, in their order; each refusal says why.
    bool CheckFields();

    void GestisciElementoLista(int row, CArticoloPromozioneListSet& rs, bool insert);
    void GestisciElementoLista(int row, CArticoloListSet& rs, bool insert);
    void GestisciElementoLista(int row, const QString& idArticolo, bool insert);
    // Rewrites the promotion's articles in the list's order (inside the caller's transaction).
    bool SaveArticoliInPromozione();
    // Appends the articles of the codes not yet listed, in the order given, read together.
    void AggiungiArticoli(const QStringList& codici);

    // The list's commands.
    void OnAggiungi();
    void OnElimina();
    void OnModifica();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void AggiornaTipoPromozione();
    void OnTipoCliccato();
    void DalDominio();
    void AlDominio();
    bool Salva(bool insert);
    int RigaArticolo(const QString& idArticolo) const;

    CDecimalPercentageEdit* m_editSconti[4];
    CDecimalNumEdit* m_editPaghi;
    CDecimalNumEdit* m_editCompri;
    CDecimalNumEdit* m_editQta;
    CDecimalCurrencyEdit* m_editPrezzo;
    CDecimalCurrencyEdit* m_editScontoEuro;
    QLineEdit* m_editDescrizione;
    QDateTimeEdit* m_dataInizio;
    CDateTimeCtrlVuoto* m_dataFine;
    QList<QAbstractButton*> m_tipi;
    QList<QAbstractButton*> m_subtotale;
    QComboBox* m_comboTipoPrezzo;
    QComboBox* m_comboTipoSconto;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QPushButton* m_btnModifica;
    CDorvoListCtrl* m_listArticoli;

    int m_nPrecisioneQuantita;
    int m_nPrecisionePrezzi;
    int m_nPrecisioneSconti;
    int m_nNumeroSconti;
    int m_nPrecisioneIva;

    CDomainPromozione m_promozione;
    long m_lIdSocieta;

    // The fields as the form exchanges them.
    int m_nTipo = -1;
    int m_nSubtotale = 0;
    int m_nTipoPrezzo = 0;
    int m_nTipoSconto = 0;
    QString m_strDescrizione;
    COleDateTime m_inizio;
    COleDateTime m_fine;
    Decimal m_prezzo;
    Decimal m_sconti[4];
    Decimal m_quantitaM;
    Decimal m_quantitaN;
    Decimal m_scontoEuro;
};
