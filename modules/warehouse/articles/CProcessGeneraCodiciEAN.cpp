#include "warehouse/articles/CProcessGeneraCodiciEAN.h"
#include "dblib/CEANCode.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "warehouse/articles/ArticleCodes.h"
#include <QList>
#include <QStringList>

// The statements of one run, prepared once on the process's connection and run for every
// article or garment with bound values. A failure raises CDBException with the engine's text.
class CProcessGeneraCodiciEAN::CStatements {
public:
    CStatements(CDatabase* db, const QString& row, const QString& lines)
        : m_next(db, QStringLiteral("EXECUTE PROCEDURE GET_CODICE_EAN")), m_row(db, row), m_lines(db, lines) {}
    // The next in-store code; empty (the user told) once the numbers have run out.
    QString NextCode() {
        if (!m_next.First())
            throw CDBException(-1, QStringLiteral("GET_CODICE_EAN non ha restituito alcun valore."));
        const qlonglong number = m_next.Value(0).toLongLong();
        const QString code =
            number < 0 ? QString()
                       : CEANCode::CreateEAN13(static_cast<unsigned long>(number), QStringLiteral("21"));
        if (code.isEmpty())
            AfxMessageBox(ArticleCodes::EANExhaustedMessage(), MB_ICONEXCLAMATION);
        return code;
    }
    void Write(const QVariantList& values) {
        m_row.Run(values);
        m_lines.Run(values);
    }

private:
    CSqlStatement m_next;
    CSqlStatement m_row;
    CSqlStatement m_lines;
};

CProcessGeneraCodiciEAN::CProcessGeneraCodiciEAN(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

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
        CStatements statements(
            db, QStringLiteral("UPDATE ARTICOLO SET CODICE_EAN = ? WHERE ID = ?"),
            QStringLiteral("UPDATE VOCI_DOCUMENTO SET CODICE_EAN = ? WHERE ID_ARTICOLO = ?"));
        for (const QString& id : articoli) {
            const QString codice = statements.NextCode();
            if (codice.isEmpty()) {
                RollbackControlledTrans();
                return false;
            }
            statements.Write({codice, id});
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
        CStatements statements(
            db,
            QStringLiteral("UPDATE CAPO SET CODICE_EAN = ? WHERE ID_ARTICOLO = ? AND ID_SCALA_TAGLIA = ? "
                           "AND ID_TAGLIA = ? AND ID_COLORE = ?"),
            QStringLiteral("UPDATE VOCI_DOCUMENTO SET CODICE_EAN = ? WHERE ID IN (SELECT ID_VOCE_DOCUMENTO "
                           "FROM VOCI_DOCUMENTO_MODA WHERE ID_ARTICOLO = ? AND ID_SCALA_TAGLIA = ? "
                           "AND ID_TAGLIA = ? AND ID_COLORE = ?)"));
        for (const QVariantList& capo : capi) {
            const QString codice = statements.NextCode();
            if (codice.isEmpty()) {
                RollbackControlledTrans();
                return false;
            }
            statements.Write(QVariantList{codice} + capo);
        }
        CommitControlledTrans();
        return true;
    } catch (const CDBException& e) {
        RollbackControlledTrans();
        ReportError(e);
        return false;
    }
}
