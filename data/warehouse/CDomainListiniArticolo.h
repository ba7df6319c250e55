#pragma once
// An article's prices in the price lists (LISTINO_ARTICOLO) and the lists whose price was
// changed by hand. It loads the article's rows by list and stores them all or nothing: the
// article's rows written anew, one for each list with both its prices (a list without them
// leaves the article out of it), then each list changed by hand takes its new type for every
// article. Database errors reach the caller as CDBException, a refusal by a key in Italian.
#include "dblib/CDomainClass.h"
#include <QList>
#include <QMap>
#include <QString>

class CDomainListiniArticolo : public CDomainClass {
public:
    // The article's prices in a list, as stored: number texts in invariant form.
    struct SPrezzo {
        QString idListino;
        QString prezzo;
        QString prezzoIvato;
        bool operator==(const SPrezzo& other) const = default;
    };

    explicit CDomainListiniArticolo(CDatabase* database = nullptr);
    CDomainListiniArticolo(const CDomainListiniArticolo& other) = default;
    CDomainListiniArticolo& operator=(const CDomainListiniArticolo& other) = default;
    ~CDomainListiniArticolo() override;

    // Holds the article's prices by list (NULL prices read empty) and no list changed by hand;
    // false for an empty article code.
    bool DB_Load() override;

    const QString& Get_ID_ARTICOLO() const { return m_ID_ARTICOLO; }
    void Set_ID_ARTICOLO(const QString& id) { m_ID_ARTICOLO = id; }
    const QList<SPrezzo>& Get_PREZZI() const { return m_prezzi; }
    void Set_PREZZI(const QList<SPrezzo>& prezzi) { m_prezzi = prezzi; }
    // The lists changed by hand, each with the type it takes (0: manual).
    const QMap<QString, long>& Get_TIPI_LISTINO() const { return m_tipi; }
    void Set_TIPO_LISTINO(const QString& idListino, long tipo) { m_tipi.insert(idListino, tipo); }

protected:
    // Adding or editing stores the prices and the types, all or nothing, in the caller's
    // transaction or one of its own (false, nothing written, for an empty article code);
    // deleting is not done here.
    bool DB_Update(EDB_Operation operation) override;

private:
    QString m_ID_ARTICOLO;
    QList<SPrezzo> m_prezzi;
    QMap<QString, long> m_tipi;
};
