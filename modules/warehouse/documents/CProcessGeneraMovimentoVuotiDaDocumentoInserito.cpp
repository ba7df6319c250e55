#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoInserito.h"
#include "dblib/CDomainClass.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace genera_vuoti {

[[noreturn]] void fallito(const QSqlQuery& query) {
    CDBException e;
    e.m_strError = query.lastError().text();
    throw e;
}

QVariant chiave(long id) {
    return id > 0 ? QVariant(static_cast<qlonglong>(id)) : QVariant(QMetaType(QMetaType::LongLong));
}

// Attempts at the next number while other stations take them.
constexpr int kTentativiNumero = 50;

} // namespace genera_vuoti

using namespace genera_vuoti;

CProcessGeneraMovimentoVuotiDaDocumentoInserito::CProcessGeneraMovimentoVuotiDaDocumentoInserito(
    QWidget* owner, CDatabase* database)
    : CProcessGeneraMovimentoVuotiDaDocumento(owner, database) {}

CProcessGeneraMovimentoVuotiDaDocumentoInserito::~CProcessGeneraMovimentoVuotiDaDocumentoInserito() = default;

bool CProcessGeneraMovimentoVuotiDaDocumentoInserito::Run() {
    return RiferimentoInTransazione([this] {
        const long id = ScriviTestata();
        return id > 0 && ScriviRighe(id) && ScriviRiferimento(id);
    });
}

long CProcessGeneraMovimentoVuotiDaDocumentoInserito::ScriviTestata() {
    const CDomainDocumento& d = *GetDocumentoRiferimento();
    const long causale = d.Get_CAUSALE().Get_ID_CAUSALE_VUOTO();
    const long anno = d.Get_ANNO();
    try {
        const long id = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_DOCUMENTO_VUOTO"));
        QSqlQuery query(GetDatabase()->Connection());
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral(
                "SELECT MAX(NUMERO) FROM DOCUMENTO_VUOTO WHERE ID_CAUSALE_VUOTO = ? AND ANNO = ?")))
            fallito(query);
        query.addBindValue(static_cast<qlonglong>(causale));
        query.addBindValue(static_cast<qlonglong>(anno));
        if (!query.exec())
            fallito(query);
        long numero =
            query.next() && !query.value(0).isNull() ? static_cast<long>(query.value(0).toLongLong()) + 1 : 1;
        query.finish();

        // Who the container causal records.
        bool fornitore = false, cliente = false;
        if (!query.prepare(QStringLiteral("SELECT F_FORNITORE, F_CLIENTE FROM CAUSALE_VUOTO WHERE ID = ?")))
            fallito(query);
        query.addBindValue(static_cast<qlonglong>(causale));
        if (!query.exec())
            fallito(query);
        if (query.next()) {
            fornitore = query.value(0).toLongLong() == 1;
            cliente = query.value(1).toLongLong() == 1;
        }
        query.finish();

        COleDateTime data;
        CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(d.Get_DATA_MOVIMENTO(), data);
        QSqlQuery insert(GetDatabase()->Connection());
        if (!insert.prepare(QStringLiteral(
                "INSERT INTO DOCUMENTO_VUOTO (ID, ID_SOCIETA, ID_CAUSALE_VUOTO, ANNO, NUMERO, "
                "ID_DOC_VUOTO_GENERATO, "
                "DATA_MOVIMENTO, ID_SEDE_SOCIETA, ID_DEPOSITO, ID_FORNITORE, ID_CLIENTE, NOTA) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)")))
            fallito(insert);
        // A number another station took since it was read (its movement committed after this
        // transaction began) is refused by the unique index: the next one is taken.
        for (int tentativo = 0;; ++tentativo, ++numero) {
            insert.addBindValue(static_cast<qlonglong>(id));
            insert.addBindValue(chiave(d.Get_ID_SOCIETA()));
            insert.addBindValue(static_cast<qlonglong>(causale));
            insert.addBindValue(static_cast<qlonglong>(anno));
            insert.addBindValue(static_cast<qlonglong>(numero));
            insert.addBindValue(static_cast<qlonglong>(d.Get_ID()));
            insert.addBindValue(data.GetStatus() == COleDateTime::valid
                                    ? QVariant(data.ToQDateTime())
                                    : QVariant(QMetaType(QMetaType::QDateTime)));
            insert.addBindValue(chiave(d.Get_ID_SEDE_SOCIETA()));
            insert.addBindValue(chiave(d.Get_ID_DEPOSITO()));
            insert.addBindValue(fornitore ? chiave(d.Get_FORN_ID()) : chiave(-1));
            insert.addBindValue(cliente ? chiave(d.Get_CLI_FAT_ID()) : chiave(-1));
            if (insert.exec())
                break;
            if (tentativo + 1 >= kTentativiNumero ||
                !insert.lastError().text().contains(QStringLiteral("IX_DOCUMENTO_VUOTO_NUMERO"),
                                                    Qt::CaseInsensitive))
                fallito(insert);
        }
        return id;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONWARNING);
        return -1;
    }
}

