/*
 * Builds and fills the small controls of the tree panes. The combo items carry a number as their
 * data, and Valore reads that number back, so the choice never depends on the item's text or
 * position. Opening a partner is only a posted request; no window is created here.
 */
#include "partners/partners/PartnerTreeDialogs.h"

#include "controls/ImageStrip.h"
#include "core/CCollaboratoreSet.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

namespace PartnerTreeDialogs {

QComboBox* NewCombo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    CDialogItem::SetID(combo, id);
    QPalette palette = combo->palette();
    // Which of the two colour roles shows in a combo depends on the widget style, so both are set.
    palette.setColor(QPalette::Base, QColor(230, 247, 179));
    palette.setColor(QPalette::Button, QColor(230, 247, 179));
    combo->setPalette(palette);
    return combo;
}

QPushButton* NewToolButton(QWidget* parent, int id, QBoxLayout* layout) {
    auto* button = new QPushButton(parent);
    CDialogItem::SetID(button, id);
    button->setFixedSize(24, 24);
    layout->addWidget(button);
    return button;
}

void CaricaAgente(QWidget* owner, CDatabase* database, QComboBox* combo) {
    combo->clear();
    // Added before the query, so the combo has a usable choice even when the query fails. As the
    // first item of an empty combo it also becomes the current one.
    combo->addItem(QStringLiteral("*** Tutti gli agenti ***"), qlonglong(-1));
    try {
        CCollaboratoreSet rs(database);
        rs.m_strSort = QStringLiteral("COGNOME, NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->addItem(rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME, qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(owner, e);
    }
}

void CaricaClienteFornitore(QComboBox* combo) {
    combo->clear();
    combo->addItem(QStringLiteral("Ricerca solo i CLIENTI"), qlonglong(1));
    combo->addItem(QStringLiteral("Ricerca solo i FORNITORI"), qlonglong(2));
    combo->addItem(QStringLiteral("Ricerca TUTTI"), qlonglong(0));
}

int Valore(const QComboBox* combo) {
    // In the agent combo -1 is also the value of the entry for all agents, so no selection and all
    // agents read the same.
    return combo->currentIndex() < 0 ? -1 : int(combo->currentData().toLongLong());
}

void ApriAzienda(unsigned long id) {
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(1), static_cast<CDorvoRequest::eOperation>(1),
                                DWORD(id), 0, QString());
    CDorvoRequestEvent::Post(&request);
}

void SetButtonImages(const QList<QPushButton*>& buttons, const QList<int>& images) {
    const QList<QPixmap> strip = LoadImageStrip(11317, 16, 16);
    // The lists are paired by position and the shorter one ends the loop. An image number past the
    // end of the strip leaves its button as it is: with 10 images, number 12 is skipped. Numbers
    // must not be negative, since only the upper end is tested.
    for (int i = 0; i < buttons.size() && i < images.size(); ++i)
        if (images[i] < strip.size())
            buttons[i]->setIcon(strip[images[i]]);
}

} // namespace PartnerTreeDialogs
