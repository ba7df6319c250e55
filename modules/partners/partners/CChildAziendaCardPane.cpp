#include "partners/partners/CChildAziendaCardPane.h"

#include "framework/application/CIconTable.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

IMPLEMENT_DYNAMIC(CChildAziendaCardPane, CDorvoChildDialog)

namespace {

constexpr UINT kIconModifica = 11364;
constexpr UINT kIconSalva = 11358;
constexpr UINT kIconAnnulla = 11401;

// The program's picture of the icon, or the style's nearest one where the program has none.
QIcon Icona(UINT id, QStyle::StandardPixmap fallback) {
    const QIcon icon = CIconTable::GetIcon(id);
    return icon.isNull() ? QApplication::style()->standardIcon(fallback) : icon;
}

void Paint(QWidget* field, const QColor& colour, bool on) {
    if (!field)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, on ? colour : QPalette().color(QPalette::Window));
    field->setPalette(palette);
}

} // namespace

CChildAziendaCardPane::CChildAziendaCardPane(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(nIDTemplate, parent, database) {
    SetOperation(eOperationView);
}

CChildAziendaCardPane::~CChildAziendaCardPane() = default;

QString CChildAziendaCardPane::SoggettoNonPresente() {
    return QStringLiteral("ATTENZIONE!\n\nIl soggetto che si sta tentando di modificare non \nè più presente nella base dati");
}

void CChildAziendaCardPane::CreateEditButtons(int idModifica, int idAnnulla) {
    m_btnModifica = new QPushButton(Icona(kIconModifica, QStyle::SP_FileDialogDetailedView), QStringLiteral("Modifica"), this);
    m_btnAnnulla = new QPushButton(Icona(kIconAnnulla, QStyle::SP_DialogCancelButton), QStringLiteral("Annulla"), this);
    CDialogItem::SetID(m_btnModifica, idModifica);
    CDialogItem::SetID(m_btnAnnulla, idAnnulla);
    for (QPushButton* button : {m_btnModifica, m_btnAnnulla}) {
        button->setAutoDefault(false);
        button->hide();
    }
    connect(m_btnModifica, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedModifica(); }));
    connect(m_btnAnnulla, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnBnClickedAnnulla(); }));
}

bool CChildAziendaCardPane::OnEventPostLoad() {
    if (m_bUpdateEnabled && m_btnModifica) {
        m_btnModifica->show();
        m_btnModifica->setEnabled(true);
        m_btnAnnulla->show();
        m_btnAnnulla->setEnabled(m_bEditing);
    }
    OnEditingChanged(m_bEditing);
    return true;
}

void CChildAziendaCardPane::SetVirtualProperty(const QString& name, void* value) {
    if (!value)
        return;
    if (name == QLatin1String("idAzienda"))
        SetIdAzienda(*static_cast<long*>(value));
    else if (name == QLatin1String("enableUpdate"))
        EnableUpdate(*static_cast<bool*>(value));
}

void CChildAziendaCardPane::OnBnClickedModifica() {
    if (!m_bEditing) {
        EnableEditing(true);
        return;
    }
    if (!UpdateData(TRUE) || !CheckFields() || !OnEventUpdate())
        return; // still editing, with what was typed
    EnableEditing(false);
    OnSaved();
}

void CChildAziendaCardPane::OnBnClickedAnnulla() {
    OnAnnulla();
    EnableEditing(false);
}

void CChildAziendaCardPane::EnableEditing(bool enable) {
    m_bEditing = enable;
    SetOperation(enable ? eOperationModify : eOperationView);
    SetReadOnly(!enable);
    if (m_btnModifica) {
        m_btnModifica->setEnabled(m_bUpdateEnabled);
        m_btnModifica->setText(enable ? QStringLiteral("Salva") : QStringLiteral("Modifica"));
        m_btnModifica->setIcon(enable ? Icona(kIconSalva, QStyle::SP_DialogSaveButton)
                                      : Icona(kIconModifica, QStyle::SP_FileDialogDetailedView));
        m_btnAnnulla->setEnabled(enable);
    }
    OnEditingChanged(enable);
}

void CChildAziendaCardPane::PaintOptionalEdit(QWidget* field) const {
    Paint(field, QColor(193, 253, 157), GetOperation() != eOperationView);
}

void CChildAziendaCardPane::PaintOptionalChoice(QWidget* field) const {
    Paint(field, QColor(230, 247, 179), GetOperation() != eOperationView);
}
