#pragma once
// The counter screen of a restaurant: the touch screen plus the bill of a table (the lines of
// every order document of the table's open ticket, a cover line and a service line), the
// question before an article is added by hand to such a bill, the variants of an article added
// as priced lines under it, the kitchen tickets of a counter order, the closing of the ticket
// after its bill, the two bill splits, and the customer and workstation panes in two floating
// tool windows.
//
// Split mode. "DIVIDI CONTO" checked is the split mode (IsDivisioneConto). Column cDividi (18,
// hidden outside the mode) holds what the current diner pays of each row. Everything of the
// split mode lives in CChildDeskRistorazioneRipartizione.cpp: the split operations below (the
// block "Split mode"), the overrides of FromListaToDomain, AggiornaTotali and the list's
// in-place edits, the equal split "RIPARTISCI CONTO", and ChiusuraRipartita, which the closing
// calls after the bill was linked to the ticket (the continuation of OnDeskChiudi). The rest
// of the screen reads the mode only through IsDivisioneConto and GetDivisioneContoQta;
// ChiudiComanda does nothing while the mode is on, so the ticket stays open through every
// partial closing until ChiusuraRipartita runs OnDeskPostVendita again on the emptied bill.
#include "warehouse/counter/CChildDeskTouch.h"

#include <memory>
#include <vector>

class CDlgChiusuraVendita;
namespace RipartizioneConto {
struct SRiga;
}
class CDlgRipartizioneConto;
class CDomainVoceDocumento;
class CDomainVoceDocumentoMagazzino;
class QAbstractButton;
class QAction;
class QPixmap;
class QMenu;
class QPushButton;

class CChildDeskRistorazione : public CChildDeskTouch {
    Q_OBJECT
public:
    enum { IDD = 8039 };
    static constexpr int IDC_TAVOLI = 9832;
    static constexpr int IDC_DIVIDI = 8488;
    static constexpr int IDC_RIPARTISCI = 8873;
    static constexpr int IDC_VARIANTE = 8854;
    // The split column after the warehouse screen's columns.
    static constexpr int cDividi = cNumeroColonne;
    // The state strip of the tables' menu: one 24 x 17 picture per STATO_TAVOLO_ICONA.
    static constexpr int kIconaLarghezza = 24;
    static constexpr int kIconaAltezza = 17;
    // What an edit of "Dividi" is refused with: on the service row, above the row's "Qta".
    static constexpr const char* kDividiServizio = "ATTENZIONE!!\nImpossibile impostare un valore per il servizio";
    static constexpr const char* kDividiOltreQuantita =
        "ATTENZIONE!!\nImpossibile impostare un valore maggiore della quantità";

    CChildDeskRistorazione(QWidget* parent, CDatabase* database);
    ~CChildDeskRistorazione() override;

    // The bill of a table: the sale in progress is cancelled, then the lines of the orders of
    // the ticket (the table's open one when idComanda < 0) with the cover and service lines.
    Q_INVOKABLE void EmettiContoTavolo(long idSala, long numeroTavolo, long idComanda);

    bool OnEventPreLoad() override;
    void OnDeskPostVendita() override;
    void AggiungiArticoloCorrente() override;
    void FromListaToDomain(int row, CDomainVoceDocumento& voce) override;
    void FromListaToDomain(CDomainDettaglioDocumento& dettaglio) override;
    using CChildDeskTouch::FromDomainToLista;
    // A row written from a line at its price with VAT (the restaurant's prices include it).
    void FromDomainToLista(int row, const CDomainVoceDocumento& voce) override;
    void CreateChildPostazione() override;
    void InserisciColonne() override;
    void AggiornaTotali() override;
    void Prepare(bool clientePredefinito) override;
    void OnDeskChiudi() override;
    // F5: while an equal split has parts still to bill, asks before dropping them.
    void OnDeskAnnulla() override;
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    // "TAVOLI": the menu of rooms and tables, then the chosen table's bill.
    void OnBnClickedDeskTavoli();
    // The menu (owned by the caller): one sub-menu per room by description, one action per
    // table by number carrying room and table (SelezioneTavolo), a separator and "Chiudi
    // menù". Null after a database error, which has been shown.
    QMenu* CreaMenuTavoli(QWidget* parent);
    // The room and table an action of that menu carries; false for "Chiudi menù".
    static bool SelezioneTavolo(const QAction* azione, long& idSala, long& numeroTavolo);
    // The picture of a table state from the strip (an empty picture outside it).
    static QPixmap IconaStatoTavolo(int indice);

    void AggiungiCoperti();
    void AggiungiServizio();
    // Sum of quantity x price with VAT, less the row's discount, over the rows of the dishes the
    // table's orders brought (split quantity in split mode); a dish added by hand is left out.
    Decimal CalcolaTotaleArticoli();
    // A row of a dish the table's orders brought to the bill (not one added by hand).
    bool IsPiattoOrdinato(int row) const;
    bool AssociaConto();
    bool ChiudiComanda();
    bool InviaComandaOrdineBanco();
    void OnBnClickedDeskVariante();
    bool IsVariante() const;