bool CProcessGeneraMovimentoVuotiDaDocumentoInserito::ScriviRighe(long id) {
    const CDomainDettaglioDocumento* dettaglio = GetDocumentoRiferimento()->Get_DETTAGLIO();
    if (!dettaglio)
        return true;
    try {
        QSqlQuery vuoti(GetDatabase()->Connection());
        vuoti.setForwardOnly(true);
        if (!vuoti.prepare(
                QStringLiteral("SELECT ID_VUOTO, V_PREZZO_ACQ_PZ_EURO, V_NUMERO_VUOTI_ARTICOLO FROM "
                               "ARTICOLO_CONTIENE_VUOTO_COMPL WHERE ID_ARTICOLO = ?")))
            fallito(vuoti);
        QSqlQuery insert(GetDatabase()->Connection());
        if (!insert.prepare(QStringLiteral("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, "
                                           "PREZZO, QUANTITA) VALUES (?, ?, ?, ?)")))
            fallito(insert);
        const int n = dettaglio->GetSize();
        for (int i = 0; i < n; ++i) {
            const CDomainVoceDocumento* voce = dettaglio->GetAt(i);
            if (!voce || voce->Get_TIPO() != QStringLiteral("A") || voce->Get_ID_ARTICOLO().isEmpty())
                continue;
            vuoti.addBindValue(voce->Get_ID_ARTICOLO());
            if (!vuoti.exec())
                fallito(vuoti);
            struct SRiga {
                QString vuoto, prezzo;
                long quantita;
            };
            QList<SRiga> righe;
            while (vuoti.next())
                righe << SRiga{vuoti.value(0).toString(), vuoti.value(1).toString(),
                               QuantitaVuoti(vuoti.value(2).toString(), voce->Get_QUANTITA())};
            vuoti.finish();
            for (const SRiga& riga : righe) {
                insert.addBindValue(static_cast<qlonglong>(id));
                insert.addBindValue(riga.vuoto);
                insert.addBindValue(riga.prezzo.isNull() ? QVariant(QMetaType(QMetaType::QString))
                                                         : QVariant(riga.prezzo));
                insert.addBindValue(static_cast<qlonglong>(riga.quantita));
                if (!insert.exec())
                    fallito(insert);
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONWARNING);
        return false;
    }
    return true;
}

bool CProcessGeneraMovimentoVuotiDaDocumentoInserito::ScriviRiferimento(long id) {
    try {
        GetDatabase()->ExecuteSQL(
            QStringLiteral(
                "INSERT INTO DOC_VUOTO_REFERENZIA_DOCS (ID_DOCUMENTO_VUOTO, ID_DOCUMENTO_REF) VALUES (?, ?)"),
            {static_cast<qlonglong>(id), static_cast<qlonglong>(GetDocumentoRiferimento()->Get_ID())});
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONWARNING);
        return false;
    }
    return true;
}
