#pragma once
// How much of an article a company has for the current year: on hand, committed to orders,
// on its way, and the expected arrival ("dd/mm/yyyy"). Without a stock row the outputs keep
// their values (0 and empty after construction).
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include <QVariantList>

class CProcessGetDisponibilitaArticolo : public CProcessClass {
public:
    CProcessGetDisponibilitaArticolo(QWidget* owner, CDatabase* database);

    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    void SetIdArticolo(const QString& id) { m_strIdArticolo = id; }
    const Decimal& GetEsistenza() const { return m_esistenza; }
    const Decimal& GetQuantitaImpegnata() const { return m_impegnata; }
    const Decimal& GetQuantitaInArrivo() const { return m_inArrivo; }
    const QString& GetDataPrevistoArrivo() const { return m_strDataPrevistoArrivo; }

    // True, or false after a database error (shown).
    bool Run() override;

protected:
    // The year the figures are read for: the clock's, -1 when it cannot be read.
    static int AnnoCorrente();
    // Reads ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO of the
    // first row of the statement.
    bool Leggi(const QString& sql, const QVariantList& binds);

    long m_lIdSocieta = -1;
    QString m_strIdArticolo;

private:
    int m_nPrecisioneQuantita;
    Decimal m_esistenza = Decimal(0);
    Decimal m_impegnata = Decimal(0);
    Decimal m_inArrivo = Decimal(0);
    QString m_strDataPrevistoArrivo;
};
