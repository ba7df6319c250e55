/*
 * Helpers for dialogs that edit a touch button's image, position and own colour. The chooser and
 * the preview use the same image strip, so a chosen index shows the same picture on the button.
 * For both image and colour, -1 stands for none, and the helpers translate between that stored
 * value and the widgets.
 */
#include "warehouse/counter/IconeTouch.h"

#include "controls/CColorSelect.h"
#include "controls/ColorFunctions.h"
#include "controls/ImageStrip.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace touch_icone {

// The 32 x 32 images of the touch buttons.
constexpr UINT kStrisciaTouch = 8002;

void MostraIconaTouch(QPushButton* pulsante, long icona) {
    const QList<QPixmap> immagini = LoadImageStrip(kStrisciaTouch, 32, 32);
    // An index outside the strip, -1 included, clears the icon, so a button never keeps the
    // picture of an earlier choice.
    pulsante->setIcon(icona >= 0 && icona < immagini.size() ? QIcon(immagini.at(int(icona))) : QIcon());
}

QPushButton* NuovoPulsanteIcona(QWidget* parent, int id) {
    auto* pulsante = new QPushButton(QStringLiteral("..."), parent);
    CDialogItem::SetID(pulsante, id);
    pulsante->setIconSize(QSize(32, 32));
    pulsante->setMinimumSize(60, 44);
    pulsante->setFlat(false);
    return pulsante;
}

long ScegliIconaTouch(QWidget* parent, CDatabase* database) {
    CDlgSelezionaIcona scelta(parent, database);
    scelta.SetIdLargeImageList(kStrisciaTouch);
    scelta.SetIdSmallImageList(static_cast<UINT>(-1));
    if (scelta.DoModal() != IDOK)
        return -1;
    return scelta.GetExtractedIconIndex();
}

COLORREF ColoreFacciaPulsante() {
    return ColorToRef(QApplication::palette().color(QPalette::Button));
}

QSpinBox* NuovaPosizione(QWidget* parent, int id) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(1, 9999);
    CDialogItem::SetID(spin, id);
    return spin;
}

// check and colore are outputs: the new widgets overwrite whatever the pointers held.
void AggiungiColoreProprio(QWidget* parent, QFormLayout* form, int idCheck, int idColore, QCheckBox*& check,
                           CColorSelect*& colore) {
    check = new QCheckBox(QStringLiteral("Utilizza colore del pulsante personalizzato"), parent);
    CDialogItem::SetID(check, idCheck);
    form->addRow(check);
    colore = new CColorSelect(parent);
    CDialogItem::SetID(colore, idColore);
    form->addRow(QString(), colore);
    QObject::connect(check, &QCheckBox::toggled, colore, &QWidget::setEnabled);
}

// With no stored colour both colore and proprio stay as they are, so the caller must have given
// them their defaults first.
void MostraColoreProprio(long stored, CColorSelect* colore, int& proprio) {
    if (stored < 0)
        return;
    colore->SetColor(COLORREF(stored));
    proprio = 1;
}

// Black is 0 and so is stored as a real colour, distinct from the -1 of no own colour.
long ColoreDaSalvare(bool proprio, COLORREF colore) {
    return proprio ? long(colore) : -1;
}

// On cancel neither icona nor the button changes, so the earlier image stays in place.
bool ScegliEMostraIcona(QWidget* parent, CDatabase* database, QPushButton* pulsante, long& icona) {
    const long scelta = ScegliIconaTouch(parent, database);
    if (scelta < 0)
        return false;
    icona = scelta;
    MostraIconaTouch(pulsante, icona);
    return true;
}

} // namespace touch_icone
