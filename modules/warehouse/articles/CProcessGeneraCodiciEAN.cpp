#include "warehouse/articles/CProcessGeneraCodiciEAN.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "warehouse/articles/ArticleCodes.h"
#include <QList>
#include <QStringList>

CProcessGeneraCodiciEAN::CProcessGeneraCodiciEAN(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}

bool CProcessGeneraCodiciEAN::Run() {
    switch (m_lModulo) {
    case 4:
        return GeneraCodiciEANMagazzino();
    case 19:
        return GeneraCodiciEANMagazzinoModa();
    default:
        return false;
    }
}

// The rows lacking a code are read first, in key order, and then given a code each: every
// value is bound, so a quote in an article code is only a character. An EAN code that is NULL
// or blank counts as none.
bool CProcessGeneraCodiciEAN::GeneraCodiciEANMagazzino() {
    CDatabase* db = GetDatabase();
    try {
        BeginControlledTrans();
        QStringList articoli;
        {
            CODBCRecordset rs(db);
            rs.Open("SELECT ID FROM ARTICOLO WHERE CODICE_EAN IS NULL OR TRIM(CODICE_EAN) = '' ORDER BY ID",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            for (; !rs.IsEOF(); rs.MoveNext())
                articoli << rs.GetString(0);
            rs.Close();
        }
        for (const QString& id : articoli) {
            const QString codice = ArticleCodes::NextInStoreEAN(db);
            if (codice.isEmpty()) {
                RollbackControlledTrans();
                return false;
            }
            db->ExecuteSQL(QStringLiteral("UPDATE ARTICOLO SET CODICE_EAN = ? WHERE ID = ?"), {codice, id});
            db->ExecuteSQL(QStringLiteral("UPDATE VOCI_DOCUMENTO SET CODICE_EAN = ? WHERE ID_ARTICOLO = ?"), {codice, id});
        }
        CommitControlledTrans();
        return true;
    } catch (const CDBException& e) {
        RollbackControlledTrans();
        ReportError(e);
        return false;
    }
}

bool CProcessGeneraCodiciEAN::GeneraCodiciEANMagazzinoModa() {
    CDatabase* db = GetDatabase();
    try {
        BeginControlledTrans();
        // article, size scale, size, colour
        QList<QVariantList> capi;
        {
            CODBCRecordset rs(db);
            rs.Open("SELECT ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE FROM CAPO "
                    "WHERE CODICE_EAN IS NULL OR TRIM(CODICE_EAN) = '' "
                    "ORDER BY ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            for (; !rs.IsEOF(); rs.MoveNext())
                capi << QVariantList{rs.GetString(0), rs.GetString(1), rs.GetString(2), rs.GetString(3)};
            rs.Close();
        }
        for (const QVariantList& capo : capi) {
            const QString codice = ArticleCodes::NextInStoreEAN(db);
            if (codice.isEmpty()) {
                RollbackControlledTrans();
                return false;
            }
            const QVariantList valori = QVariantList{codice} + capo;
            db->ExecuteSQL(QStringLiteral("UPDATE CAPO SET CODICE_EAN = ? WHERE ID_ARTICOLO = ? AND ID_SCALA_TAGLIA = ? "
                                          "AND ID_TAGLIA = ? AND ID_COLORE = ?"),
                           valori);
            db->ExecuteSQL(QStringLiteral("UPDATE VOCI_DOCUMENTO SET CODICE_EAN = ? WHERE ID IN (SELECT ID_VOCE_DOCUMENTO "
                                          "FROM VOCI_DOCUMENTO_MODA WHERE ID_ARTICOLO = ? AND ID_SCALA_TAGLIA = ? "
                                          "AND ID_TAGLIA = ? AND ID_COLORE = ?)"),
                           valori);
        }
        CommitControlledTrans();
        return true;
    } catch (const CDBException& e) {
        RollbackControlledTrans();
        ReportError(e);
        return false;
    }
}
