/*
 * Fills two combo boxes from the database and translates between their chosen items and record
 * IDs. Each item carries its ID as a qlonglong, which the selection looks up and the getters read
 * back. Companies are filled first, then the depots of one company, and selections come after,
 * since a fill drops whatever was chosen. Only pointers to the combos are kept, so these must
 * outlive the object.
 */
#include "fuel/masters/CFuelSiteSelectors.h"

#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CDatabase.h"

#include <QComboBox>
#include <QPalette>

CFuelSiteSelectors::CFuelSiteSelectors(QComboBox* company, QComboBox* depot, EDepotText text)
    : m_company(company), m_depot(depot), m_text(text) {}

void CFuelSiteSelectors::FillCompanies(CDatabase* database) {
    m_company->clear();
    m_depot->clear();
    CSocietaSet rs(database);
    rs.m_strSort = QStringLiteral("NOME");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        m_company->addItem(rs.m_NOME, qlonglong(rs.m_ID));
    rs.Close();
    // A combo box makes the first item added to it current, so that choice is taken back here
    // until a caller selects one.
    m_company->setCurrentIndex(-1);
}

void CFuelSiteSelectors::FillDepots(CDatabase* database, long company) {
    // Emptied before the query, so that a failure to open it leaves no depots of the previous
    // company behind.
    m_depot->clear();
    CSedeSocietaCompletaSet rs(database);
    rs.m_strFilter = QStringLiteral("IDSOCIETA = ?");
    rs.setFilterParams({qlonglong(company)});
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        m_depot->addItem(
            DepotText(m_text, rs.m_NOMETIPOSEDE, rs.m_NOMEZONAPOSTALE, rs.m_VIA, rs.m_SIGLAPROVINCIA),
            qlonglong(rs.m_ID));
    rs.Close();
    m_depot->setCurrentIndex(-1);
}

namespace {

bool SelectData(QComboBox* combo, long id) {
    // findData gives -1 for an unknown ID, and setting that index clears the choice, so an earlier
    // item does not stay selected.
    const int index = combo->findData(qlonglong(id));
    combo->setCurrentIndex(index);
    return index >= 0;
}

long SelectedData(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

} // namespace

bool CFuelSiteSelectors::SelectCompany(long id) {
    return SelectData(m_company, id);
}

bool CFuelSiteSelectors::SelectDepot(long id) {
    return SelectData(m_depot, id);
}

void CFuelSiteSelectors::SelectFirstDepot() {
    m_depot->setCurrentIndex(m_depot->count() > 0 ? 0 : -1);
}

long CFuelSiteSelectors::Company() const {
    return SelectedData(m_company);
}

long CFuelSiteSelectors::Depot() const {
    return SelectedData(m_depot);
}

QString CFuelSiteSelectors::DepotText(EDepotText text, const QString& siteType, const QString& zone,
                                      const QString& street, const QString& province) {
    // The four-argument arg fills all places in one pass, so a "%1" inside a value is left alone.
    // With Sede, 00100, Via Roma and RM the street order gives "Sede, 00100 Via Roma (RM)", the
    // province order "Sede, 00100 RM (Via Roma)".
    const QString format = QStringLiteral("%1, %2 %3 (%4)");
    return text == eStreetOrder ? format.arg(siteType, zone, street, province)
                                : format.arg(siteType, zone, province, street);
}

void CFuelSiteSelectors::PaintMandatory(QWidget* control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, QColor(235, 231, 254));
    palette.setColor(QPalette::Button, QColor(235, 231, 254));
    control->setPalette(palette);
}

long CFuelSiteSelectors::UserCompany() {
    return CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA();
}

long CFuelSiteSelectors::UserSite() {
    return CApplicationAdministrator::GetInstance()->GetUser()->GetIDSEDESOCIETA();
}
