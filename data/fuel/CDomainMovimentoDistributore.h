#pragma once
// A station movement: an amount taken at the station on one day and at one time, under one
// of the station-movement causals (cash, cards, vouchers, customers' credit), for one site of
// a company, with its customer, card, voucher and note, and the coins and notes counted for
// it. It loads itself from MOVIMENTO_DISTRIBUTORE and MOVDIST_PEZZO_MONETA and stores its row
// with its count all or nothing (behind a savepoint inside the caller's transaction). A
// movement a sales document made is neither changed nor deleted here. Database errors reach
// the caller as CDBException.
#include "data/core/CDomainArrayPezzoMoneta.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QDate>
#include <QString>
#include <QTime>

class CDomainMovimentoDistributore : public CDomainClass {
public:
    explicit CDomainMovimentoDistributore(CDatabase* database = nullptr);
    CDomainMovimentoDistributore(const CDomainMovimentoDistributore& other) = default;
    CDomainMovimentoDistributore& operator=(const CDomainMovimentoDistributore& other) = default;
    ~CDomainMovimentoDistributore() override;

    // Reads the movement of ID with its coin count; false when there is no such movement.
    bool DB_Load() override;
    // Reads the coin count of the movement of ID (the highest value first, each value at the
    // totals' precision) and holds it.
    void Load_PEZZI_MONETA();

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    // The day (stored at midnight) and the time of the day.
    const QDate& Get_DATA() const { return m_DATA; }
    void Set_DATA(const QDate& day) { m_DATA = day; }
    const QTime& Get_ORA() const { return m_ORA; }
    void Set_ORA(const QTime& time) { m_ORA = time; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& text) { m_DESCRIZIONE = text; }
    const Decimal& Get_IMPORTO() const { return m_IMPORTO; }
    void Set_IMPORTO(const Decimal& amount) { m_IMPORTO = amount; }
    // The customer, voucher and card: none (NULL) when 0 or less.
    long Get_ID_CLIENTE() const { return m_ID_CLIENTE; }
    void Set_ID_CLIENTE(long id) { m_ID_CLIENTE = id; }
    long Get_ID_BUONO_CARBURANTE() const { return m_ID_BUONO_CARBURANTE; }
    void Set_ID_BUONO_CARBURANTE(long id) { m_ID_BUONO_CARBURANTE = id; }
    long Get_ID_CARTA_CREDITO() const { return m_ID_CARTA_CREDITO; }
    void Set_ID_CARTA_CREDITO(long id) { m_ID_CARTA_CREDITO = id; }
    long Get_ID_SOCIETA() const { return m_ID_SOCIETA; }
    void Set_ID_SOCIETA(long id) { m_ID_SOCIETA = id; }
    long Get_ID_DEPOSITO() const { return m_ID_DEPOSITO; }
    void Set_ID_DEPOSITO(long id) { m_ID_DEPOSITO = id; }
    long Get_ID_CAUSALE() const { return m_ID_CAUSALE; }
    void Set_ID_CAUSALE(long id) { m_ID_CAUSALE = id; }
    // The sales document that made the movement, -1 for one made here (read, never written).
    long Get_ID_DOCUMENTO() const { return m_ID_DOCUMENTO; }

    // The coin count, and whether it is held (read or counted): a store writes the count
    // only when it is held, in place of the stored one.
    const CDomainArrayPezzoMoneta& Get_PEZZI_MONETA() const { return m_pezzi; }
    void Set_PEZZI_MONETA(const CDomainArrayPezzoMoneta& pezzi);
    bool Has_PEZZI_MONETA() const { return m_pezziTenuti; }

protected:
    // Adds (under a new key from GET_ID_MOVIMENTO_DISTRIBUTORE when it has none, kept in ID
    // whatever follows: a later try stores it under the same key), edits or deletes the
    // movement with its held count. False, with nothing written, when the row to edit or
    // delete has gone or a sales document made it. Database errors go through.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    QDate m_DATA;
    QTime m_ORA;
    QString m_DESCRIZIONE;
    Decimal m_IMPORTO = Decimal(0L);
    long m_ID_CLIENTE = -1;
    long m_ID_BUONO_CARBURANTE = -1;
    long m_ID_CARTA_CREDITO = -1;
    long m_ID_SOCIETA = -1;
    long m_ID_DEPOSITO = -1;
    long m_ID_CAUSALE = -1;
    long m_ID_DOCUMENTO = -1;
    CDomainArrayPezzoMoneta m_pezzi;
    bool m_pezziTenuti = false;
};
