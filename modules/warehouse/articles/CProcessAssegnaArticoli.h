#pragma once
// Gives one value to a column of the chosen articles in one transaction: a class (department,
// category, family, group) or a VAT rate of the quick-edit list's bulk assignment, or any
// column through its update statement. A question, when given, is asked first; an article
// deleted meanwhile matches no row and is skipped; a database error is shown and rolls
// everything back.
#include "dblib/CProcessClass.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CProcessAssegnaArticoli : public CProcessClass {
public:
    // The article's class columns, in the order of the list's class rows.
    enum EClasse { eReparto, eCategoria, eFamiglia, eGruppo, eIva };

    CProcessAssegnaArticoli(QWidget* parent, CDatabase* database);

    // The code written into the class column (ID_REPARTO ... ID_IVA), the article marked modified.
    void SetClasse(EClasse classe, const QString& codice);
    // Any write: `update` binds the value, then the article's code.
    void SetScrittura(const QString& update, const QVariant& valore);
    // Asked (yes or no) before anything is written.
    void SetDomanda(const QString& domanda) { m_strDomanda = domanda; }
    void SetArticoli(const QStringList& codici) { m_articoli = codici; }

    // False when the question was refused or the database failed (nothing written).
    bool Run() override;
    // The positions in the articles given of those the database changed.
    const QList<int>& GetCambiati() const { return m_cambiati; }

private:
    QString m_strUpdate;
    QVariant m_valore;
    QString m_strDomanda;
    QStringList m_articoli;
    QList<int> m_cambiati;
};
