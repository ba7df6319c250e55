/*
 * Shows one chosen article in two read-only boxes and lets the user replace or clear it by button.
 * Choice and clearing both pass through SetArticolo, and the boxes themselves are the storage: the
 * getters read their text back. The article list is borrowed from CProcessMagazzino and returned
 * after use.
 */
#include "warehouse/reports/CParserCampoArticolo.h"

#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/reports/ParserLayout.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CParserCampoArticolo::CParserCampoArticolo(QWidget* parent, CDatabase* database)
    : QWidget(parent), m_pDatabase(database), m_editCodice(new QLineEdit(this)),
      m_editDescrizione(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editCodice->setReadOnly(true);
    m_editCodice->setMaximumWidth(120);
    m_editDescrizione->setReadOnly(true);
    m_editDescrizione->setMinimumWidth(200);
    layout->addWidget(m_editCodice);
    layout->addWidget(m_editDescrizione, 1);
    m_buttonScegli = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, layout);
    m_buttonPulisci = ParserLayout::PulsanteCampo(QStringLiteral("X"), this, layout);
    connect(m_buttonScegli, &QPushButton::clicked, this, [this] { OnScegli(); });
    connect(m_buttonPulisci, &QPushButton::clicked, this, [this] { SetArticolo(QString(), QString()); });
}

CParserCampoArticolo::~CParserCampoArticolo() = default;

QString CParserCampoArticolo::GetCodice() const {
    return m_editCodice->text();
}

QString CParserCampoArticolo::GetDescrizione() const {
    return m_editDescrizione->text();
}

// An empty code means no article, so a description passed with it is dropped and the two boxes
// cannot disagree.
void CParserCampoArticolo::SetArticolo(const QString& codice, const QString& descrizione) {
    m_editCodice->setText(codice);
    m_editDescrizione->setText(codice.isEmpty() ? QString() : descrizione);
}

// Only the buttons are switched: an article already shown stays and GetCodice still returns it.
void CParserCampoArticolo::Abilita(bool enable) {
    m_buttonScegli->setEnabled(enable);
    m_buttonPulisci->setEnabled(enable);
}

void CParserCampoArticolo::OnScegli() {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(window(), m_pDatabase, -1);
    if (!lista)
        return;
    lista->SetOperation(eOperationSelect);
    // A type above 0 is preset and locked; 0 or the initial -1 leaves the list's type alone.
    if (m_lTipoArticolo > 0) {
        lista->SetTipoArticolo(m_lTipoArticolo);
        lista->LockSelezioneTipoArticolo(true);
    }
    if (lista->DoModal() == IDOK)
        SetArticolo(lista->GetID(), lista->GetDescrizione());
    // Reached after OK and after cancel alike; the values are copied into the boxes before the
    // list is released.
    CProcessMagazzino::ReleaseListaArticoli(lista);
}
