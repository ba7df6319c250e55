#pragma once
// "Gestione etichette articolo": the print queue of article labels (table ETICHETTA), in
// ascending label number. Labels are added from the article list, from the lines of stored
// documents and from the articles marked as modified; prices, discount and copies are changed
// in the list's cells; the queue is printed through the label print dialog. Every change is
// written at once, each in one transaction; stored numbers always run 1..n.
#include "framework/lists/CDorvoListEditableDialog.h"
#include <QStringList>
#include <memory>

class CDC;
class CDlgEtichetta;
class QVariant;
class CDorvoReportEx;
class QLineEdit;
class QPushButton;

class CDlgListaEtichette : public CDorvoListEditableDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaEtichette)
public:
    enum {
        eColNumero = 0,
        eColCodice = 1,
        eColDescrizione = 2,
        eColEan = 3,
        eColPrezzo = 4,
        eColPezziConf = 5,
        eColQuantita = 6,
        eColSconto = 7,
        eColPrezzoImposto = 8,
    };

    // The columns the queue reads, in this order.
    enum ECampo {
        eNUMERO,
        eID_ARTICOLO,
        eDESCRIZIONE,
        ePREZZO,
        eCODICE_EAN,
        eQUANTITA,
        eSCONTO,
        eINFO,
        eINFO2,
        eINFO3,
        eINFO4,
        eINFO5,
        eINFO6,
        ePREZZO_IMPOSTO,
        ePEZZI_X_CONFEZIONE,
        eCampi
    };

    explicit CDlgListaEtichette(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaEtichette() override;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override {}
    void OnEventPrint() override;

    virtual long Get_Field_Quantita() const { return eColQuantita; }
    // The sum of the copies of all rows, shown in the counter.
    virtual void AggiornaContatoreEtichette();

    // Adds one label per article code (copies 1, the article's prices), numbered after the
    // highest stored, in one transaction; the list is then loaded again. False after a
    // database error (shown; nothing added).
    bool InserisciArticoli(const QStringList& codici);
    // The commands of the two menus.
    void OnEtichettaEliminaSelezionata();
    void OnEtichetteEliminaTutti();
    virtual void OnEtichettaImportaDaDocumento();
    // Imports the lines of the documents (already chosen) into the queue; false after an error
    // (shown; nothing imported).
    virtual bool ImportaDocumenti(const QList<long>& documenti);
    void OnImportaetichetteImportagliarticolimodificati();
    void OnImportaetichetteReimpostaarticolimodificati();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl& List() { return m_List; }
    long GetContatore() const { return m_lContatore; }
    QLineEdit* EditContatore() const { return m_editContatore; }
    QPushButton* ButtonImporta() const { return m_btnImporta; }
    int GetIdModulo() const { return m_nIdModulo; }
    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }

protected:
    CDlgListaEtichette(QWidget* parent, CDatabase* database, int idModulo);

    // The printing steps, overridable so that a test prints onto a file.
    virtual std::unique_ptr<CDC> SelezionaStampante(CDorvoReportEx& report);
    virtual bool StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini);

    // The label's row from the values read (in ECampo order).
    virtual void MostraEtichetta(int row, const QVariant* valori, bool insert);
    // The label of that number shown at the row; false when it is stored no more.
    bool RicaricaEtichetta(int row, long numero);
    // The label number of a row.
    long NumeroDiRiga(int row) const;
    // Whether the label of that number still names the row's article.
    bool EsisteEtichetta(long numero, const QString& articolo);
    // The label dialog of the queue for the selected row.
    void ApriEtichetta(EDorvoWindowOperation operation);
    // The label form of the queue (not yet shown).
    virtual std::unique_ptr<CDlgEtichetta> CreaFormEtichetta();
    void MostraContatore();

    int m_nIdModulo = 4;
    long m_lContatore = 0;
    QPushButton* m_btnImporta = nullptr;
    QLineEdit* m_editContatore = nullptr;

private:
    void Init();
};
