/*
 * Guards the deletion of payment and bank records and supplies two small helpers, the decimals of
 * totals and a scoped wait cursor. Each kind of record has an array of the tables that may refer
 * to it, published as a span. RefuseDeleteWhenUsed passes such a span to DescribeUses, which
 * counts the referring rows table by table, and turns a text that is not empty into a warning and
 * a refusal.
 */
#include "partners/tables/CommercialUi.h"

#include "data/core/CConfigReader.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QStringList>
#include <algorithm>

namespace CommercialUi {

namespace {

const Use kFormula[] = {
    {"AZIENDA", "ID_FORMULA_PAGAMENTO = ?", "anagrafica", "anagrafiche"},
    {"DOCUMENTO", "ID_FORMULA_PAGAMENTO = ?", "documento", "documenti"},
    {"SCADENZARIO", "ID_FORMULA_PAGAMENTO = ?", "scadenzario", "scadenzari"},
};
// EFFETTO keeps this key in a column with another name, so the condition cannot be derived from
// the kind of record.
const Use kTipo[] = {
    {"VOCE_FORMULA_PAGAMENTO", "ID_TIPO_PAGAMENTO = ?", "rata di condizione di pagamento",
     "rate di condizioni di pagamento"},
    {"SCADENZA", "ID_TIPO_PAGAMENTO = ?", "scadenza", "scadenze"},
    {"EFFETTO", "ID_TIPO_EFFETTO = ?", "effetto", "effetti"},
    {"PAGAMENTO_BANCO", "ID_TIPO_PAGAMENTO = ?", "pagamento al banco", "pagamenti al banco"},
    {"VOCE_GIORNALE_CASSA", "ID_TIPO_PAGAMENTO = ?", "voce del giornale di cassa", "voci del giornale di cassa"},
};
// These tables refer to a BANCA_AGENZIA row and not to the bank, so the subquery reaches the bank
// through it. The condition still has just one "?", because DescribeUses binds a single id.
#define CORVA_VIA_BANCA "ID_BANCA_AGENZIA IN (SELECT ID FROM BANCA_AGENZIA WHERE ID_BANCA = ?)"
const Use kBanca[] = {
    {"AZIENDA", CORVA_VIA_BANCA, "anagrafica", "anagrafiche"},
    {"DOCUMENTO", CORVA_VIA_BANCA, "documento", "documenti"},
    {"CONTO", CORVA_VIA_BANCA, "conto", "conti"},
};
#undef CORVA_VIA_BANCA
const Use kAgenzia[] = {
    {"AZIENDA", "ID_BANCA_AGENZIA = ?", "anagrafica", "anagrafiche"},
    {"DOCUMENTO", "ID_BANCA_AGENZIA = ?", "documento", "documenti"},
    {"CONTO", "ID_BANCA_AGENZIA = ?", "conto", "conti"},
};
const Use kConto[] = {
    {"EFFETTO", "ID_CONTO = ?", "effetto", "effetti"},
    {"VOCE_GIORNALE_CASSA", "ID_CONTO = ?", "voce del giornale di cassa", "voci del giornale di cassa"},
};

} // namespace

// The spans take their length from the arrays, so an entry added above is checked without a change
// here.
const std::span<const Use> kUsiFormulaPagamento(kFormula);
const std::span<const Use> kUsiTipoPagamento(kTipo);
const std::span<const Use> kUsiBanca(kBanca);
const std::span<const Use> kUsiBancaAgenzia(kAgenzia);
const std::span<const Use> kUsiConto(kConto);

QString DescribeUses(CDatabase* database, std::span<const Use> uses, long id) {
    QStringList found;
    for (const Use& use : uses) {
        CODBCRecordset set(database);
        set.m_strFilter = QString::fromLatin1(use.condition);
        set.setFilterParams({qlonglong(id)});
        const QByteArray sql = QByteArrayLiteral("SELECT COUNT(*) FROM ") + use.table;
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
        const long count = set.IsEOF() ? 0 : set.GetString(0).toLong();
        set.Close();
        // Tables without referring rows are left out, and a count of 1 takes the singular: counts
        // 2, 0, 1 for kFormula give "2 anagrafiche, 1 scadenzario".
        if (count > 0)
            found << QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? use.one : use.many));
    }
    return found.join(QStringLiteral(", "));
}

bool RefuseDeleteWhenUsed(QWidget* owner, CDatabase* database, const QString& subject, std::span<const Use> uses,
                          long id) {
    QString described;
    try {
        described = DescribeUses(database, uses, id);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
        // With the uses unknown the answer is still true, so a caller that obeys it keeps the
        // record.
        return true;
    }
    if (described.isEmpty())
        return false;
    // The two-argument arg fills both places in one pass, so a "%2" inside the subject is not
    // taken for a placeholder.
    CMessageBoxUtility::AfxMessageBox(
        owner,
        QStringLiteral("ATTENZIONE!\n\nImpossibile eliminare %1: è in uso in %2.\nNon è stato eliminato nulla.")
            .arg(subject, described),
        MB_ICONEXCLAMATION);
    return true;
}

int PrecisioneTotali(CDatabase* database) {
    QString value;
    try {
        value = CConfigReader::GetParam(database, QStringLiteral("precisione/totali"));
    } catch (const CDBException&) {
    }
    // A failed read leaves the value empty and ends here too, as does a value of blanks.
    if (value.trimmed().isEmpty())
        return 2;
    // Values out of range move to the nearest limit: 8 becomes 6 and -1 becomes 0.
    return std::clamp(CConfigReader::ToInt(value), 0, 6);
}

CBusyCursor::CBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Takes off the one cursor its constructor pushed, also when an exception leaves the scope; nested
// objects work because Qt keeps override cursors on a stack.
CBusyCursor::~CBusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace CommercialUi
