/*
 * Steps through the partners matching a typed text, one per click, and selects each in the parent
 * tree pane. The derived panes supply the recordset and read the id and name from its current row,
 * while the layout, messages and cursor handling are here. The open recordset and the text it was
 * opened for are kept together between clicks, and a different text starts a new search.
 */
#include "partners/partners/CDlgRicercaAziendaTesto.h"

#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgTreeAziende.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CExceptionReport.h"
#include "platform/CRecordset.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRicercaAziendaTesto, CDorvoChildDialog)

CDlgRicercaAziendaTesto::CDlgRicercaAziendaTesto(UINT templateId, const QString& frame, const QString& label,
                                                 int editId, int buttonId, CDlgTreeAziende* parent,
                                                 CDatabase* database, int maxLength, bool upper, bool digits)
    : CDorvoChildDialog(templateId, parent, database), m_pParent(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(frame, this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(label, group));
    m_edit = FormFields::NewEdit(group, maxLength, upper);
    if (digits)
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    CDialogItem::SetID(m_edit, editId);
    row->addWidget(m_edit, 1);
    m_btnTrova = new QPushButton(QStringLiteral("Trova Successivo"), group);
    CDialogItem::SetID(m_btnTrova, buttonId);
    row->addWidget(m_btnTrova);
    layout->addWidget(group);
    // The click handler catches nothing itself, so exceptions from opening or moving through the
    // recordset are left to this wrapper.
    connect(m_btnTrova, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedTrovaSuccessivo(); }));
}

CDlgRicercaAziendaTesto::~CDlgRicercaAziendaTesto() = default;

void CDlgRicercaAziendaTesto::OnBnClickedTrovaSuccessivo() {
    const QString text = m_edit->text();
    if (text.isEmpty()) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Inserire il testo da ricecare");
        request.caption = QStringLiteral("Attenzione");
        request.type = MB_OK | MB_ICONWARNING;
        request.parent = this;
        CMessageBoxService::Show(request);
        m_edit->setFocus();
        return;
    }
    // A changed text drops the old cursor. With three matches for "ROS%", clicks one to three
    // select them and the fourth reports the end; typing "BIA%" then starts again from its first
    // match.
    if (text != m_strTesto && m_rs)
        m_rs.reset();
    m_strTesto = text;
    if (!m_rs) {
        // The recordset goes into m_rs only once it is open. If Open throws, m_rs stays empty and
        // the next click tries again.
        auto rs = NewRecordset();
        rs->setFilterParams({PartnerSearchText::Typed(m_strTesto)});
        rs->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        m_rs = std::move(rs);
    }
    // Covers both a search with no match and one whose matches are used up. The recordset stays at
    // its end, so the same text gives this message again.
    if (m_rs->IsEOF()) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Ricerca terminata");
        request.caption = QStringLiteral("Esito ricerca");
        request.type = MB_OK | MB_ICONWARNING;
        request.parent = this;
        CMessageBoxService::Show(request);
        return;
    }
    long id = -1;
    QString name;
    Current(*m_rs, id, name);
    m_pParent->SelectAzienda(static_cast<unsigned int>(id), name);
    // Moves on only after the row has been read and selected, leaving the cursor on the match for
    // the next click or at the end.
    m_rs->MoveNext();
}
