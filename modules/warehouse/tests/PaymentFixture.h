/*
 * Sets a known world for payment tests and gives the helpers that build and read one case. The
 * clock, configuration source and current user are set through static calls, then the fixed master
 * rows are written. A test usually calls schedule() to write rows, instalments() to read them back
 * for a payment, prepare() to fill that payment's fields, and state() to compare the outcome as
 * one string. The schedule key returned by the first helper ties them together.
 */
#pragma once
// Payments on a test database: a company with two accounts, two payment types, a customer and
// a supplier, and schedules with their instalments written as rows; message boxes answered.
#include "RefTableFixture.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainScadenzario.h"

class PaymentFixture : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        CConfigReader::SetApplicationDatabase(&db());
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
        setting("precisione/totali", "2");
        // MATCHING (ID) overwrites a row that already has the key, while the plain INSERTs for
        // accounts and partners below count on their keys being free.
        sql("UPDATE OR INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Prima', 'Prima Srl') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Seconda', 'Seconda Srl') "
            "MATCHING (ID)");
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Bonifico') MATCHING (ID)");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (1, 'Cassa', 1, '')");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (2, 'Banca Beta', 2, 'CC2')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'Bianchi Srl', 2)");
    }
    void TearDown() override {
        // The fixed time is static, so without this it would outlive the test.
        CClock::Reset();
        RefTableFixture::TearDown();
    }
    void setting(const char* key, const QString& value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {QString(key), value});
    }
    // A schedule of the direction with open instalments of the amounts, due on the 10th of
    // April, May, ... 2026; its key.
    long schedule(long direction, const QStringList& amounts, const QString& description = "Fattura 1",
                  long partner = 6) {
        // Keys start at 1 and keep rising even when a test deletes its schedules, so a loop must
        // use the returned key.
        const long id = ++m_schedule;
        db().ExecuteSQL("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                        "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA, NUMERO_SCADENZE) VALUES (?, ?, ?, ?, '0', '0', "
                        "?, 0, 1, ?)",
                        {qlonglong(id), description, QDateTime(QDate(2026, 3, 1), QTime()), qlonglong(partner),
                         qlonglong(direction), qlonglong(amounts.size())});
        for (int i = 0; i < amounts.size(); ++i)
            db().ExecuteSQL("INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, "
                            "NOTA, F_EVASA, NUMERO) VALUES (?, ?, ?, ?, ?, '', 0, ?)",
                            {qlonglong(id * 100 + i + 1), qlonglong(id), QDateTime(QDate(2026, 3, 1), QTime()),
                             QDateTime(QDate(2026, 4, 10).addMonths(i), QTime()), amounts[i], qlonglong(i + 1)});
        return id;
    }
    // The instalments of a schedule as a payment carries them after its dialog: signed.
    QList<CDomainScadenza> instalments(long scheduleId) {
        CDomainScadenzario s(&db());
        s.Set_ID(scheduleId);
        // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(s.DB_Load_SCADENZE());
        QList<CDomainScadenza> out;
        for (int i = 0; i < s.SCADENZE_GetSize(); ++i) {
            CDomainScadenza d = s.SCADENZE_GetAt(i);
            // Only the copy is signed: 10 in a schedule of direction -1 becomes -10, while the row
            // keeps 10.
            d.Set_IMPORTO(d.Get_IMPORTO() * Decimal(qlonglong(d.Get_F_ATTIVA())));
            out << d;
        }
        return out;
    }
    // "number:amount:settled" of a schedule's instalments, and its closed flag first.
    QString state(long scheduleId) {
        // A closed schedule with 100 and 50 both settled reads "1 1|100|1 2|50|1".
        return rows("SELECT F_CHIUSO FROM SCADENZARIO WHERE ID = ?", {qlonglong(scheduleId)}).join(',') + " " +
               rows("SELECT NUMERO, IMPORTO, F_EVASA FROM SCADENZA WHERE ID_SCADENZARIO = ? ORDER BY NUMERO",
                    {qlonglong(scheduleId)})
                   .join(' ');
    }
    // A receivable payment of the amount by bank transfer on 20 March 2026, account 1.
    void prepare(CDomainEffetto& e, const char* amount, long direction = 1) {
        e.Set_ID_SOCIETA(1);
        e.Set_F_ATTIVO(direction);
        e.Set_IMPORTO(Decimal(QString::fromLatin1(amount), 127));
        e.Set_ID_TIPO_EFFETTO(2);
        e.Set_TIPO_EFFETTO("Bonifico");
        e.Set_ID_CONTO(1);
        e.Set_ID_SOGGETTO(6);
        // The two dates differ so that a test can tell which one reached a row: the settled
        // instalment and the cash entry carry the 21st.
        e.Set_DATA_REGISTRAZIONE(COleDateTime(2026, 3, 20, 0, 0, 0));
        e.Set_DATA_EFFETTO(COleDateTime(2026, 3, 21, 0, 0, 0));
        e.Set_NOTE("saldo");
        // Both follow-up steps are on by default; a test that wants neither clears the flags after
        // this call. Instalments are left to the caller.
        e.Set_F_CHIUDI_SCADENZE(1);
        e.Set_F_REG_GIORNALE_CASSA(1);
    }
    long m_schedule = 0;
};
