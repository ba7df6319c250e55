#pragma once
// "Gestione etichette lotti": the print queue of lot labels (table ETICHETTA_LOTTO), in
// ascending label number. Labels are added from the lots list and from the lot lines of
// stored documents; copies are changed in the list's cells; the queue is printed through the
// label print dialog. Every change is written at once, each in one transaction.
#include "framework/lists/CDorvoListEditableDialog.h"
#include "warehouse/articles/CodaEtichette.h"
#include <memory>

class CDC;
class CDorvoReportEx;
class CListReadRow;
class CODBCRecordset;
class QLineEdit;
class QPushButton;

class CDlgListaEtichetteLotti : public CDorvoListEditableDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaEtichetteLotti)
public:
    enum { eColNumero = 0, eColCodice = 1, eColDescrizione = 2, eColLotto = 3, eColQuantita = 4 };

    explicit CDlgListaEtichetteLotti(QWidget* parent = nullptr, CDatabase* database = nullptr,
                                     int idModulo = 4);
    ~CDlgListaEtichetteLotti() override;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override {}
    void OnEventView() override {}
    void OnEventDelete() override;
    void OnEventSelect() override {}
    void OnEventPrint() override;

    virtual void AggiornaContatoreEtichette();
    // Adds one label per lot (copies 1), numbered after the highest stored, in one transaction.
    bool InserisciLotti(const QList<CodaEtichette::SLottoScelto>& lotti);
    void OnEtichettaEliminaSelezionata();
    void OnEtichetteEliminaTutti();
    void OnEtichettaImportaDaDocumento();
    bool ImportaDocumenti(const QList<long>& documenti);

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl& List() { return m_List; }
    long GetContatore() const { return m_lContatore; }
    QLineEdit* EditContatore() const { return m_editContatore; }
    QPushButton* ButtonImporta() const { return m_btnImporta; }
    int GetIdModulo() const { return m_nIdModulo; }

protected:
    virtual std::unique_ptr<CDC> SelezionaStampante(CDorvoReportEx& report);
    virtual bool StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini);

    void MostraEtichetta(int row, const CListReadRow& riga, bool insert);
    long NumeroDiRiga(int row) const;
    // Whether the label of that number still names the row's article and lot.
    bool EsisteEtichetta(int row);
    void MostraContatore();

    int m_nIdModulo = 4;
    long m_lContatore = 0;
    QPushButton* m_btnImporta = nullptr;
    QLineEdit* m_editContatore = nullptr;
};
