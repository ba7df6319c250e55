#pragma once
// A voucher issue rule of one company (table EMISSIONE_BUONO, read from
// EMISSIONE_BUONO_COMPLETA, with its lists of causals, article categories, families and
// groups in four child tables): when a sale of one of the listed causals earns the customer
// a voucher and what the voucher is worth. The sale counts whole, or (F_TIPO_ARTICOLI 1)
// only by its lines of the listed categories, families and groups; it earns the voucher when
// that amount lies between the threshold and the ceiling (0 or less: none). The voucher is a
// percentage of the sale (F_TIPO 0), a fixed amount (1), a good (2) or points (3: one for
// each full threshold amount).
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "data/warehouse/DomainDate.h"
#include <QList>
#include <QString>
#include <QStringList>

class CDomainDocumento;
class CEmissioneBuonoCompletaSet;
class CEmissioneBuonoSet;

class CDomainEmissioneBuono : public CDomainClass {
public:
    explicit CDomainEmissioneBuono(CDatabase* database = nullptr);
    CDomainEmissioneBuono(const CDomainEmissioneBuono& other);
    // The database, controller flag, precisions, every column and the four lists; not the
    // articles total.
    CDomainEmissioneBuono& operator=(const CDomainEmissioneBuono& other);
    ~CDomainEmissioneBuono() override;

    // The row of ID and SOCIETA_ID, then (when it is found) its four lists, appended to what
    // the lists hold. False when there is no such row. Database errors pass to the caller.
    bool DB_Load() override;
    bool FromRecordset(CEmissioneBuonoCompletaSet& rs);
    void ToRecordset(CEmissioneBuonoSet& rs) const;

    // The voucher's worth on a sale of `totale`, to the totals precision.
    Decimal GetValoreBuonoSconto(const Decimal& totale) const;
    // Whether an amount earns the voucher (the threshold itself does; compared exactly).
    bool CheckImporto(const Decimal& importo) const;
    // The points an amount earns: 0 but for a points rule with a threshold other than 0.
    long GetPuntiBuonoSconto(const Decimal& importo) const;
    // Whether today lies within the dates (a missing date sets no limit).
    bool IsInCorso() const;
    // Whether the sale earns the voucher; the amount tested is kept (GetTotaleArticoliPromozione).
    // A database error is shown and gives false.
    bool VerificaEmissioneBuono(const CDomainDocumento& documento);
    const Decimal& GetTotaleArticoliPromozione() const { return m_totaleArticoli; }

    // "Sconto", "Importo", "Bene", "Punti"; empty for another kind.
    static QString GetStrTipoBuonoSconto(long tipo);
    QString GetStrTipoBuonoSconto() const { return GetStrTipoBuonoSconto(m_F_TIPO); }

    // The lists as the inside of an SQL IN list: "1,2,3" and "'A','B'" (quotes doubled), with
    // a blank in place of the last comma; empty for an empty list.
    QString GetCausaliFilter() const;
    QString GetCategorieFilter() const;
    QString GetFamiglieFilter() const;
    QString GetGruppiFilter() const;

    void SetIDCausali(const QList<long>& ids) { m_causali = ids; }
    const QList<long>& GetIDCausali() const { return m_causali; }
    QList<long>& RefIDCausali() { return m_causali; }
    void SetIDCategorie(const QStringList& ids) { m_categorie = ids; }
    const QStringList& GetIDCategorie() const { return m_categorie; }
    QStringList& RefIDCategorie() { return m_categorie; }
    void SetIDFamiglie(const QStringList& ids) { m_famiglie = ids; }
    const QStringList& GetIDFamiglie() const { return m_famiglie; }
    QStringList& RefIDFamiglie() { return m_famiglie; }
    void SetIDGruppi(const QStringList& ids) { m_gruppi = ids; }
    const QStringList& GetIDGruppi() const { return m_gruppi; }
    QStringList& RefIDGruppi() { return m_gruppi; }

    CORVA_DOMAIN_VALUE_RW(long, ID)
    CORVA_DOMAIN_DATE(DATA_INIZIO)
    CORVA_DOMAIN_DATE(DATA_FINE)
    CORVA_DOMAIN_REF_RW(QString, TESTO1)
    CORVA_DOMAIN_REF_RW(QString, TESTO2)
    CORVA_DOMAIN_REF_RW(QString, TESTO3)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO)
    void Set_SCONTO(const Decimal& value);
    CORVA_DOMAIN_REF_GET(Decimal, IMPORTO)
    void Set_IMPORTO(const Decimal& value);
    CORVA_DOMAIN_VALUE_RW(long, F_TIPO)
    CORVA_DOMAIN_VALUE_RW(long, F_TIPO_ARTICOLI)
    CORVA_DOMAIN_REF_GET(Decimal, IMPORTO_SOGLIA)
    void Set_IMPORTO_SOGLIA(const Decimal& value);
    CORVA_DOMAIN_REF_GET(Decimal, IMPORTO_MASSIMO)
    void Set_IMPORTO_MASSIMO(const Decimal& value);
    CORVA_DOMAIN_VALUE_RW(long, NUMERO_PUNTI)
    CORVA_DOMAIN_VALUE_RW(long, SOCIETA_ID)
    CORVA_DOMAIN_REF_RW(QString, SOCIETA_NOME)
    CORVA_DOMAIN_REF_RW(QString, SOCIETA_RAGIONESOCIALE)

protected:
    // Add (new key from GET_ID_EMISSIONE_BUONO) and edit write the row and then rewrite the
    // four child tables from the lists, in list order; delete removes the row, and its child
    // rows go with it. Database errors pass to the caller.
    bool DB_Update(EDB_Operation operation) override;

private:
    static QString FiltroTesti(const QStringList& codici);

    int m_nPrecisioneSconti = 0;
    int m_nPrecisioneTotali = 0;
    long m_ID = -1;
    COleDateTime m_DATA_INIZIO;
    COleDateTime m_DATA_FINE;
    QString m_TESTO1;
    QString m_TESTO2;
    QString m_TESTO3;
    Decimal m_SCONTO = Decimal(0);
    Decimal m_IMPORTO = Decimal(0);
    long m_F_TIPO = 0;
    long m_F_TIPO_ARTICOLI = 0;
    Decimal m_IMPORTO_SOGLIA = Decimal(0);
    Decimal m_IMPORTO_MASSIMO = Decimal(0);
    long m_NUMERO_PUNTI = 0;
    long m_SOCIETA_ID = -1;
    QString m_SOCIETA_NOME;
    QString m_SOCIETA_RAGIONESOCIALE;
    QList<long> m_causali;
    QStringList m_categorie;
    QStringList m_famiglie;
    QStringList m_gruppi;
    Decimal m_totaleArticoli = Decimal(0);
};
