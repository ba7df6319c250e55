#pragma once
// Ordered items moved from the open ticket of one table to another table: the ticket's orders
// summed into the source list, the quantity to move typed per row ("Storno"), the moves
// gathered in the destination list. OK writes, in one transaction, a reversal document (causal
// 43) with the moved lines on the source ticket and an order document (causal 34) with the same
// lines on the destination table's open ticket, opened when the table has none.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"

#include <memory>

class CDomainDocumentoComanda;
class CDomainVoceDocumento;
class CDorvoListEditableCtrl;
class QLineEdit;
class QPushButton;

class CDlgComandaSposta : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgComandaSposta)
public:
    enum { IDD = 12027 };
    enum EColonna {
        eColCodice = 0, eColDescrizione, eColUm, eColPzXc, eColStorno, eColQt, eColQtOm, eColQtOmPagata, eColQtEv,
        eColQtDaEv, eColPrezzo, eColPrezzoIvato, eColImponibile, eColCodIva, eColIva, eColSc1, eColSc2, eColSc3,
        eColSc4, eColScIva, eColProvv, eColSconto, eColListino, eColTipo, eColNote, eColonne
    };
    static constexpr unsigned kColoreStorno = 0x04F9D5;
    static const QString kNessunTavolo;
    static const QString kNessunaOrdinazione;
    // The arrow pressed with no quantity typed in "Storno".
    static const QString kNessunaQuantita;
    static const QString kStessoTavolo;
    static const QString kQuantitaSuperiore;
    static const QString kQuantitaNonValida;

    explicit CDlgComandaSposta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgComandaSposta() override;

    long m_lIdComanda = -1;
    long m_lIdSala = -1;
    long m_lNumeroTavolo = -1;
    long m_lIdSalaDestinazione = -1;
    long m_lNumeroTavoloDestinazione = -1;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    virtual int FromDomainToLista(CDorvoListEditableCtrl& list, int row, const CDomainVoceDocumento& line);
    virtual void FromListaToDomain(CDorvoListEditableCtrl& list, int row, CDomainVoceDocumento& line,
                                   bool moveQuantity);

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnBnClickedSposta();
    // The destination chosen in the table list; also what the "..." button sets.
    void ImpostaDestinazione(long sala, long tavolo);
    void OnBnClickedDestinazione();

    CDorvoListEditableCtrl* m_listOrigine;      // 12128
    CDorvoListEditableCtrl* m_listDestinazione; // 12129
    QPushButton* m_btnSposta;                   // 12190
    QPushButton* m_btnDestinazione;             // 12134
    QLineEdit* m_editSala;                      // 12130
    QLineEdit* m_editTavolo;                    // 12131
    QLineEdit* m_editSalaDestinazione;          // 12132
    QLineEdit* m_editTavoloDestinazione;        // 12133

private:
    void InserisciColonne(CDorvoListEditableCtrl& list, bool storno);
    QString DescrizioneSala(long sala);
    // The writes of OK; false with `passo` naming the step that failed.
    bool Salva(QString& passo);
    // A row read into a line (FromListaToDomain) over the ordered line it stands for: what the
    // row does not show (barcode, packaging, lot, ...) stays that line's, so that what moves
    // joins again the lines it left; the quantities the row does not show start at 0.
    void RigaInLinea(CDorvoListEditableCtrl& list, int row, CDomainVoceDocumento& line, bool moveQuantity);
    int m_nPrecisioneQuantita = 0;
    // What the ticket ordered, as the source list was filled from it.
    std::unique_ptr<CDomainDocumentoComanda> m_ordinato;
};
