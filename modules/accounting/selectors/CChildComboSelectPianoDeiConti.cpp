/*
 * Finds and offers the charts of accounts of a company, both as a child selector and as a plain
 * bean combo. The two share the lookups by id and by year, AnnoDelPiano and PianoDellAnno, which
 * let database errors pass; the public methods around them catch the error, show it and report -1.
 * Holding an id and showing it are separate steps, so after SetIDDaAnno the caller still has to
 * load and select. The company must be set before a lookup or a load, because both filter by it.
 */
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"

#include "accounting/CPianoDeiContiSet.h"
#include "accounting/charts/CDlgListaPianoDeiConti.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/BeanComboLoad.h"
#include "partners/partners/ComboSelectPicker.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"

IMPLEMENT_DYNCREATE(CChildComboSelectPianoDeiConti, CDorvoAutoChildComboSelect)

namespace {

// The ANNO of the chart; -1 when there is none. Database errors pass.
long AnnoDelPiano(CDatabase* database, long id) {
    // An id of no existing chart, such as -1 for no selection, simply finds no row and ends in the
    // same -1.
    CPianoDeiContiSet rs(database);
    rs.m_strFilter = QStringLiteral("( ID = ? ) ");
    rs.addFilterParam(qlonglong(id));
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    return rs.IsEOF() ? -1 : rs.m_ANNO;
}

} // namespace

CChildComboSelectPianoDeiConti::CChildComboSelectPianoDeiConti(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database),
      m_lIdSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()) {
    SetTableName(QStringLiteral("PIANO_DEI_CONTI"));
    SetDataColumnName(QStringLiteral("ID"));
    // The order of the columns matters: GetAnno reads column 0 and GetDescrizione column 1.
    AddColumn(40, CDorvoAutoComboBox::alignLeft, QStringLiteral("ANNO"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaPianoDeiConti));
}

// The year is taken in local time, so it turns at local midnight: 23:30 UTC on 31 December 2025 is
// already 2026 one hour further east.
long CChildComboSelectPianoDeiConti::AnnoCorrente() {
    const QDateTime now = CClock::Now().toLocalTime();
    return now.isValid() ? now.date().year() : -1;
}

long CChildComboSelectPianoDeiConti::PianoDellAnno(CDatabase* database, long idSocieta, long anno) {
    CPianoDeiContiSet rs(database);
    rs.m_strFilter = QStringLiteral("( ID_SOCIETA = ? ) AND ( ANNO = ? ) ");
    // The values are bound in the order of the question marks, company first and year second.
    rs.setFilterParams({qlonglong(idSocieta), qlonglong(anno)});
    // Only the first row is read, so this sort is what makes the lowest ID win: with charts 10 and
    // 12 for the same year the result is 10.
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    return rs.IsEOF() ? -1 : rs.m_ID;
}

long CChildComboSelectPianoDeiConti::GetAnnoDaID() {
    try {
        return AnnoDelPiano(GetDatabase(), GetID());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return -1;
}

long CChildComboSelectPianoDeiConti::SetIDDaAnno(long anno) {
    // Cleared before the query, so that a database error leaves no chart held instead of the one
    // of another year.
    SetID(-1);
    try {
        SetID(PianoDellAnno(GetDatabase(), m_lIdSocieta, anno));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return GetID();
}

// The id stays at -1 if the query fails or finds nothing, and is then set and shown like any other
// result, so an earlier choice does not survive.
void CChildComboSelectPianoDeiConti::SelectCurrent() {
    long id = -1;
    try {
        id = PianoDellAnno(GetDatabase(), m_lIdSocieta, AnnoCorrente());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    SetID(id);
    Select();
}

// The name alone triggers the action; the value is not used and may be null.
void CChildComboSelectPianoDeiConti::SetVirtualProperty(const QString& name, void*) {
    if (name == QLatin1String("pianoDeiContiCorrente"))
        SelectCurrent();
}

QString CChildComboSelectPianoDeiConti::OnEventQueryWhere() {
    // A number of our own: nothing from outside reaches the text.
    return QStringLiteral(" ( ID_SOCIETA = %1 ) ").arg(m_lIdSocieta);
}

void CChildComboSelectPianoDeiConti::OnEventClickSelect() {
    RunComboSelectPicker<CDlgListaPianoDeiConti>(*this, [](CDlgListaPianoDeiConti&) {});
}

// --- CBeanComboPianoDeiConti -----------------------------------------------------------

CBeanComboPianoDeiConti::CBeanComboPianoDeiConti(CDatabase* database) : CBeanComboLongData(database) {}

// The rows arrive by description, not by ID, so the lowest ID has to be found by comparison. If
// chart 12 comes first and chart 10 later, both of year m_lAnno, the default becomes 12 and then
// 10. SetAnno therefore has to be called before the load; a later change does not move
// m_lDefaultID.
void CBeanComboPianoDeiConti::CaricaElementi() {
    m_lDefaultID = -1;
    // Sorted by description; the chart of the year is the lowest ID among those of that year.
    LoadBeanComboRows<CPianoDeiContiSet>(
        GetDatabase(), QStringLiteral("ID_SOCIETA = ?"), {qlonglong(m_lIdSocieta)},
        QStringLiteral("DESCRIZIONE, ID"), [this](CPianoDeiContiSet& rs) {
            AggiungiElemento(rs.m_DESCRIZIONE, rs.m_ID);
            if (rs.m_ANNO == m_lAnno && (m_lDefaultID == -1 || rs.m_ID < m_lDefaultID))
                m_lDefaultID = rs.m_ID;
        });
}

// Relies on the last load: before one, or when no chart had the wanted year, it holds -1.
int CBeanComboPianoDeiConti::SelezionaDefault() {
    m_lID = m_lDefaultID;
    return Seleziona();
}

long CBeanComboPianoDeiConti::GetAnnoDaID() {
    try {
        return AnnoDelPiano(GetDatabase(), m_lID);
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    return -1;
}

// Asks the database and not the loaded rows, so it works before any load and leaves m_lAnno and
// m_lDefaultID alone. The combo is not moved; that takes Seleziona.
long CBeanComboPianoDeiConti::SetIDDaAnno(long anno) {
    m_lID = -1;
    try {
        m_lID = CChildComboSelectPianoDeiConti::PianoDellAnno(GetDatabase(), m_lIdSocieta, anno);
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    return m_lID;
}
