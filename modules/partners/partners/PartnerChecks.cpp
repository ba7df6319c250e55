/*
 * Runs the checks in a fixed order and stops at the first one the user does not accept. An empty
 * name is refused outright. The later findings are Yes/No questions, and a Yes carries on with the
 * next check, so one save can ask several in a row. Nothing is written to the database or changed
 * in the given data: the outcome is the returned bool and the moved focus. Both duplicate searches
 * run inside one try block, so a database error in either ends the whole check.
 */
#include "partners/partners/PartnerChecks.h"

#include "controls/CCodiceFiscale.h"
#include "core/CAziendaSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QWidget>

namespace {

// The field pointers default to null, so a caller may leave one out and the check still runs,
// without moving the focus.
void Focus(QWidget* field) {
    if (field)
        field->setFocus();
}

// A Yes/No question; No moves the focus to the field.
bool Chiedi(QWidget* owner, const QString& text, QWidget* focus) {
    if (CMessageBoxUtility::AfxMessageBox(owner, text, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return true;
    Focus(focus);
    return false;
}

// Another partner carrying the value in the column, the first by id. Throws CDBException.
bool Duplicato(CDatabase* database, const char* column, const QString& value, long idAzienda, long& otherId,
               QString& otherName) {
    CAziendaSet rs(database);
    // The column name goes into the statement text, so it has to be a literal from this code. The
    // value and the id are bound in the order of the two question marks.
    rs.m_strFilter = QStringLiteral("( %1 = ? ) AND ( ID <> ? )").arg(QLatin1String(column));
    rs.addFilterParam(value);
    rs.addFilterParam(qlonglong(idAzienda));
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // Without a match otherId and otherName keep what they held before.
    if (rs.IsEOF())
        return false;
    otherId = rs.m_ID;
    otherName = rs.m_RAGIONESOCIALE;
    return true;
}

} // namespace

namespace PartnerChecks {

bool Controlla(QWidget* owner, CDatabase* database, const CCampi& c) {
    // The name is trimmed for the test alone: three blanks count as empty, but c keeps the text as
    // typed.
    if (c.ragioneSociale.trimmed().isEmpty()) {
        CMessageBoxUtility::AfxMessageBox(
            owner, QStringLiteral("ATTENZIONE!\n\nInserire la ragione sociale per il soggetto."),
            MB_ICONWARNING);
        Focus(c.editRagioneSociale);
        return false;
    }
    // Asked only when both codes are empty; one of them is enough to pass without a question.
    // After a Yes neither code has anything to check and the result is true.
    if (c.partitaIva.isEmpty() && c.codiceFiscale.isEmpty() &&
        !Chiedi(
            owner,
            QStringLiteral("Sia la PARTITA IVA che il CODICE FISCALE non sono stati specificati\nContinuare "
                           "comunque con l'operazione?"),
            c.editPartitaIva))
        return false;
    try {
        long otherId = 0;
        QString otherName;
        if (!c.partitaIva.isEmpty()) {
            if (c.controllaPartitaIva) {
                const QString domanda = CCodiceFiscale::DomandaPartitaIVA(c.partitaIva);
                if (!domanda.isEmpty() && !Chiedi(owner, domanda, c.editPartitaIva))
                    return false;
            }
            // The order of the two operands matters: Duplicato fills otherId and otherName before
            // the question is built from them.
            if (Duplicato(database, "PARTITAIVA", c.partitaIva, c.idAzienda, otherId, otherName) &&
                !Chiedi(owner,
                        QStringLiteral("Il soggetto %1 - %2 ha già associata questa PARTITA IVA!\nContinuare "
                                       "comunque l'operazione?")
                            .arg(otherId)
                            .arg(otherName),
                        c.editPartitaIva))
                return false;
        }
        if (c.codiceFiscale.isEmpty())
            return true;
        if (c.controllaCodiceFiscale) {
            const QString domanda = CCodiceFiscale::DomandaCodiceFiscale(c.codiceFiscale);
            if (!domanda.isEmpty() && !Chiedi(owner, domanda, c.editCodiceFiscale))
                return false;
        }
        if (Duplicato(database, "CODICEFISCALE", c.codiceFiscale, c.idAzienda, otherId, otherName) &&
            !Chiedi(owner,
                    QStringLiteral("Il soggetto %1 - %2 ha già associato questo CODICE FISCALE!\nContinuare "
                                   "comunque l'operazione?")
                        .arg(otherId)
                        .arg(otherName),
                    c.editCodiceFiscale))
            return false;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
    return true;
}

} // namespace PartnerChecks
