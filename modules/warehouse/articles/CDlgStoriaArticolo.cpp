/*
 * Binds the shared movements dialog to the article variant: its template id and control ids go to
 * CDlgStoriaMovimenti, which does the rest.
 */
#include "warehouse/articles/CDlgStoriaArticolo.h"

IMPLEMENT_DYNAMIC(CDlgStoriaArticolo, CDlgStoriaMovimenti)

namespace storia_articolo {
const CDlgStoriaMovimenti::SControlli kControlli = {9671, 9665, 9666, 9667, 9664, 0,    9662, 9663,
                                                    9673, 9670, 9647, 9661, 9674, 9669, 9672, 9668};
}

CDlgStoriaArticolo::CDlgStoriaArticolo(QWidget* parent, CDatabase* database)
    : CDlgStoriaMovimenti(eArticolo, IDD, storia_articolo::kControlli, parent, database) {}

// Lets a subclass change the variant while keeping this template and its control ids.
CDlgStoriaArticolo::CDlgStoriaArticolo(EVariante variante, QWidget* parent, CDatabase* database)
    : CDlgStoriaMovimenti(variante, IDD, storia_articolo::kControlli, parent, database) {}

CDlgStoriaArticolo::~CDlgStoriaArticolo() = default;
