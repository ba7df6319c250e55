#include "warehouse/counter/IconeTouch.h"

#include "controls/ColorFunctions.h"
#include "controls/ImageStrip.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QPushButton>

namespace touch_icone {

// The 32 x 32 images of the touch buttons.
constexpr UINT kStrisciaTouch = 8002;

void MostraIconaTouch(QPushButton* pulsante, long icona) {
    const QList<QPixmap> immagini = LoadImageStrip(kStrisciaTouch, 32, 32);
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

} // namespace touch_icone
