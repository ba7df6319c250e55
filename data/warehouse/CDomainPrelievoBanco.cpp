/*
 * Keeps a till withdrawal as one PRELIEVO_BANCO row and its counted pieces as rows of
 * PRELIEVO_BANCO_MONETA. Loading reads the withdrawal first and goes on to the pieces only if it
 * exists. Saving runs Store inside one all-or-nothing write: old pieces out, withdrawal written,
 * pieces inserted under its key. An add gets that key during the save, so the object's key has to
 * be put back when the save fails.
 */
#include "data/warehouse/CDomainPrelievoBanco.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDatabase.h"
#include "warehouse/CPrelievoBancoMonetaSet.h"
#include "warehouse/CPrelievoBancoSet.h"
#include "data/warehouse/DomainPayments.h"
#include "data/warehouse/DomainRows.h"

using namespace domain_payments;

CDomainPrelievoBanco::CDomainPrelievoBanco(CDatabase* database) : CDomainClass(database), m_pezzi(database) {
    m_DATA = NullDate();
}

CDomainPrelievoBanco::~CDomainPrelievoBanco() = default;

void CDomainPrelievoBanco::Set_VALORE(const Decimal& value) {
    m_VALORE = Rounded(value, kDecimaliBanco);
}

void CDomainPrelievoBanco::FromRecordSet(const CPrelievoBancoSet& rs) {
    m_ID = rs.m_ID;
    m_ID_SOCIETA = ReadKey(rs, rs.m_ID_SOCIETA);
    m_ID_POSTAZIONE = rs.m_ID_POSTAZIONE;
    m_VALORE = ReadAmount(rs.m_VALORE, kDecimaliBanco);
    m_DATA = ReadDate(rs, rs.m_DATA);
    m_ID_COLLABORATORE = ReadKey(rs, rs.m_ID_COLLABORATORE);
}

void CDomainPrelievoBanco::ToRecordSet(CPrelievoBancoSet& rs) const {
    rs.m_ID = m_ID;
    WriteKey(rs, rs.m_ID_SOCIETA, m_ID_SOCIETA);
    rs.m_ID_POSTAZIONE = m_ID_POSTAZIONE;
    rs.m_VALORE = m_VALORE.ToStoredString();
    WriteDate(rs, rs.m_DATA, m_DATA);
    // Collaborator keys come from the generator and start at 1: 0, like -1, is no collaborator.
    WriteKey(rs, rs.m_ID_COLLABORATORE, m_ID_COLLABORATORE);
}

bool CDomainPrelievoBanco::DB_Load() {
    const bool found = domain_rows::ReadRows<CPrelievoBancoSet>(GetDatabase(), QStringLiteral("ID = ?"),
                                                                {qlonglong(m_ID)}, {}, true,
                                                                [this](const CPrelievoBancoSet& rs) { FromRecordSet(rs); });
    // Leaves before touching m_pezzi, so a failed load keeps the pieces held so far.
    if (!found)
        return false;
    domain_rows::ReadRows<CPrelievoBancoMonetaSet>(GetDatabase(), QStringLiteral("ID_PRELIEVO = ?"),
                                                   {qlonglong(m_ID)}, {}, false,
                                                   [this](const CPrelievoBancoMonetaSet& rs) {
                                                       CDomainPezzoMoneta piece(GetDatabase());
                                                       piece.Set_ID_PEZZO_MONETA(rs.m_ID_PEZZO_MONETA);
                                                       piece.Set_NUMERO_MONETE(rs.m_NUMERO);
                                                       m_pezzi.Add(piece);
                                                   });
    return true;
}

bool CDomainPrelievoBanco::DB_Update(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    if (!db)
        return false;
    // The withdrawal and its pieces are stored all or none; the caller gets the error.
    const long idBefore = m_ID;
    // Store changes m_ID before all rows are written. If an add moves it from -1 to 57 and a piece
    // then fails to insert, the object returns to -1 and does not point to a row that was never
    // kept.
    try {
        return CAllOrNothingWrite::Run(db, [&] { return Store(operation); });
    } catch (...) {
        m_ID = idBefore; // the key it was given is gone with the rows
        throw;
    }
}

bool CDomainPrelievoBanco::Store(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    // Runs for edit and delete alike. An edit does not match old pieces to new ones: it removes
    // them all here and inserts the current list at the end.
    if (operation != DB_OP_ADDNEW)
        db->ExecuteSQL(QStringLiteral("DELETE FROM PRELIEVO_BANCO_MONETA WHERE ID_PRELIEVO = ?"), {qlonglong(m_ID)});
    if (operation == DB_OP_DELETE) {
        db->ExecuteSQL(QStringLiteral("DELETE FROM PRELIEVO_BANCO WHERE ID = ?"), {qlonglong(m_ID)});
        return true;
    }
    CPrelievoBancoSet rs(db);
    // On an add the new key must be in m_ID from here on, since ToRecordSet copies it into the row
    // and the pieces take it as ID_PRELIEVO. On an edit a missing row ends in an exception rather
    // than a plain false, so the deletion of the pieces above is undone as well.
    if (!OpenForWrite(rs, m_ID, operation == DB_OP_ADDNEW, QStringLiteral("GET_ID_PRELIEVO_BANCO")))
        throw CDBException(-1,
                           QStringLiteral("Il prelievo %1 non è più presente nella base dati.").arg(m_ID));
    ToRecordSet(rs);
    rs.Update();
    rs.Close();
    // The pieces are copied out by index into the list handed to InsertRows. A withdrawal with
    // nothing counted gives an empty list and is stored alone.
    QVector<CDomainPezzoMoneta> pieces;
    for (int i = 0; i < m_pezzi.GetSize(); ++i)
        pieces.append(m_pezzi.GetAt(i));
    domain_rows::InsertRows<CPrelievoBancoMonetaSet>(
        db, QStringLiteral("ID_PRELIEVO"), pieces,
        [this](CPrelievoBancoMonetaSet& r, const CDomainPezzoMoneta& p) {
            r.m_ID_PRELIEVO = m_ID;
            r.m_ID_PEZZO_MONETA = p.Get_ID_PEZZO_MONETA();
            r.m_NUMERO = p.Get_NUMERO_MONETE();
        });
    return true;
}
