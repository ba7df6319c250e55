/*
 * Edits one postal zone, with its values held in string members that DoDataExchange ties to the
 * fields. Loading either reads the row by id or, for a new zone, completes the province it was
 * given with its region. The province is not typed: the pick button opens a list and copies the
 * chosen names into the members. Saving writes those members through the same recordset class,
 * under a fresh key for a new zone or under the current id for a change. Database errors are shown
 * in a message, and a failed save returns false.
 */
#include "partners/tables/CDlgZonaPostale.h"

#include "core/CProvinciaCompletaSet.h"
#include "core/CZonaPostaleCompletaSet.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgZonaPostale, CDorvoFormDialog)

CDlgZonaPostale::CDlgZonaPostale(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5459, parent, database) {
    setWindowTitle(QStringLiteral("zona postale/comune"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editCap = FormFields::NewEdit(this, 5, true);
    m_editNome = FormFields::NewEdit(this, 100, true);
    m_editSigla = FormFields::NewEdit(this, 0, false, true);
    m_editProvincia = FormFields::NewEdit(this, 0, false, true);
    m_editRegione = FormFields::NewEdit(this, 0, false, true);
    m_btnProvincia = FormFields::NewPickButton(this);
    form->addRow(QStringLiteral("Cap"), m_editCap);
    form->addRow(QStringLiteral("Nome"), m_editNome);
    form->addRow(QStringLiteral("Sigla"), m_editSigla);
    auto* province = new QHBoxLayout;
    province->addWidget(m_editProvincia);
    province->addWidget(m_btnProvincia);
    form->addRow(QStringLiteral("Provincia"), province);
    form->addRow(QStringLiteral("Regione"), m_editRegione);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    FormFields::PaintMandatoryChoice(m_editProvincia);
    FormFields::PaintMandatoryChoice(m_editRegione);
    connect(m_btnProvincia, &QPushButton::clicked, this, [this] { OnListaProvincia(); });
}

void CDlgZonaPostale::DoDataExchange(CDataExchange* pDX) {
    // UpdateData(TRUE) copies the fields into these members and UpdateData(FALSE) copies them
    // back, so code that changes a member must call the latter for it to show.
    DDX_Text(pDX, m_editCap, m_strCap);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editSigla, m_strSiglaProvincia);
    DDX_Text(pDX, m_editProvincia, m_strNomeProvincia);
    DDX_Text(pDX, m_editRegione, m_strNomeRegione);
}

void CDlgZonaPostale::SetReadOnly(bool readOnly) {
    CDorvoFormDialog::SetReadOnly(readOnly);
    // The button changes the province through the members, not by typing, so it follows the
    // read-only state together with the fields.
    m_btnProvincia->setEnabled(!readOnly);
}

bool CDlgZonaPostale::OnEventLoad() {
    try {
        // Only an existing zone has a row to read; for a new one m_lId holds no key yet.
        if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew) {
            CZonaPostaleCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(m_lId));
            rs.Open();
            if (!rs.IsEOF()) {
                m_strNome = rs.m_NOMEZONAPOSTALE;
                m_strCap = rs.m_CAP;
                m_strNomeProvincia = rs.m_NOMEPROVINCIA;
                m_strNomeRegione = rs.m_NOMEREGIONE;
            } else {
                // Deleted meanwhile from another workstation: the form never opens.
                return false;
            }
        } else if (!m_strSiglaProvincia.isEmpty() && m_strNomeRegione.isEmpty()) {
            // SetProvincia supplies the sigla and the province name but no region. The region is
            // looked up by sigla here, and stays empty if no province matches.
            CProvinciaCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("SIGLAPROVINCIA = ?");
            rs.addFilterParam(m_strSiglaProvincia);
            rs.Open();
            if (!rs.IsEOF())
                m_strNomeRegione = rs.m_NOMEREGIONE;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

void CDlgZonaPostale::OnListaProvincia() {
    CDlgListaProvincia list(this, GetDatabase());
    // Cancelling the list leaves the province as it was.
    if (list.DoModal() != IDOK)
        return;
    // Saves what has been typed so far. Without it, the UpdateData(FALSE) below would put the old
    // CAP and name back over the user's text.
    UpdateData(TRUE);
    m_strNomeProvincia = list.GetNomeProvincia();
    m_strNomeRegione = list.GetNomeRegione();
    m_strSiglaProvincia = list.GetSiglaProvincia();
    UpdateData(FALSE);
}

bool CDlgZonaPostale::OnEventNew() {
    try {
        CProcedureId id(GetDatabase());
        // The key is drawn before the row is written and kept in m_lId, so GetId gives the new
        // zone's id after the save.
        id.Open(QStringLiteral("GET_ID_ZONA_POSTALE"));
        m_lId = id.m_ID;
        id.Close();
        CZonaPostaleCompletaSet rs(GetDatabase());
        // The set is opened just to append to it; the filter keeps existing zones from being read.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = QString::number(m_lId);
        rs.m_CAP = m_strCap;
        // The province is given by the names of province and region and by its sigla, not by a
        // key.
        rs.m_NOMEPROVINCIA = m_strNomeProvincia;
        rs.m_NOMEREGIONE = m_strNomeRegione;
        rs.m_NOMEZONAPOSTALE = m_strNome;
        rs.m_SIGLAPROVINCIA = m_strSiglaProvincia;
        rs.Update();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

bool CDlgZonaPostale::OnEventUpdate() {
    try {
        CZonaPostaleCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            // Edit starts the change on the row found, the assignments replace its values, and
            // Update writes them.
            rs.Edit();
            rs.m_NOMEZONAPOSTALE = m_strNome;
            rs.m_CAP = m_strCap;
            rs.m_NOMEPROVINCIA = m_strNomeProvincia;
            rs.m_NOMEREGIONE = m_strNomeRegione;
            rs.Update();
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}
