/*
 * Ties a partner code to the partner's name. Every change of the code field, typed or set by
 * Select, goes through OnChangeCodice, which copies the text to m_strCodice and looks the name up.
 * SetID changes only the stored texts, so a caller follows it with Select to bring the field and
 * the name up to date. GetID reads the number back from the stored code, not from the database.
 */
#include "partners/partners/CChildSelectSoggetto.h"

#include "core/CAziendaSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

IMPLEMENT_DYNAMIC(CChildSelectSoggetto, CDorvoAutoChildSelect)

namespace {

// The code as a number (digits only, blanks around them allowed, up to 2147483647); -1 when
// it is empty or no number.
long NumeroSoggetto(const QString& code) {
    long id = -1;
    if (PartnerSearchText::ParseCode(code, id))
        return id;
    const QString digits = code.trimmed();
    // Lets a code made of zeros count as id 0 when ParseCode does not take it: "000" has three
    // zeros in three characters and gives 0. The empty text needs its own test, because zero zeros
    // in zero characters would match too.
    return !digits.isEmpty() && digits.count(QLatin1Char('0')) == digits.size() ? 0 : -1;
}

} // namespace

CChildSelectSoggetto::CChildSelectSoggetto(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildSelect(IDD, parent, database), m_editCodice(new QLineEdit(this)),
      m_editNome(new QLineEdit(this)), m_btnSeleziona(new QPushButton(QStringLiteral("..."), this)),
      m_btnCancella(new QPushButton(QStringLiteral("X"), this)) {
    CDialogItem::SetID(m_editCodice, 6383);
    CDialogItem::SetID(m_editNome, 6381);
    CDialogItem::SetID(m_btnSeleziona, 6382);
    CDialogItem::SetID(m_btnCancella, 6384);
    m_editCodice->setAlignment(Qt::AlignRight);
    m_editCodice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCodice));
    // Room for ten digits, the length of the largest code, 2147483647, plus a margin.
    m_editCodice->setFixedWidth(m_editCodice->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                                12);
    m_editNome->setReadOnly(true);
    for (QPushButton* button : {m_btnSeleziona, m_btnCancella}) {
        button->setAutoDefault(false);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_editCodice);
    layout->addWidget(m_editNome);
    layout->addWidget(m_btnSeleziona);
    layout->addWidget(m_btnCancella);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSeleziona, &QPushButton::clicked, this, guard([this] { OnSeleziona(); }));
    connect(m_btnCancella, &QPushButton::clicked, this, guard([this] { OnCancella(); }));
    // textChanged, unlike textEdited, also fires for setText, and Select relies on that to start
    // the lookup.
    connect(m_editCodice, &QLineEdit::textChanged, this, guard([this] { OnChangeCodice(); }));
}

CChildSelectSoggetto::~CChildSelectSoggetto() = default;

bool CChildSelectSoggetto::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent) != FALSE;
}

bool CChildSelectSoggetto::OnEventPreLoad() {
    // The name takes the width; the buttons keep to the right edge.
    if (auto* layout = qobject_cast<QHBoxLayout*>(this->layout()))
        layout->setStretchFactor(m_editNome, 1);
    return true;
}

// 0 is a valid id here; only negative ones empty the selector. For the others the old name stays
// stored until the lookup runs.
void CChildSelectSoggetto::SetID(long id) {
    if (id >= 0) {
        m_strCodice = QString::number(id);
    } else {
        m_strCodice.clear();
        m_strNome.clear();
    }
}

void CChildSelectSoggetto::Select() {
    // setText with an unchanged text emits no signal, so the lookup is called directly; otherwise
    // the name would not be read again.
    if (m_editCodice->text() == m_strCodice)
        OnChangeCodice();
    else
        m_editCodice->setText(m_strCodice);
}

// The number comes back even if no partner has it: code 42 without a record gives 42 and an empty
// name. An empty code gives -1.
long CChildSelectSoggetto::GetID() const {
    return NumeroSoggetto(m_strCodice);
}

void CChildSelectSoggetto::OnSeleziona() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    if (dialog.DoModal() != IDOK)
        return;
    m_strCodice = QString::number(dialog.GetId());
    Select();
}

void CChildSelectSoggetto::OnCancella() {
    m_strCodice.clear();
    m_strNome.clear();
    // Blocks textChanged until the method ends, so clearing the field does not run OnChangeCodice;
    // the name is therefore cleared by hand as well.
    const QSignalBlocker quiet(m_editCodice);
    m_editCodice->clear();
    m_editNome->clear();
}

void CChildSelectSoggetto::OnChangeCodice() {
    m_strCodice = m_editCodice->text();
    // Cleared before the lookup, so an invalid code, a missing row or a database error all end
    // with an empty name in the field.
    m_strNome.clear();
    // The code is a number, bound: a text that is none (letters pasted in) names no partner.
    const long id = NumeroSoggetto(m_strCodice);
    if (id >= 0) {
        try {
            CAziendaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(id));
            // One pass over at most one expected row is enough, and nothing is written back, hence
            // the forward-only, read-only recordset.
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF())
                m_strNome = rs.m_RAGIONESOCIALE;
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    }
    m_editNome->setText(m_strNome);
}
