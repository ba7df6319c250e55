/*
 * Loads a document's lines from the database into m_DETTAGLIO and writes them back, as templates
 * over the recordset and line classes of each document family. Saving an existing document clears
 * a marker on its stored rows, edits or adds one row per line while setting the marker, then
 * deletes the rows still unmarked. Lines are sorted into existing and new first, because the
 * number of new keys must be known before any row is written. Links to the documents that imported
 * lines came from are read after the lines and written last, once each line has its key.
 */
#pragma once
// How a document marks and sweeps its line rows through the line view of its family.
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRows.h"
#include "data/warehouse/VoceDocumentoRighe.h"
#include <QHash>
#include <QSet>
#include <vector>

template <class LoadSet, class Voce> bool CDomainDocumento::CaricaRighe(const QString& ordine) {
    if (!m_DETTAGLIO)
        return false;
    // Emptied first, so loading again replaces the lines instead of appending them twice.
    m_DETTAGLIO->RemoveAll();
    domain_rows::Shown([&] {
        Voce line(GetDatabase());
        domain_rows::ReadRows<LoadSet>(GetDatabase(), QStringLiteral("ID_DOCUMENTO = ?"), {qlonglong(m_ID)},
                                       ordine, false, [&](const LoadSet& rs) {
                                           line.FromRecordset(rs);
                                           m_DETTAGLIO->Add(&line, false);
                                       });
        // The document each imported line came from, and its causal where it moves goods or value
        // (as the import gives them): a line typed later is never merged into one of them.
        const QVector<QVariantList> origini = CSqlStatement::Rows(
            GetDatabase(),
            QStringLiteral(
                "SELECT O.ID_VOCE_DOCUMENTO, O.ID_DOCUMENTO_ORIGINE, IIF((C.F_ESIST_ATTUALE = 1 AND "
                "(C.F_QUANTITA IN (1, -1) OR C.F_RESO_QUANTITA IN (1, -1))) OR C.F_INVENTARIO_INIZIALE = 1 "
                "OR C.F_VALORE = 1 OR C.F_RESO_VALORE = -1, C.ID, NULL) "
                "FROM VOCE_DOCUMENTO_ORIGINE O JOIN VOCI_DOCUMENTO V ON V.ID = O.ID_VOCE_DOCUMENTO "
                "JOIN DOCUMENTO G ON G.ID = O.ID_DOCUMENTO_ORIGINE JOIN CAUSALE C ON C.ID = G.ID_CAUSALE "
                "WHERE V.ID_DOCUMENTO = ?"),
            {qlonglong(m_ID)});
        if (!origini.isEmpty()) {
            // Holds pointers into origini, which must stay alive and unchanged while the map is
            // used. If a line has several origin rows, the last one read wins.
            QHash<long, const QVariantList*> perRiga;
            for (const QVariantList& o : origini)
                perRiga.insert(long(o.value(0).toLongLong()), &o);
            for (int i = 0; i < m_DETTAGLIO->GetSize(); ++i) {
                CDomainVoceDocumento* voce = m_DETTAGLIO->RefAt(i);
                if (const QVariantList* o = voce ? perRiga.value(voce->Get_ID()) : nullptr) {
                    voce->Set_ID_DOCUMENTO_ORIGINE(long(o->value(1).toLongLong()));
                    // The query gives NULL when the origin's causal moves neither goods nor value;
                    // the line then carries -1.
                    voce->Set_ID_CAUSALE_ORIGINE(o->value(2).isNull() ? -1 : long(o->value(2).toLongLong()));
                }
            }
        }
        return true;
    });
    return true;
}

