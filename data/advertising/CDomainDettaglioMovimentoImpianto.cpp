/*
 * Holds the lines of one site movement and keeps its rows in step with them. A store runs as one
 * all-or-nothing write: ScriviVoci writes the lines and collects their keys, then EliminaVoci
 * deletes the movement's rows with other keys. The movement's key must be set before loading or
 * storing, because it selects the rows to read, is copied into each line and limits the deletion.
 * Storing an emptied list as an edit therefore deletes all the movement's rows.
 */
#include "data/advertising/CDomainDettaglioMovimentoImpianto.h"
#include "advertising/CVoceMovimentoImpiantoCompSet.h"
#include "advertising/CVoceMovimentoImpiantoSet.h"
#include "data/advertising/RowAccess.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/DeleteRowsNotKept.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <stdexcept>

CDomainDettaglioMovimentoImpianto::CDomainDettaglioMovimentoImpianto(CDatabase* database)
    : CDomainClass(database) {}

CDomainDettaglioMovimentoImpianto::~CDomainDettaglioMovimentoImpianto() = default;

int CDomainDettaglioMovimentoImpianto::Add(const CDomainVoceMovimentoImpianto& voce) {
    m_voci.append(voce);
    // The line is already appended, so its index is the size less one: the third line added gets
    // 2.
    return static_cast<int>(m_voci.size()) - 1;
}

// The reference points into the list itself, so it must not be kept across Add, DB_Load or
// RemoveAll.
CDomainVoceMovimentoImpianto& CDomainDettaglioMovimentoImpianto::GetAt(int index) {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("CDomainDettaglioMovimentoImpianto::GetAt: index out of range");
    return m_voci[index];
}

const CDomainVoceMovimentoImpianto& CDomainDettaglioMovimentoImpianto::GetAt(int index) const {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("CDomainDettaglioMovimentoImpianto::GetAt: index out of range");
    return m_voci[index];
}

bool CDomainDettaglioMovimentoImpianto::DB_Load() {
    if (m_ID_MOVIMENTO_IMPIANTO < 1)
        return false;
    CVoceMovimentoImpiantoCompSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_MOVIMENTO_IMPIANTO = %1").arg(m_ID_MOVIMENTO_IMPIANTO);
    rs.m_strSort = QStringLiteral("ID");
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDomainVoceMovimentoImpianto voce(GetDatabase());
        voce.FromRecordset(rs);
        m_voci.append(voce);
    }
    return true;
}

bool CDomainDettaglioMovimentoImpianto::DB_Update(EDB_Operation operation) {
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    // The lines are stored all or none; a failure gives the lines their keys back.
    const QList<CDomainVoceMovimentoImpianto> before = m_voci;
    // A new line must not keep its key after a failure: the next store would take it for a stored
    // line, look for a row that was rolled back and throw.
    try {
        return CAllOrNothingWrite::Run(
            GetDatabase(), [&] { return operation == DB_OP_DELETE ? EliminaVoci({}) : ScriviVoci(); });
    } catch (...) {
        m_voci = before;
        throw;
    }
}

bool CDomainDettaglioMovimentoImpianto::ScriviVoci() {
    QList<long> keep;
    CVoceMovimentoImpiantoSet rs(GetDatabase());
    // The one set, opened on the first line's row and queried again for each next one.
    const auto select = [&rs](long id) {
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        if (rs.IsOpen())
            rs.Requery();
        else
            rs.Open();
    };
    for (CDomainVoceMovimentoImpianto& voce : m_voci) {
        // Each line takes the movement's key just before it is written, so a movement that has
        // only now received its key passes it on.
        voce.Set_ID_MOVIMENTO_IMPIANTO(m_ID_MOVIMENTO_IMPIANTO);
        if (voce.Get_ID() > 0) {
            select(voce.Get_ID());
            if (rs.IsEOF())
                throw CDBException(
                    -1,
                    QStringLiteral("La riga %1 del movimento impianti non esiste più.").arg(voce.Get_ID()));
            rs.Edit();
        } else {
            voce.Set_ID(
                advertising::NextKey(GetDatabase(), QStringLiteral("GET_ID_VOCE_MOVIMENTO_IMPIANTO")));
            // AddNew needs an open set, and the first line may be a new one, so the set is opened
            // on the new key first.
            select(voce.Get_ID());
            rs.AddNew();
        }
        voce.ToRecordset(rs);
        rs.Update();
        keep.append(voce.Get_ID());
    }
    rs.Close();
    return EliminaVoci(keep);
}

bool CDomainDettaglioMovimentoImpianto::EliminaVoci(const QList<long>& keep) {
    db_rows::DeleteRowsNotKept(GetDatabase(), QStringLiteral("VOCE_MOVIMENTO_IMPIANTO"), QStringLiteral("ID"),
                               QStringLiteral("ID_MOVIMENTO_IMPIANTO"), m_ID_MOVIMENTO_IMPIANTO, keep);
    // A movement that had no rows to delete answers true as well.
    return true;
}
