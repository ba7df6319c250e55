/*
 * Moves quantities between the open and the fulfilled amount of the order lines behind a document.
 * SuOrdiniAssociati leads the work: it picks the orders among the associated documents, asks for
 * confirmation, and in one transaction shifts the quantities and then calls a stored procedure for
 * each order. Sposta does the shifting in both directions, on a copy of the order lines in memory
 * that is written back at the end. True also covers having nothing to do and a user who declines;
 * false means a failure.
 */
#include "warehouse/documents/CProcessGestioneOrdini.h"
#include "data/core/CConfigReader.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include <QHash>
#include <QStringList>
#include <exception>

namespace gestione_ordini {

// Makes the placeholders of an IN list: 3 gives "?, ?, ?". Callers leave early when there is
// nothing to list, because an empty IN list is not valid SQL.
QString segnaposti(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Blank text, which is also what a null column reads as, gives 0 without an exception; text that
// is no number gives 0 as well.
Decimal numero(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Decimal(0);
    try {
        return Decimal(t, LOCALE_INVARIANT);
    } catch (const std::exception&) {
        return Decimal(0);
    }
}

// The separator character keeps the parts apart: without it article "A1" with scale "2" and
// article "A" with scale "12" would give the same key.
QString chiave(const QString& articolo, const QString& scala, const QString& taglia, const QString& colore) {
    return articolo + QChar(0x1f) + scala + QChar(0x1f) + taglia + QChar(0x1f) + colore;
}

// An order line held in memory while quantities are shifted; cambiata marks the ones to write
// back.
struct SRigaOrdine {
    long id = 0;
    Decimal daEvadere;
    Decimal evasa;
    bool cambiata = false;
};

} // namespace gestione_ordini

using namespace gestione_ordini;

CProcessGestioneOrdini::CProcessGestioneOrdini(QWidget* parent, CDatabase* database,
                                               CDomainDocumento* documento)
    : CProcessClass(parent, database), m_pDocumento(documento) {
    const QHash<QString, QString> values = CConfigReader::GetParams(
        database, {QStringLiteral("precisione/quantita"), QStringLiteral("default/ordini/confermaevasione")});
    m_nPrecisioneQuantita = CConfigReader::ToInt(values.value(QStringLiteral("precisione/quantita")));
    m_nConfermaEvasione =
        CConfigReader::ToInt(values.value(QStringLiteral("default/ordini/confermaevasione")));
}

CProcessGestioneOrdini::~CProcessGestioneOrdini() = default;

bool CProcessGestioneOrdini::MuoveQuantita(const CDomainDocumento& documento) {
    return documento.Get_CAUSALE().IsMovimentoQuantita();
}

bool CProcessGestioneOrdini::CaricaOrdiniAssociati(const CDomainDocumento& documento, ListaOrdini& ordini) {
    ordini.clear();
    const CDomainListaDocumentiAssociati& associati = documento.Get_LISTA_DOCUMENTI_ASSOCIATI();
    // Besides saving a query, this keeps the IN list below from being empty.
    if (associati.GetSize() == 0)
        return true;
    try {
        CODBCRecordset rs(GetDatabase());
        for (int i = 0; i < associati.GetSize(); ++i)
            rs.addFilterParam(static_cast<qlonglong>(associati.GetAt(i).Get_ID()));
        const QString sql = QStringLiteral("SELECT D_ID FROM DOCUMENTO_CAUSALE WHERE D_ID IN (%1) AND "
                                           "(C_F_ORDINE_DA_CLIENTE = 1 OR C_F_ORDINE_AL_FORNITORE = 1)")
                                .arg(segnaposti(associati.GetSize()));
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::executeDirect);
        QList<long> keys;
        for (; !rs.IsEOF(); rs.MoveNext())
            keys << rs.GetLong("D_ID");
        rs.Close();
        // The query returns bare keys, so the full entries are taken from the document's own list,
        // in its order; associated documents that are not orders drop out.
        for (int i = 0; i < associati.GetSize(); ++i)
            if (keys.contains(associati.GetAt(i).Get_ID()))
                ordini << associati.GetAt(i);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Gives one text line for each order, ready to stand in the confirmation question.
QString CProcessGestioneOrdini::DescriviOrdini(const ListaOrdini& ordini) {
    QString text;
    for (const CDomainDocumentoAssociato& ordine : ordini) {
        QString data;
        CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(ordine.Get_DATA_DOCUMENTO(), data);
        text += ordine.Get_CAUSALE_DESCRIZIONE() + QStringLiteral(" ") + ordine.Get_SERIE_E_NUMERO() +
                QStringLiteral(" del ") + data + QStringLiteral("\n");
    }
    return text;
}

bool CProcessGestioneOrdini::EvadiQuantita(const ListaOrdini& ordini) {
    return Sposta(ordini, true);
}

bool CProcessGestioneOrdini::AnnullaEvasioneQuantita(const ListaOrdini& ordini) {
    return Sposta(ordini, false);
}

// Fulfilling takes from QUANTITA_DA_EVADERE into QUANTITA_EVASA; releasing the other way.
bool CProcessGestioneOrdini::Sposta(const ListaOrdini& ordini, bool evadi) {
    // Nothing to shift counts as success, so the caller's transaction goes on.
    if (ordini.isEmpty() || !m_pDocumento || !m_pDocumento->Get_DETTAGLIO())
        return true;
    const bool moda = CProcessMagazzino::IsModa(m_nIdModulo);
    try {
        // Both queries return the same seven columns, with nulls in place of the variant outside
        // fashion, so the reading code is shared. The sort order decides who is served first: the
        // oldest movement, then the lowest ID. Releasing follows the same order.
        const QString sql =
            moda ? QStringLiteral(
                       "SELECT ID, ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, QUANTITA_DA_EVADERE, "
                       "QUANTITA_EVASA FROM VOCI_DOCUMENTO_MODA_OPER WHERE ID_DOCUMENTO IN (%1) "
                       "ORDER BY D_DATA_MOVIMENTO, ID")
                 : QStringLiteral(
                       "SELECT ID, ID_ARTICOLO, CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), "
                       "CAST(NULL AS VARCHAR(1)), QUANTITA_DA_EVADERE, QUANTITA_EVASA FROM "
                       "VOCI_DOCUMENTO_OPER WHERE ID_DOCUMENTO IN (%1) ORDER BY D_DATA_MOVIMENTO, ID");
        // a failed statement raises what the callers tell (an update conflict in Italian)
        CSqlStatement query(GetDatabase(), sql.arg(segnaposti(ordini.size())));
        QVariantList chiavi;
        for (const CDomainDocumentoAssociato& ordine : ordini)
            chiavi << static_cast<qlonglong>(ordine.Get_ID());
        query.Open(chiavi);
        QList<SRigaOrdine> righe;
        // Maps an article and variant to positions in righe. Positions stay valid while the list
        // grows, which references to its elements would not.
        QHash<QString, QList<int>> perChiave;
        while (query.Next()) {
            SRigaOrdine riga;
            riga.id = static_cast<long>(query.Value(0).toLongLong());
            riga.daEvadere = Rounded(numero(query.Value(5).toString()), m_nPrecisioneQuantita);
            riga.evasa = Rounded(numero(query.Value(6).toString()), m_nPrecisioneQuantita);
            // The position stored is the size before the append, so this has to come before the
            // row is added.
            perChiave[chiave(query.Value(1).toString(), query.Value(2).toString(), query.Value(3).toString(),
                             query.Value(4).toString())]
                << int(righe.size());
            righe << riga;
        }

        const CDomainDettaglioDocumento& dettaglio = *m_pDocumento->Get_DETTAGLIO();
        for (int i = 0; i < dettaglio.GetSize(); ++i) {
            const CDomainVoceDocumento* voce = dettaglio.GetAt(i);
            // A line whose quantity is not above 0 (a return) fulfils nothing and gives nothing back.
            if (!voce || voce->Get_TIPO() != QStringLiteral("A") || voce->Get_ID_ARTICOLO().isEmpty() ||
                voce->Get_QUANTITA() <= Decimal(0))
                continue;
            QString key;
            // In fashion a line matches only order lines of the same scale, size and colour;
            // elsewhere the three parts are empty, like the null columns of the query.
            if (moda) {
                const auto* capo = dynamic_cast<const CDomainVoceDocumentoModa*>(voce);
                key = chiave(voce->Get_ID_ARTICOLO(), capo ? capo->Get_ID_SCALA_TAGLIA() : QString(),
                             capo ? capo->Get_ID_TAGLIA() : QString(),
                             capo ? capo->Get_ID_COLORE() : QString());
            } else {
                key = chiave(voce->Get_ID_ARTICOLO(), {}, {}, {});
            }
            auto it = perChiave.constFind(key);
            if (it == perChiave.cend())
                continue;
            // Fulfilling 10 over order lines with 6 and 8 open: the first gives 6 and falls to 0,
            // leaving 4; the second gives 4 and keeps 4 open. A later document line with the same
            // key continues from these amounts, because the rows are shared.
            Decimal resto = voce->Get_QUANTITA();
            for (int index : it.value()) {
                SRigaOrdine& riga = righe[index];
                // The direction is settled once by these two references, so the arithmetic below
                // is the same for fulfilling and releasing, and what leaves one amount enters the
                // other.
                Decimal& da = evadi ? riga.daEvadere : riga.evasa;
                Decimal& a = evadi ? riga.evasa : riga.daEvadere;
                const Decimal primaDa = da, primaA = a;
                if (resto <= da) {
                    da -= resto;
                    a += resto;
                    resto = Decimal(0);
                } else {
                    a += da;
                    resto -= da;
                    da = Decimal(0);
                }
                // The amounts were rounded to this precision when loaded, so the comparison that
                // follows sees real movements and not differences in scale.
                da = Rounded(da, m_nPrecisioneQuantita);
                a = Rounded(a, m_nPrecisioneQuantita);
                if (da != primaDa || a != primaA)
                    riga.cambiata = true;
                if (resto <= Decimal(0))
                    break;
            }
            // A quantity left over after the last order line is not assigned.
        }

        CSqlStatement update(GetDatabase(), QStringLiteral(
                "UPDATE VOCI_DOCUMENTO SET QUANTITA_DA_EVADERE = ?, QUANTITA_EVASA = ? WHERE ID = ?"));
        for (const SRigaOrdine& riga : righe) {
            if (!riga.cambiata)
                continue;
            // An affected count other than 1 means the order line was not there to update. The
            // exception raised for it takes the same way as a database error: the user is told and
            // false is returned, on which Transazione rolls back the lines already written.
            if (update.Run({riga.daEvadere.ToString2(LOCALE_INVARIANT, false),
                            riga.evasa.ToString2(LOCALE_INVARIANT, false), static_cast<qlonglong>(riga.id)}) != 1) {
                CDBException e;
                e.m_strError = QStringLiteral("La riga d'ordine %1 non esiste più.").arg(riga.id);
                throw e;
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Calls the procedure once for each order. SuOrdiniAssociati runs it after the quantities are
// written and in the same transaction, so it finds the new amounts in the tables.
bool CProcessGestioneOrdini::AggiornaStatoOrdini(const ListaOrdini& ordini) {
    try {
        for (const CDomainDocumentoAssociato& ordine : ordini)
            GetDatabase()->ExecuteSQL(QStringLiteral("{call EVADI_ORDINE( ? )}"),
                                      {static_cast<qlonglong>(ordine.Get_ID())});
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Counts as a yes without asking when the setting is 0 or m_bChiedi is off.
bool CProcessGestioneOrdini::Conferma(const QString& testo, unsigned int icona) {
    if (m_nConfermaEvasione == 0 || !m_bChiedi)
        return true;
    return AfxMessageBox(testo, MB_YESNO | icona) == IDYES;
}

// Commits when the step returns true and rolls back when it returns false or throws a database
// exception. A step that returns false is expected to have told the user already, so nothing more
// is shown for it.
bool CProcessGestioneOrdini::Transazione(const std::function<bool()>& passo) {
    try {
        BeginControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    bool ok = false;
    try {
        ok = passo();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONEXCLAMATION);
        ok = false;
    }
    try {
        if (ok)
            CommitControlledTrans();
        else
            RollbackControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        // Reached with ok set, it was the commit that failed, and a rollback is still owed. With
        // ok false the rollback itself failed and is not repeated.
        if (ok) {
            try {
                RollbackControlledTrans();
            } catch (const CDBException&) {
                // The connection is gone: the server rolls the transaction back itself.
            }
        }
        return false;
    }
    return ok;
}

bool CProcessGestioneOrdini::SuOrdiniAssociati(const QString& domanda, bool evadi) {
    if (!Documento() || !MuoveQuantita(*Documento()))
        return true;
    ListaOrdini ordini;
    if (!CaricaOrdiniAssociati(*Documento(), ordini))
        return false;
    if (ordini.isEmpty())
        return true;
    // Declining returns true: the orders stay as they are and the caller may carry on with the
    // document.
    if (!Conferma(QStringLiteral("Al documento corrente sono associati i seguenti ordini:\n\n") +
                      DescriviOrdini(ordini) + domanda,
                  MB_ICONQUESTION))
        return true;
    // The quantities and the procedure calls succeed or are undone together; if the shift fails,
    // the procedure is not called.
    return Transazione([&] {
        return (evadi ? EvadiQuantita(ordini) : AnnullaEvasioneQuantita(ordini)) &&
               AggiornaStatoOrdini(ordini);
    });
}
