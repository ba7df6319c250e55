/*
 * Finds one partner by its numeric code and selects it in the parent tree pane. Each click is a
 * complete search: the text is checked and parsed, the company row is read by id, and the
 * recordset closes with the handler, so nothing is kept between clicks. Every failure ends in a
 * warning box and leaves the tree's selection alone.
 */
#include "partners/partners/CDlgRicercaAziendaXCodice.h"

#include "core/CAziendaSet.h"
#include "partners/partners/CDlgTreeAziende.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRicercaAziendaXCodice, CDorvoChildDialog)

namespace {

// Shows a warning with only an OK button, owned by the given widget; the empty field, bad code, no
// match and database error cases all use it.
void Avviso(QWidget* owner, const QString& text, const QString& caption) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = owner;
    CMessageBoxService::Show(request);
}

} // namespace

CDlgRicercaAziendaXCodice::CDlgRicercaAziendaXCodice(CDlgTreeAziende* parent, CDatabase* database)
    : CDorvoChildDialog(5498, parent, database), m_pParent(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Ricerca soggetto per codice"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Codice"), group));
    m_editCodice = new QLineEdit(group);
    m_editCodice->setAlignment(Qt::AlignRight);
    // Limits typing to digits but still accepts an empty field and sets no maximum length, so the
    // click handler has to check the text again.
    m_editCodice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCodice));
    CDialogItem::SetID(m_editCodice, 6060);
    row->addWidget(m_editCodice, 1);
    m_btnTrova = new QPushButton(QStringLiteral("Trova"), group);
    CDialogItem::SetID(m_btnTrova, 6059);
    row->addWidget(m_btnTrova);
    layout->addWidget(group);
    connect(m_btnTrova, &QPushButton::clicked, this, [this] { OnBnClickedTrova(); });
}

CDlgRicercaAziendaXCodice::~CDlgRicercaAziendaXCodice() = default;

void CDlgRicercaAziendaXCodice::OnBnClickedTrova() {
    const QString text = m_editCodice->text();
    // Tested before parsing so that an empty or blank field gets its own message instead of the
    // one about a malformed number.
    if (text.trimmed().isEmpty()) {
        Avviso(this, QStringLiteral("Inserire il codice da ricecare"), QStringLiteral("Attenzione"));
        m_editCodice->setFocus();
        return;
    }
    // A code is a number: anything else reaches no statement.
    long id = 0;
    if (!PartnerSearchText::ParseCode(text, id)) {
        Avviso(this, QStringLiteral("Il codice del soggetto deve essere un numero intero positivo."),
               QStringLiteral("Attenzione"));
        m_editCodice->setFocus();
        return;
    }
    // The button is connected without an exception wrapper, so database errors are caught here.
    // The selection is inside the block too, so a CDBException raised while the tree reacts is
    // also shown.
    try {
        CAziendaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        // The parsed number is bound as a value, not joined to the filter text.
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            Avviso(this, QStringLiteral("Ricerca terminata"), QStringLiteral("Esito ricerca"));
            return;
        }
        // Id and name both come from the row found, not from the typed text, so a code typed as
        // "0042" selects the partner by its stored id.
        m_pParent->SelectAzienda(static_cast<unsigned int>(rs.m_ID), rs.m_RAGIONESOCIALE);
    } catch (const CDBException& e) {
        Avviso(this, e.m_strError, QStringLiteral("Errore"));
    }
}
