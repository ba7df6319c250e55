/*
 * Writes a header row, then its lines, then its link to the reference document, all inside the
 * step handed to RiferimentoInTransazione. The key made by ScriviTestata is passed to the two
 * later steps, which store it in their own rows. A database error is caught in the step where it
 * happens, shown to the user and turned into a failure value, which stops the steps after it.
 */
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoInserito.h"
#include "dblib/CDomainClass.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include <QDateTime>

namespace genera_vuoti {

// Turns a key into a value to bind: chiave(7) binds 7, while 0 or a negative key binds a null that
// still carries the 64-bit integer type. ScriviTestata passes -1 on purpose to leave a partner
// column null.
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
        // The header comes first because the lines and the link carry its key; a key of -1 stops
        // the chain before either is tried.
        return id > 0 && ScriviRighe(id) && ScriviRiferimento(id);
    });
}

long CProcessGeneraMovimentoVuotiDaDocumentoInserito::ScriviTestata() {
    const CDomainDocumento& d = *GetDocumentoRiferimento();
    const long causale = d.Get_CAUSALE().Get_ID_CAUSALE_VUOTO();
    const long anno = d.Get_ANNO();
    try {
        const long id = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_DOCUMENTO_VUOTO"));
        // MAX over no rows gives null, so the first movement of a container causal in a year gets
        // number 1; with 41 as the highest stored number the first attempt is 42.
        const QVariant massimo = CSqlStatement::Scalar(
            GetDatabase(), QStringLiteral("SELECT MAX(NUMERO) FROM DOCUMENTO_VUOTO WHERE ID_CAUSALE_VUOTO = ? AND ANNO = ?"),
            {static_cast<qlonglong>(causale), static_cast<qlonglong>(anno)});
        long numero = !massimo.isNull() ? static_cast<long>(massimo.toLongLong()) + 1 : 1;

        // Who the container causal records.
        bool fornitore = false, cliente = false;
        {
            // The two flags decide which partner columns of the header are filled. If the causal
            // has no row, both stay false and both columns are written null. The block ends the
            // query's life before the insert is prepared.
            CSqlStatement query(GetDatabase(), QStringLiteral("SELECT F_FORNITORE, F_CLIENTE FROM CAUSALE_VUOTO WHERE ID = ?"));
            if (query.First({static_cast<qlonglong>(causale)})) {
                fornitore = query.Value(0).toLongLong() == 1;
                cliente = query.Value(1).toLongLong() == 1;
            }
        }

        COleDateTime data;
        // A movement date that does not convert to a valid one is written as null by the insert
        // below.
        CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(d.Get_DATA_MOVIMENTO(), data);
        // Prepared once outside the loop, since NUMERO is the one value that differs between
        // attempts. ID_DOC_VUOTO_GENERATO receives the document's own ID, the column by which the
        // deleting process later finds this movement.
        CSqlStatement insert(GetDatabase(), QStringLiteral(
                "INSERT INTO DOCUMENTO_VUOTO (ID, ID_SOCIETA, ID_CAUSALE_VUOTO, ANNO, NUMERO, "
                "ID_DOC_VUOTO_GENERATO, "
                "DATA_MOVIMENTO, ID_SEDE_SOCIETA, ID_DEPOSITO, ID_FORNITORE, ID_CLIENTE, NOTA) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"));
        // A number another station took since it was read (its movement committed after this
        // transaction began) is refused by the unique index: the next one is taken.
        for (int tentativo = 0;; ++tentativo, ++numero) {
            try {
                insert.Run({static_cast<qlonglong>(id), chiave(d.Get_ID_SOCIETA()), static_cast<qlonglong>(causale),
                            static_cast<qlonglong>(anno), static_cast<qlonglong>(numero),
                            static_cast<qlonglong>(d.Get_ID()),
                            data.GetStatus() == COleDateTime::valid ? QVariant(data.ToQDateTime())
                                                                    : QVariant(QMetaType(QMetaType::QDateTime)),
                            chiave(d.Get_ID_SEDE_SOCIETA()), chiave(d.Get_ID_DEPOSITO()),
                            fornitore ? chiave(d.Get_FORN_ID()) : chiave(-1),
                            cliente ? chiave(d.Get_CLI_FAT_ID()) : chiave(-1)});
                break;
            } catch (const CDBException& e) {
                // the engine's text names the index (the user is told the refusal in Italian)
                const QString motore = e.m_strEngineError.isEmpty() ? e.m_strError : e.m_strEngineError;
                // Another number helps only when the number's index refused the row, so a
                // different error is thrown on at once. The attempts count from 0 to 49: starting
                // at 42, the last number tried is 91, and its refusal goes to the outer catch,
                // which tells the user and returns -1.
                if (tentativo + 1 >= kTentativiNumero ||
                    !motore.contains(QStringLiteral("IX_DOCUMENTO_VUOTO_NUMERO"), Qt::CaseInsensitive))
                    throw;
            }
        }
        return id;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONWARNING);
        return -1;
    }
}

bool CProcessGeneraMovimentoVuotiDaDocumentoInserito::ScriviRighe(long id) {
    // A document without a detail is no failure: the header stands without lines and Run goes on
    // to write the link.
    const CDomainDettaglioDocumento* dettaglio = GetDocumentoRiferimento()->Get_DETTAGLIO();
    if (!dettaglio)
        return true;
    try {
        // Both statements are built once and run again for the following lines; the query is
        // opened with a new article each time.
        CSqlStatement vuoti(GetDatabase(),
                            QStringLiteral("SELECT ID_VUOTO, V_PREZZO_ACQ_PZ_EURO, V_NUMERO_VUOTI_ARTICOLO FROM "
                                           "ARTICOLO_CONTIENE_VUOTO_COMPL WHERE ID_ARTICOLO = ?"));
        CSqlStatement insert(GetDatabase(), QStringLiteral("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, "
                                                           "PREZZO, QUANTITA) VALUES (?, ?, ?, ?)"));
        const int n = dettaglio->GetSize();
        for (int i = 0; i < n; ++i) {
            const CDomainVoceDocumento* voce = dettaglio->GetAt(i);
            if (!voce || voce->Get_TIPO() != QStringLiteral("A") || voce->Get_ID_ARTICOLO().isEmpty())
                continue;
            vuoti.Open({voce->Get_ID_ARTICOLO()});
            struct SRiga {
                QString vuoto, prezzo;
                long quantita;
            };
            // The containers of one article are read to the end before the first insert, so no
            // rows are still being fetched while the other statement writes. An article with no
            // containers leaves the list empty and adds no line.
            QList<SRiga> righe;
            // The quantity comes from QuantitaVuoti, which is given the stored container number of
            // the article as text and the quantity of the document line.
            while (vuoti.Next())
                righe << SRiga{vuoti.Value(0).toString(), vuoti.Value(1).toString(),
                               QuantitaVuoti(vuoti.Value(2).toString(), voce->Get_QUANTITA())};
            for (const SRiga& riga : righe) {
                // A price that was null in the query stays null in the new line and is not turned
                // into an empty text.
                insert.Run({static_cast<qlonglong>(id), riga.vuoto,
                            riga.prezzo.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(riga.prezzo),
                            static_cast<qlonglong>(riga.quantita)});
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONWARNING);
        return false;
    }
    return true;
}

// Stores the same pair of keys that the header already holds in ID and ID_DOC_VUOTO_GENERATO, here
// as a row of the reference table.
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