    long GetIdComanda() const { return m_lIdComanda; }
    bool IsOrdineBanco() const { return m_bOrdineBanco; }
    bool IsAggiuntaManuale() const { return m_bAggiuntaManuale; }
    const QString& GetDescrizioneCoperto() const { return m_strDescrizioneCoperto; }
    const QString& GetDescrizioneServizio() const { return m_strDescrizioneServizio; }
    QPushButton* GetBtnTavoli() const { return m_btnTavoli; }
    QPushButton* GetBtnDividi() const { return m_btnDividi; }
    QPushButton* GetBtnRipartisci() const { return m_btnRipartisci; }
    QPushButton* GetBtnVariante() const { return m_btnVariante; }

    // ---- Split mode (CChildDeskRistorazioneRipartizione.cpp) ----
    bool IsDivisioneConto() const;
    // The row's "Dividi" as a decimal, 0 when empty.
    Decimal GetDivisioneContoQta(int row) const;
    void ClearDivisioneConto();
    void OnBnClickedDeskDividi();
    // WM_USER+1 of the split edits: the service line again, then the totals.
    void OnAggiornaTotali();
    void OnBnClickedDeskRipartisci();
    // The closing's continuation after the bill was linked to the ticket.
    void ChiusuraRipartita();
    // An equal split with parts billed and parts still to bill (a closing dialog cancelled
    // after the first part): "RIPARTISCI CONTO" and F4 go on with the rest.
    bool IsRipartizioneInSospeso() const { return m_ripartizione.fatte > 0; }
    int GetPartiRipartizione() const { return m_ripartizione.numero; }
    int GetPartiEmesse() const { return m_ripartizione.fatte; }
    // Shows the equal-split dialog modally (a seam for the tests, which answer it).
    virtual int MostraRipartizioneConto(CDlgRipartizioneConto& dialogo);

protected:
    // A push-like button in the highlight colours (checked) or its own.
    static void ColoraPulsante(QAbstractButton* pulsante, bool evidenziato);
    // The row whose "Descrizione" is exactly the text, -1 when none.
    int TrovaRigaDescrizione(const QString& descrizione) const;

    int m_nTipoCoperto = 0;
    int m_nTipoServizio = 0;
    // The service line's percentage, read once per ticket, and the line itself (description,
    // VAT, precisions) made once: the split mode recomputes it at every "Dividi" edit.
    long m_lComandaServizio = -1;
    Decimal m_percentualeServizio = Decimal(0);
    std::unique_ptr<CDomainVoceDocumentoMagazzino> m_pVoceServizio;
    long m_lIdComanda = -1;
    QPushButton* m_btnDividi = nullptr;
    QPushButton* m_btnRipartisci = nullptr;
    QPushButton* m_btnVariante = nullptr;
    QString m_strDescrizioneCoperto;
    QString m_strDescrizioneServizio;
    bool m_bOrdineBanco = false;
    bool m_bAggiuntaManuale = false;
    QPushButton* m_btnTavoli = nullptr;

    // The equal split under way.
    struct SRipartizione {
        int numero = 0;        // parts
        int fatte = 0;         // parts billed
        int pastoCompleto = 0; // one complete-meal line per part
        QString dicitura;
        Decimal totale = Decimal(0);    // the bill split
        Decimal incassato = Decimal(0); // the parts billed
    };
    SRipartizione m_ripartizione;

private:
    // What the current diner pays of each row in the split mode (see RipartizioneConto).
    std::vector<Decimal> QuantitaDivise() const;
    std::vector<RipartizioneConto::SRiga> RigheDivisione() const;
    // An article row: typed "A", or untyped with an article (an order stored before its
    // article lines were typed).
    bool IsRigaArticolo(int row) const;
    // What the diner's part of a row charges: the row's total less what the quantity left on it
    // charges, so that the parts of a row add up to it.
    Decimal ImportoParteRiga(int row, const Decimal& pagata) const;
    // The line made to charge exactly the amount: at a price at the precision for its quantity
    // and discount, else as one piece at the amount without discount.
    void AddebitaImporto(CDomainVoceDocumento& voce, const Decimal& importo) const;
    // After a diner's receipt: that receipt's payment and change shown, kept until the next
    // part is typed.
    void MostraPagamentoParte(const Decimal& pagato, const Decimal& resto);
    bool m_bPagamentoParteChiusa = false;
    // The dishes and the service the diners' receipts of this bill have charged so far.
    Decimal m_piattiDivisi = Decimal(0);
    Decimal m_servizioDiviso = Decimal(0);
    // The parts of the equal split from the next one on; false when one was not billed.
    bool ProseguiRipartizione();
    // The document of one part: the complete-meal line or the bill's lines at their share.
    void RigheParteRipartizione(CDomainDocumento& documento, int parte);
    void CreaControlliRistorazione();
    // The first row with the description, or a new row 0; the line written there.
    int ScriviRigaAddebito(const QString& descrizione, const CDomainVoceDocumento& voce);
    void AggiungiVarianti();
};
