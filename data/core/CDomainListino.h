#pragma once
// A price list (table LISTINO) and the rule that prices its articles: a markup on the net
// cost (type 1), four cascading discounts on the official price (type 2), a margin on the
// net cost (type 3) or by hand (any other type). It loads and stores its row, describes its
// rule, has the database regenerate its prices and prices one article.
//
// The percentages are kept rounded by the setters: the markup to "precisione/prezzi" + 1
// decimals, the discounts to "precisione/sconti", the margin to "precisione/sconti" + 1,
// read from the settings once at construction.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CListinoSet;

class CDomainListino : public CDomainClass {
public:
    enum ETipoListino { TIPO_RICARICO = 1, TIPO_SCONTI = 2, TIPO_MARGINE = 3 };

    explicit CDomainListino(CDatabase* database = nullptr);
    // Copies and rounds each percentage to the precisions it copies.
    CDomainListino(const CDomainListino& other);
    // Copies every field as it stands.
    CDomainListino& operator=(const CDomainListino& other) = default;
    ~CDomainListino() override;

    // Clears the object to a manual list (LIVELLO_DISTINTA 1), then reads the row of ID.
    // False for an empty code and for a code without a row. Database errors pass to the caller.
    bool DB_Load() override;

    // Copies the row; of the percentages only those of the row's rule, rounded.
    void FromRecordset(CListinoSet& rs);
    // Writes the row; of the percentages only those of the rule, the others left alone.
    void ToRecordset(CListinoSet& rs) const;

    // "Ricarico: 25,000%", "Sconto: 10,00% + 5,00% + 0,00% + 0,00%", "Margine: 20,000%" or
    // "Manuale", the numbers in the user's notation.
    QString GetDescrizioneTipoListino() const;

    // Regenerates the prices of every article in the list on the server (nothing for a
    // manual list). False, with a message, when the margin is 100 or more. Database errors
    // pass to the caller.
    bool GeneraListino();

    // The list price of an article from its net cost and its official price, rounded to
    // "precisione/prezzi" as the settings hold it now. 0 for a manual list, and 0 with a
    // message when the margin is 100 or more.
    Decimal CalcolaPrezzoListino(const Decimal& costoNetto, const Decimal& prezzoUfficiale);

    const QString& Get_ID() const { return m_ID; }
    QString& Ref_ID() { return m_ID; }
    void Set_ID(const QString& id) { m_ID = id; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    QString& Ref_DESCRIZIONE() { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& text) { m_DESCRIZIONE = text; }
    long Get_TIPO_LISTINO() const { return m_TIPO_LISTINO; }
    long& Ref_TIPO_LISTINO() { return m_TIPO_LISTINO; }
    void Set_TIPO_LISTINO(long tipo) { m_TIPO_LISTINO = tipo; }
    const Decimal& Get_RICARICO() const { return m_RICARICO; }
    Decimal& Ref_RICARICO() { return m_RICARICO; }
    void Set_RICARICO(const Decimal& value);
    const Decimal& Get_SCONTO1() const { return m_SCONTO1; }
    Decimal& Ref_SCONTO1() { return m_SCONTO1; }
    void Set_SCONTO1(const Decimal& value);
    const Decimal& Get_SCONTO2() const { return m_SCONTO2; }
    Decimal& Ref_SCONTO2() { return m_SCONTO2; }
    void Set_SCONTO2(const Decimal& value);
    const Decimal& Get_SCONTO3() const { return m_SCONTO3; }
    Decimal& Ref_SCONTO3() { return m_SCONTO3; }
    void Set_SCONTO3(const Decimal& value);
    const Decimal& Get_SCONTO4() const { return m_SCONTO4; }
    Decimal& Ref_SCONTO4() { return m_SCONTO4; }
    void Set_SCONTO4(const Decimal& value);
    const Decimal& Get_MARGINE() const { return m_MARGINE; }
    Decimal& Ref_MARGINE() { return m_MARGINE; }
    void Set_MARGINE(const Decimal& value);
    long Get_LIVELLO_DISTINTA() const { return m_LIVELLO_DISTINTA; }
    long& Ref_LIVELLO_DISTINTA() { return m_LIVELLO_DISTINTA; }
    void Set_LIVELLO_DISTINTA(long livello) { m_LIVELLO_DISTINTA = livello; }

protected:
    bool DB_Update(EDB_Operation operation) override;

private:
    // The markup equivalent to the margin, rounded to the markup precision; false, with a
    // message, for a margin of 100 or more.
    bool RicaricoDaMargine(Decimal& ricarico) const;
    void RoundPercentuali();

    QString m_ID;
    QString m_DESCRIZIONE;
    long m_TIPO_LISTINO = 0;
    Decimal m_RICARICO = Decimal(0);
    Decimal m_SCONTO1 = Decimal(0);
    Decimal m_SCONTO2 = Decimal(0);
    Decimal m_SCONTO3 = Decimal(0);
    Decimal m_SCONTO4 = Decimal(0);
    Decimal m_MARGINE = Decimal(0);
    long m_LIVELLO_DISTINTA = 99;
    int m_nPrecisioneSconti = 0;
    int m_nNumeroSconti = 0;
    int m_nPrecisioneRicarico = 0;
    int m_nPrecisioneMargine = 0;
};
