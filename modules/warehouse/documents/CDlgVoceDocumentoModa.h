#pragma once
// The line editor of fashion documents: one article as a set of garments (a size of the
// article's scale and a colour, each with its EAN code). The user gives a quantity per garment,
// adds new size-and-colour pairs and sets EAN codes; OK makes one fashion line per garment with
// a quantity, all sharing the editor's prices, discounts, notes and lot.
#include "controls/CDorvoListOwner.h"
#include "warehouse/documents/CDlgVoceDocumentoMagazzino.h"
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class CDorvoListEditableCtrl;
class CProcessRicercaArticoloModa;
class QListWidget;

class CDlgVoceDocumentoModa : public CDlgVoceDocumentoMagazzino, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceDocumentoModa)
public:
    enum {
        IDD = 8168,
        IDC_VOCEDOCMODA_ID_SCALATAGLIE = 9696,
        IDC_VOCEDOCMODA_DESCRIZIONE_SCALATAGLIE = 9691,
        IDC_VOCEDOCMODA_SELEZ_SCALATAGLIE = 9700,
        IDC_VOCEDOCMODA_DESELEZ_SCALATAGLIE = 9692,
        IDC_VOCEDOCMODA_LISTATAGLIE = 9699,
        IDC_VOCEDOCMODA_LISTACAPI = 9698,
        IDC_VOCEDOCMODA_GESTIONE_TAGLIE = 9695,
        IDC_VOCEDOCMODA_GESTIONE_COLORI = 9694,
        IDC_VOCEDOCMODA_IMPOSTA_COLORE = 9697,
        IDC_VOCEDOCMODA_EAN = 9693,
    };
    enum EColonna { eColTaglia = 0, eColColore = 1, eColQta = 2, eColQtaEva = 3, eColQtaDaEva = 4, eColEAN = 5 };

    // One garment line: what the handed lines and the list's rows give the lines built at OK.
    struct SCapo {
        QString taglia;
        QString colore;
        QString ean;
        long rn = 0;
        Decimal quantita = Decimal(0);
        Decimal quantitaEvasa = Decimal(0);
        Decimal quantitaDaEvadere = Decimal(0);
    };

    CDlgVoceDocumentoModa(QWidget* parent, CDatabase* database);
    ~CDlgVoceDocumentoModa() override;

    void Init(CDatabase* database) override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool SetRighe(const CDomainDettaglioDocumento* righe) override;
    void GetRighe(CDomainDettaglioDocumento& righe) override;
    void AbilitaControlliTipoRiga(char tipo) override;
    void ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia) override;

    // The handlers.
    void OnChangeVocedocCodiceEan();
    void OnVocedocSelezCodArticoloModa();
    void OnVocedocStoriaArticoloModa();
    void OnChangeVocedocmodaIdScalataglie();
    void OnDblclkVocedocmodaListataglie();
    void OnVocedocmodaGestioneTaglie();
    void OnVocedocmodaGestioneColori();
    void OnVocedocmodaImpostaColore();
    void OnVocedocmodaEan();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListItemChanging(CDorvoListCtrl* list, const NMLISTVIEW& info) override;

    void LoadLista();
    bool LoadTaglie();
    void LoadColori();
    void RiempiListaTaglie();
    // The entry of the colour id in the colour table, -1 when it has none.
    int FindIdColore(const QString& id) const;
    // The first row before `row` (struck-out ones too) with its size and colour; `row` itself
    // when there is none.
    int FindCapo(int row) const;
    bool IsRigaDaIgnorare(int row) const;
    bool IsRigaCapoOK(int row);
    bool GeneraArrayCapi();
    // The next in-store EAN-13; empty when the numbers are exhausted or the database failed
    // (both told).
    QString GeneraEAN13();
    void CaricaQtaDaModificare();

    QString IdColore(int row) const;
    long GetRN(int row) const;
    const QString& GetIdScalaTaglie() const { return m_strIdScalaTaglie; }
    const std::vector<SCapo>& GetCapi() const { return m_capi; }

    QLineEdit* m_editIdScalaTaglie;
    QLineEdit* m_editDescrizioneScalaTaglie;
    QPushButton* m_btnSelezScalaTaglie;
    QPushButton* m_btnDeselezScalaTaglie;
    QListWidget* m_listTaglie;
    CDorvoListEditableCtrl* m_listCapi;
    QPushButton* m_btnGestioneTaglie;
    QPushButton* m_btnGestioneColori;
    QPushButton* m_btnImpostaColore;
    QPushButton* m_btnEAN;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CDlgVoceDocumentoModa(QWidget* parent, CDatabase* database, const CConfigReader::CReadOnce& scope);
    struct SColore {
        QString id;
        QString descrizione;
    };
    void CostruisciControlliModa();
    void SetListColumns();
    // Reloads the list for the code in the edit (nothing when it is the one loaded).
    void RicaricaCapi();
    int AggiungiRiga(const QString& taglia, int colore, const QString& ean, long rn);
    void ImpostaColore(int row, int indice);
    void SelezionaRiga(int row);
    Decimal Quantita(int row, int column) const;
    bool Conferma(bool modifica);
    // Refuses a change of the list while no scale is set.
    bool RifiutaSenzaScala();

    QString m_strIdScalaTaglie;
    QString m_strDescrizioneScalaTaglie;
    QString m_strArticoloCaricato;
    bool m_bListaCaricata = false;
    QStringList m_taglie;
    // Entries are only added (never moved or removed): a row's reference names one colour id
    // for the dialog's life.
    std::vector<SColore> m_colori;
    QHash<QString, int> m_indiceColori;
    std::vector<SCapo> m_capi;
    std::unique_ptr<CProcessRicercaArticoloModa> m_ricercaModa;
    // While the rows are checked at OK: the first row of each size and colour.
    const QHash<QString, int>* m_pPrimoCapo = nullptr;
};
