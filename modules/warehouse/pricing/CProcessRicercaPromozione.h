#pragma once
// The promotion that applies today to one article of one company: the counter screens and the
// document cart run it for each article they add and apply what it found. Among promotions
// that overlap the one that started last wins, then the one made last (highest ID).
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainPromozione.h"
#include <QString>
#include <memory>

class CPromozioneCompletaSet;

class CProcessRicercaPromozione : public CProcessClass {
public:
    CProcessRicercaPromozione(QWidget* parent, CDatabase* database, const QString& idArticolo);
    CProcessRicercaPromozione(const CProcessRicercaPromozione& other);
    ~CProcessRicercaPromozione() override;

    void SetIdArticolo(const QString& idArticolo) { m_strIdArticolo = idArticolo; }
    // 0 or less: the logged-in user's company.
    void SetIdSocieta(long idSocieta) { m_lIdSocieta = idSocieta; }

    // True when a promotion with a quantity above 0 covers the article today; a database
    // error is reported and gives false.
    bool Run() override;
    // The promotion found by the last Run that returned true.
    CDomainPromozione& GetPromozione() { return m_promozione; }

private:
    CDomainPromozione m_promozione;
    QString m_strIdArticolo;
    long m_lIdSocieta = -1;
    // The search, opened by the first Run and queried again by the next ones (its statement
    // built once). Between runs it holds no statement and no transaction: each run reads to
    // the end of its rows, which ends its transaction and hands the statement back.
    std::unique_ptr<CPromozioneCompletaSet> m_rs;
};
