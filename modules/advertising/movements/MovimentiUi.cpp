/*
 * Builds the simple controls the movement and planning windows share, each given its id through
 * ConId, and runs the customer selection.
 */
#include "advertising/movements/MovimentiUi.h"

#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/MessageBox.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace MovimentiUi {

QLineEdit* SolaLettura(QWidget* parent, int id) {
    auto* edit = ConId(new QLineEdit(parent), id);
    edit->setReadOnly(true);
    // Read-only alone would still leave the field in the Tab order.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QPushButton* Piccolo(QWidget* parent, int id, const QString& text) {
    auto* button = ConId(new QPushButton(text, parent), id);
    button->setAutoDefault(false);
    button->setMaximumWidth(32);
    return button;
}

QDateEdit* Data(QWidget* parent, int id) {
    auto* picker = ConId(new QDateEdit(parent), id);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

bool ScegliCliente(QWidget* parent, CDatabase* database, long* id, QString* ragioneSociale) {
    CDlgSelezioneAzienda dlg(parent, database);
    dlg.SetClienteFornitore(1);
    // On false neither output is touched, so the caller keeps the customer it had.
    if (dlg.DoModal() != IDOK || dlg.GetId() <= 0)
        return false;
    *id = dlg.GetId();
    *ragioneSociale = dlg.GetRagioneSociale();
    return true;
}

} // namespace MovimentiUi
