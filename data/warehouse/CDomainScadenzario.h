#pragma once
// A payment schedule: what a partner (the subject) owes the company or is owed by it, with
// the payment formula, the direction, its due dates and the documents it covers. Loads and
// saves all three in one controlled transaction and generates instalments from a formula.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include "data/warehouse/CDomainListaDocumentiScadenzarioAssociati.h"
#include "data/warehouse/CDomainListaScadenze.h"
#include <QString>

class CScadenzarioCompletoSet;
class CScadenzarioSet;
struct TIMESTAMP_STRUCT;

class CDomainScadenzario : public CDomainClass {
public:
    explicit CDomainScadenzario(CDatabase* database = nullptr);
    CDomainScadenzario(const CDomainScadenzario& other) = default;
    CDomainScadenzario& operator=(const CDomainScadenzario& other) = default;
    ~CDomainScadenzario() override;

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_VALUE(long, ID_COLLABORATORE)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    const COleDateTime& Get_DATA_MOVIMENTO() const { return m_DATA_MOVIMENTO; }
    void Set_DATA_MOVIMENTO(const COleDateTime& value) { m_DATA_MOVIMENTO = value; }
    void Set_DATA_MOVIMENTO(const TIMESTAMP_STRUCT& value);
    CORVA_DOMAIN_VALUE(long, ANNO)
    CORVA_DOMAIN_VALUE(long, ID_SOGGETTO)
    CORVA_DOMAIN_REF(QString, SOGGETTO)
    const Decimal& Get_IMPORTO_IMPONIBILE() const { return m_IMPORTO_IMPONIBILE; }
    void Set_IMPORTO_IMPONIBILE(const Decimal& value);
    const Decimal& Get_IMPORTO_IVA() const { return m_IMPORTO_IVA; }
    void Set_IMPORTO_IVA(const Decimal& value);
    CORVA_DOMAIN_VALUE(long, CHIUSO)
    CORVA_DOMAIN_VALUE(long, ID_FORMULA_PAGAMENTO)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_FORMULA_PAGAMENTO)
    CORVA_DOMAIN_VALUE(long, F_ATTIVO)
    CORVA_DOMAIN_REF(QString, NOTA)
    CORVA_DOMAIN_VALUE(long, SOC_ID)
    CORVA_DOMAIN_REF(QString, SOC_NOME)
    CORVA_DOMAIN_REF(QString, SOC_RAGIONE_SOCIALE)
    CORVA_DOMAIN_VALUE(long, NUMERO_SCADENZE)
    int Get_PRECISIONE_TOTALI() const { return m_PRECISIONE_TOTALI; }

    // Taxable plus VAT.
    Decimal Get_IMPORTO_TOTALE() const;
    // The total less the sum of the due dates' amounts: what generation splits.
    Decimal Get_IMPORTO_RESIDUO() const;

    // Appends the instalments of the formula (rows by GIORNI), on weekdays dayFrom..dayTo
    // (0 Monday .. 6 Sunday), with differentMonths at most one per calendar month. False with
    // a warning and nothing appended when the formula is missing, the window is not
    // 0 <= dayFrom <= dayTo <= 6 or the schedule date is not valid.
    bool GeneraScadenze(long idFormula, int dayFrom, int dayTo, bool differentMonths);

    // Header, due dates and documents by ID; false when ID is below 1 or the row is missing.
    bool DB_Load() override;
    bool DB_Load_SCADENZE();
    bool DB_Load_DOCUMENTI();
    // The subject's name; withFormula its payment formula (the default one when it has
    // none), withDirection the direction from its relation (1 customer, 2 supplier).
    bool DB_Load_SOGGETTO(bool withFormula, bool withDirection);
    bool FromRecordset(CScadenzarioCompletoSet& rs);
    bool FromRecordset(CScadenzarioSet& rs);

    int SCADENZE_Add(CDomainScadenza& item) { return m_SCADENZE.Add(item); }
    // std::invalid_argument out of range.
    CDomainScadenza SCADENZE_GetAt(int index) const { return m_SCADENZE.GetAt(index); }
    int SCADENZE_GetSize() const { return m_SCADENZE.GetSize(); }
    void SCADENZE_RemoveAll() { m_SCADENZE.RemoveAll(); }
    CDomainListaScadenze& SCADENZE_Get() { return m_SCADENZE; }
    const CDomainListaScadenze& SCADENZE_Get() const { return m_SCADENZE; }
    // Replaces the list; NUMERO_SCADENZE follows its size.
    void SCADENZE_Set(const CDomainListaScadenze& list);
    // The first due date with that key, or an empty one without connection.
    CDomainScadenza SCADENZE_GetByID(long id) const { return m_SCADENZE.GetByID(id); }

    // -1 (nothing added) when the document is already listed or does not load.
    int DOCUMENTI_Add(const CDomainDocumentoScadenzarioAssociato& document) { return m_DOCUMENTI.Add(document); }
    int DOCUMENTI_Add(long idDocumento, int riportaInDocumento) {
        return m_DOCUMENTI.Add(idDocumento, long(riportaInDocumento));
    }
    CDomainDocumentoScadenzarioAssociato DOCUMENTI_GetAt(int index) const { return m_DOCUMENTI.GetAt(index); }
    int DOCUMENTI_GetSize() const { return m_DOCUMENTI.GetSize(); }
    void DOCUMENTI_RemoveAll() { m_DOCUMENTI.RemoveAll(); }

protected:
    // 1 add, 2 edit; 3 is refused by the due-date step (false, nothing written).
    bool DB_Update(EDB_Operation operation) override;
    bool DB_Update_SCADENZARIO(EDB_Operation operation);
    bool DB_Update_SCADENZE(EDB_Operation operation);
    bool DB_Update_DOCUMENTI(EDB_Operation operation);

    // The last day of the month (the calendar's, leap years included); 31 for a number that
    // is no month.
    static int GetLastDayOfTheMonth(int month, int year);
    // Moves the date one day at a time (back or forward) until its weekday (0 Monday) lies
    // in dayFrom..dayTo; a date that is not valid or a window outside 0..6 leaves it as it is.
    static void FitScadenzaInWeek(COleDateTime& date, int dayFrom, int dayTo, bool backwards);

private:
    int m_PRECISIONE_TOTALI = 2;
    long m_ID = -1;
    long m_ID_COLLABORATORE = -1;
    QString m_DESCRIZIONE;
    COleDateTime m_DATA_MOVIMENTO;
    long m_ANNO = -1;
    long m_ID_SOGGETTO = -1;
    QString m_SOGGETTO;
    Decimal m_IMPORTO_IMPONIBILE = Decimal(0);
    Decimal m_IMPORTO_IVA = Decimal(0);
    long m_CHIUSO = 0;
    long m_ID_FORMULA_PAGAMENTO = -1;
    QString m_DESCRIZIONE_FORMULA_PAGAMENTO;
    long m_F_ATTIVO = 1;
    QString m_NOTA;
    long m_SOC_ID = -1;
    QString m_SOC_NOME;
    QString m_SOC_RAGIONE_SOCIALE;
    long m_NUMERO_SCADENZE = 0;
    CDomainListaScadenze m_SCADENZE;
    CDomainListaDocumentiScadenzarioAssociati m_DOCUMENTI;
};
