#pragma once
// The form of one container movement (DOCUMENTO_VUOTO): the user's company with its site and
// depot, the causal (which decides the partner pages and whether new lines take the sale or
// the purchase price), a number per causal and year, the date, the note, the warehouse
// documents it refers to and, in the containers cart, its lines. Everything is written in one
// transaction by OK; a number another movement of the causal and year holds is refused.
#include "framework/dialogs/CDorvoFormDialog.h"

#include <QDateTime>

class CChildClienteSimple;
class CChildDlgCarrelloVuoti;
class CDorvoListCtrl;
class CDorvoTabCtrl;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgDocumentoVuoto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDocumentoVuoto)
public:
    enum {
        IDD = 8086,
        IDC_DOCVUOTO_CAUSALE = 8764,
        IDC_DOCVUOTO_DEPOSITO = 8972,
        IDC_DOCVUOTO_SEDE = 8973,
        IDC_DOCVUOTO_LISTA_CAUSALI = 8974,
        IDC_DOCVUOTO_AGGIUNGI_DOC = 8975,
        IDC_DOCVUOTO_RIMUOVI_DOC = 8976,
        IDC_DOCVUOTO_DATA = 8977,
        IDC_DOCVUOTO_DOCUMENTI = 8978,
        IDC_DOCVUOTO_PAGINE = 8979,
        IDC_DOCVUOTO_SOCIETA = 8980,
        IDC_DOCVUOTO_NOTA = 8981,
        IDC_DOCVUOTO_NUMERO = 8982,
        IDC_DOCVUOTO_GENERATO_LABEL = 9676,
        IDC_DOCVUOTO_GENERATO = 9244,
    };

    CDlgDocumentoVuoto(QWidget* parent, CDatabase* database);
    ~CDlgDocumentoVuoto() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetIdCausale(long id) { m_lIdCausale = id; }
    long GetIdCausale() const { return m_lIdCausale; }
    int GetIdSedeSocieta() const;
    int GetIdDeposito() const;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnCmCausale();
    void OnSelchangeCbCausale();
    void OnCmDocumenti();
    void OnDocCmEliminaDocumenti();
    // The highest number of the causal in the movement date's year, plus one.
    long ProssimoNumero();

    CChildDlgCarrelloVuoti* Carrello() const { return m_pCarrello; }
    CChildClienteSimple* PaginaCliente() const { return m_pCliente; }
    CChildClienteSimple* PaginaFornitore() const { return m_pFornitore; }
    CDorvoTabCtrl* Pagine() const { return m_tabCtrl; }
    CDorvoListCtrl* Documenti() const { return m_listDocumenti; }
    // Adds the warehouse documents (each once, the user told of a repeat).
    void AggiungiDocumenti(const QList<long>& ids);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CaricaCausali();
    bool CaricaTestata();
    void CaricaSocieta();
    void CaricaSedi();
    void CaricaDocumentiAssociati();
    void PaginaPartner(bool wanted, bool fornitore);
    bool PaginaPresente(const CChildClienteSimple* page) const;
    bool CtrlCampiObbligatori();
    // Whether another movement of the causal and year holds the number; tells the user and
    // proposes the next free one when it does.
    bool NumeroOccupato(long anno);
    bool Salva(bool nuovo);
    void OnDataCambiata();
    static long ScaricoDaCausale(long valore, long quantita, long inventario, long resoQuantita,
                                 long resoValore);

    QLineEdit* m_editSocieta;
    QComboBox* m_comboSede;
    QComboBox* m_comboDeposito;
    CDorvoListCtrl* m_listDocumenti;
    QPushButton* m_btnAggiungiDoc;
    QPushButton* m_btnRimuoviDoc;
    QComboBox* m_comboCausale;
    QPushButton* m_btnCausale;
    QLineEdit* m_editNumero;
    QDateTimeEdit* m_dataMovimento;
    CDorvoTabCtrl* m_tabCtrl;
    QPlainTextEdit* m_editNota;
    QLabel* m_labelGenerato;
    QLineEdit* m_editGenerato;
    CChildClienteSimple* m_pCliente = nullptr;
    CChildClienteSimple* m_pFornitore = nullptr;
    CChildDlgCarrelloVuoti* m_pCarrello = nullptr;

    long m_nNumero = 0;
    QDateTime m_dataOra;
    QString m_strNota;
    QString m_strSocieta;
    long m_lGenerato = 0;
    bool m_bCliente = false;
    bool m_bFornitore = false;
    long m_lId = -1;
    long m_lIdCausale = -1;
    long m_lIdSocieta = -1;
    int m_nAnnoProposto = 0;
    bool m_bCaricato = false;
};
