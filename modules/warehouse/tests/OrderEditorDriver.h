#pragma once
// The restaurant's order line editor driven as a waiter drives it, for the tests of the modules
// whose windows open it (the order carts): the editors registered, and the next editor shown
// given a dish by its code, a quantity and its first variant ticked, then confirmed.
#include "partners/tests/WhenShown.h"
#include "warehouse/counter/CDlgVoceDocumentoComandaVarianti.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListCtrl.h"

#include <QLineEdit>

namespace order_editor_driver {

inline void registra() {
    CEditoriVoceDocumento::Registra();
}

inline void rimuovi() {
    CEditoriVoceDocumento::Rimuovi();
}

// The next order line editor shown: the code typed, the quantity, the first variant ticked, OK.
inline void quandoMostrato(const QString& codice, const QString& quantita) {
    whenShown<CDlgVoceDocumentoComandaVarianti>([codice, quantita](CDlgVoceDocumentoComandaVarianti* f) {
        f->m_editCodiceArticolo->setText(codice);
        emit f->m_editCodiceArticolo->textEdited(codice);
        f->m_editQuantita->setText(quantita);
        if (f->m_listVarianti->GetItemCount() > 0)
            f->m_listVarianti->SetCheck(0, 1);
        f->done(f->OnEventNew() ? IDOK : IDCANCEL);
    });
}

} // namespace order_editor_driver