template <class OperSet, class Voce>
bool CDomainDocumento::SalvaRighe(EDB_Operation operation, const QString& vista) {
    // Deleting a document writes no lines, so no row is touched here.
    if (operation == DB_OP_DELETE)
        return true;
    return domain_rows::Shown([&] {
        CDatabase* db = GetDatabase();
        const QVariantList documento{qlonglong(m_ID)};
        OperSet rs(db);
        if (operation == DB_OP_EDIT) {
            // First half of the sweep: every stored row starts at 0, and only those written again
            // below go back to 1. A line the user removed stays at 0 and is deleted at the end.
            db->ExecuteSQL(QStringLiteral("UPDATE VOCI_DOCUMENTO SET MARCATORE = 0 WHERE ID_DOCUMENTO = ?"),
                           documento);
            rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
            rs.setFilterParams(documento);
        } else {
            // A filter meant to match no row: a new document has nothing to edit, and the set is
            // opened only to add.
            rs.m_strFilter = QStringLiteral("ID = -1");
        }
        rs.Open();
        // The rows the document has (key -> position); each edited at most once.
        QHash<long, long> righe;
        // Positions count from 1 because they are handed to SetAbsolutePosition later. The whole
        // set is walked so that each key has its place.
        for (long position = 1; !rs.IsEOF(); rs.MoveNext(), ++position)
            righe.insert(rs.m_ID, position);
        const int n = m_DETTAGLIO ? m_DETTAGLIO->GetSize() : 0;
        std::vector<char> nuova(size_t(n), 0);
        int nuove = 0;
        {
            QSet<long> prese;
            for (int i = 0; i < n; ++i) {
                const CDomainVoceDocumento* line = m_DETTAGLIO->GetAt(i);
                if (!line)
                    continue;
                const long id = line->Get_ID();
                // A line edits a row only if its key belongs to this document and no earlier line
                // took it. With stored rows 10 and 11 and lines keyed 10, 10 and 0, the first
                // edits row 10, the other two become new rows, and row 11 is left for the sweep.
                if (id > 0 && righe.contains(id) && !prese.contains(id)) {
                    prese.insert(id);
                } else {
                    nuova[size_t(i)] = 1;
                    ++nuove;
                }
            }
        }
        // Gives the first key of a run of nuove consecutive ones; the loop below uses them up in
        // line order, one for each new row.
        long chiave = NuoveChiaviRighe(nuove);
        for (int i = 0; i < n; ++i) {
            if (!m_DETTAGLIO->GetAt(i))
                continue;
            PreparaRiga(i);
            // Taken again after PreparaRiga, so the row is written from the line as that call left
            // it.
            const CDomainVoceDocumento& line = *m_DETTAGLIO->GetAt(i);
            if (nuova[size_t(i)]) {
                rs.AddNew();
                rs.m_ID = chiave;
            } else {
                rs.SetAbsolutePosition(righe.value(line.Get_ID()));
                rs.Edit();
            }
            // A line of the family's own class writes itself; one of another class writes just the
            // common line columns.
            if (const auto* voce = dynamic_cast<const Voce*>(&line))
                voce->ToRecordset(rs);
            else
                voce_documento::Scrivi(line, rs);
            // Must follow the line's own write: Scrivi fills this column with the line's extra
            // discount, and the document's value has to replace it.
            rs.m_SCONTO_EXTRA = m_SCONTO_EXTRA.ToStoredString();
            // From here on the row repeats the document's header and the flags of its causal. They
            // are rewritten for every line at each save, so a changed date, depot or causal
            // reaches lines that did not change themselves.
            rs.m_ID_DOCUMENTO = m_ID;
            rs.m_D_DATA_DOCUMENTO = m_DATA_DOCUMENTO;
            rs.m_D_DATA_MOVIMENTO = m_DATA_MOVIMENTO;
            rs.m_D_ANNO = m_ANNO;
            rs.m_D_ID_SOCIETA = m_ID_SOCIETA;
            rs.m_D_ID_SEDE_SOCIETA = m_ID_SEDE_SOCIETA;
            rs.m_D_ID_DEPOSITO = m_ID_DEPOSITO;
            rs.m_C_F_VALORE = m_CAUSALE.Get_F_VALORE();
            rs.m_C_F_QUANTITA = m_CAUSALE.Get_F_QUANTITA();
            rs.m_C_F_ESIST_ATTUALE = m_CAUSALE.Get_F_ESIST_ATTUALE();
            rs.m_C_F_INVENTARIO_INIZIALE = m_CAUSALE.Get_F_INVENTARIO_INIZIALE();
            rs.m_C_F_INVESTIMENTO = m_CAUSALE.Get_F_INVESTIMENTO();
            rs.m_C_F_RICAVO = m_CAUSALE.Get_F_RICAVO();
            rs.m_C_F_RESO_QUANTITA = m_CAUSALE.Get_F_RESO_QUANTITA();
            rs.m_C_F_RESO_VALORE = m_CAUSALE.Get_F_RESO_VALORE();
            rs.m_C_F_ORDINE_DA_CLIENTE = m_CAUSALE.Get_F_ORDINE_DA_CLIENTE();
            rs.m_C_F_ORDINE_AL_FORNITORE = m_CAUSALE.Get_F_ORDINE_AL_FORNITORE();
            // Compiled only for sets that have this column, so the same template serves families
            // without it.
            if constexpr (requires { rs.m_C_F_MOVIMENTA_CARBURANTE; })
                rs.m_C_F_MOVIMENTA_CARBURANTE = m_CAUSALE.Get_F_MOVIMENTA_CARBURANTE();
            rs.m_C_F_LISTINO = m_CAUSALE.Get_F_LISTINO();
            rs.m_C_F_MODIFICA_LISTINO = m_CAUSALE.Get_F_MODIFICA_LISTINO();
            // Marks the row as kept; without it the sweep of an edited document would delete the
            // line just written.
            rs.m_MARCATORE = 1;
            rs.Update();
            // The line learns its key only after its row is written, and the counter moves on for
            // new rows alone. The origin links below need that key.
            if (nuova[size_t(i)])
                RigaDaScrivere(i)->Set_ID(chiave++);
        }
        rs.Close();
        // Second half of the sweep, needed only for an edit since a new document had no earlier
        // rows. The view's name is put into the text because a name cannot be bound, so the caller
        // must pass a fixed one.
        if (operation == DB_OP_EDIT)
            db->ExecuteSQL(
                QStringLiteral("DELETE FROM %1 WHERE (ID_DOCUMENTO = ?) AND (MARCATORE = 0)").arg(vista),
                documento);
        // The document each imported line came from (its row posts the line again).
        for (int i = 0; i < n; ++i) {
            // Runs after all rows are written, when new lines have their keys. A line whose origin
            // is this same document gets no link. The statement inserts nothing if the origin
            // document is gone or the line already has a link, so saving again adds no duplicate
            // and keeps the first origin.
            const CDomainVoceDocumento* line = m_DETTAGLIO->GetAt(i);
            if (line && line->Get_ID() > 0 && line->Get_ID_DOCUMENTO_ORIGINE() > 0 &&
                line->Get_ID_DOCUMENTO_ORIGINE() != m_ID)
                db->ExecuteSQL(QStringLiteral("INSERT INTO VOCE_DOCUMENTO_ORIGINE (ID_VOCE_DOCUMENTO, "
                                              "ID_DOCUMENTO_ORIGINE) SELECT ?, D.ID FROM DOCUMENTO D WHERE D.ID = ? "
                                              "AND NOT EXISTS (SELECT 1 FROM VOCE_DOCUMENTO_ORIGINE O WHERE "
                                              "O.ID_VOCE_DOCUMENTO = ?)"),
                               {qlonglong(line->Get_ID()), qlonglong(line->Get_ID_DOCUMENTO_ORIGINE()),
                                qlonglong(line->Get_ID())});
        }
        return true;
    });
}
