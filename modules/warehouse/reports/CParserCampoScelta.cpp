/*
 * Holds one row picked from a list dialog, as code, description and ID, and shows it read-only.
 * The field does not know which list it opens: it calls a function that returns the choice or
 * nothing, and the factories below build such functions for the different lists. Each captures the
 * parser dialog by pointer and asks it for the database at the time of opening, so the dialog must
 * outlive the field.
 */
#include "warehouse/reports/CParserCampoScelta.h"

#include "framework/lists/CDorvoParserDialog.h"
#include "partners/people/CDlgListaSedeSocieta.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/fashion/CDlgListaLinee.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/tables/CDlgListaStagioni.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CParserCampoScelta::CParserCampoScelta(QWidget* parent, bool codice, Lista lista)
    : QWidget(parent), m_lista(std::move(lista)), m_editDescrizione(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without the code box m_editCodice is not created, and SetScelta tests for it before writing.
    if (codice) {
        m_editCodice = new QLineEdit(this);
        m_editCodice->setReadOnly(true);
        m_editCodice->setMaximumWidth(120);
        layout->addWidget(m_editCodice);
    }
    m_editDescrizione->setReadOnly(true);
    m_editDescrizione->setMinimumWidth(200);
    layout->addWidget(m_editDescrizione, 1);
    m_buttonScegli = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, layout);
    m_buttonPulisci = ParserLayout::PulsanteCampo(QStringLiteral("X"), this, layout);
    connect(m_buttonScegli, &QPushButton::clicked, this, [this] { OnScegli(); });
    connect(m_buttonPulisci, &QPushButton::clicked, this, [this] { Cancella(); });
}

CParserCampoScelta::~CParserCampoScelta() = default;

// The whole choice is kept in m_scelta, since the boxes never show the ID and may lack the code.
void CParserCampoScelta::SetScelta(const SScelta& scelta) {
    m_scelta = scelta;
    if (m_editCodice)
        m_editCodice->setText(scelta.codice);
    m_editDescrizione->setText(scelta.descrizione);
}

// Closing the buttons does not clear the choice, so callers test the enable bit again before using
// it.
void CParserCampoScelta::Abilita(bool enable) {
    m_buttonScegli->setEnabled(enable);
    m_buttonPulisci->setEnabled(enable);
}

void CParserCampoScelta::OnScegli() {
    if (!m_lista)
        return;
    // A cancelled list returns no value and the earlier choice remains.
    if (const std::optional<SScelta> scelta = m_lista())
        SetScelta(*scelta);
}

namespace {

// A list opened for choosing one row: its code and description on OK.
template <class TLista> CParserCampoScelta::Lista listaCodici(CDorvoParserDialog* dialog) {
    // The list dialog is created on each call and lives until it returns, so its values are copied
    // into the result.
    return [dialog]() -> std::optional<CParserCampoScelta::SScelta> {
        TLista lista(dialog, dialog->GetDatabase());
        lista.SetOperation(eOperationSelect);
        if (lista.DoModal() != IDOK)
            return std::nullopt;
        // In these lists GetId is the code itself; the numeric ID has no use and is set to -1.
        return CParserCampoScelta::SScelta{lista.GetId(), lista.GetDescrizione(), -1};
    };
}

} // namespace

// The company comes as a function, not a number, because it can change between building the field
// and opening the list. It is asked at each opening, and the list is locked to the answer.
CParserCampoScelta::Lista CParserCampoScelta::ListaSedi(CDorvoParserDialog* dialog, std::function<long()> societa) {
    return [dialog, societa]() -> std::optional<SScelta> {
        CDlgListaSedeSocieta lista(dialog, dialog->GetDatabase());
        lista.SetOperation(eOperationSelect);
        lista.SetSocieta(societa());
        lista.LockSocieta(true);
        if (lista.DoModal() != IDOK)
            return std::nullopt;
        // A site is the reverse of the code lists: the code stays empty and the numeric ID
        // identifies the row, so callers filter by GetId.
        return SScelta{QString(), lista.GetNome(), lista.GetId()};
    };
}

// This factory and the four below differ only in the dialog class; each such class must offer the
// constructor, SetOperation, DoModal, GetId and GetDescrizione that listaCodici calls.
CParserCampoScelta::Lista CParserCampoScelta::ListaCategorie(CDorvoParserDialog* dialog) {
    return listaCodici<CDlgListaCategorie>(dialog);
}

CParserCampoScelta::Lista CParserCampoScelta::ListaFamiglie(CDorvoParserDialog* dialog) {
    return listaCodici<CDlgListaFamiglia>(dialog);
}

CParserCampoScelta::Lista CParserCampoScelta::ListaGruppi(CDorvoParserDialog* dialog) {
    return listaCodici<CDlgListaGruppo>(dialog);
}

CParserCampoScelta::Lista CParserCampoScelta::ListaLinee(CDorvoParserDialog* dialog) {
    return listaCodici<CDlgListaLinee>(dialog);
}

CParserCampoScelta::Lista CParserCampoScelta::ListaStagioni(CDorvoParserDialog* dialog) {
    return listaCodici<CDlgListaStagioni>(dialog);
}
