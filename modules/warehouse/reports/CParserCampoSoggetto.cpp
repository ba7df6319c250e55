/*
 * Holds one chosen partner in two variants that keep the id in different places. With a code edit
 * the typed text is the source: a change of it runs OnCodice, which parses it, looks the name up
 * in AZIENDA and emits changed(). Without one, m_lId is the source and SetSoggetto writes the name
 * it is given. GetId hides the difference from the dialogs.
 */
#include "warehouse/reports/CParserCampoSoggetto.h"

#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "warehouse/reports/ParserLayout.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CParserCampoSoggetto::CParserCampoSoggetto(QWidget* parent, CDatabase* database, ETipo tipo, bool codice)
    : QWidget(parent), m_pDatabase(database), m_eTipo(tipo) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (codice) {
        m_editCodice = new QLineEdit(this);
        m_editCodice->setMaximumWidth(90);
        layout->addWidget(m_editCodice);
        connect(m_editCodice, &QLineEdit::textChanged, this, [this] { OnCodice(); });
    }
    m_editNome = new QLineEdit(this);
    m_editNome->setReadOnly(true);
    m_editNome->setMinimumWidth(220);
    layout->addWidget(m_editNome, 1);
    m_buttonScegli = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, layout);
    m_buttonPulisci = ParserLayout::PulsanteCampo(QStringLiteral("X"), this, layout);
    connect(m_buttonScegli, &QPushButton::clicked, this, [this] { OnScegli(); });
    connect(m_buttonPulisci, &QPushButton::clicked, this, [this] { Cancella(); });
}

CParserCampoSoggetto::~CParserCampoSoggetto() = default;

long CParserCampoSoggetto::GetId() const {
    if (!m_editCodice)
        return m_lId;
    qlonglong id = 0;
    return CDorvoParserDialog::ParseWholeNumber(m_editCodice->text(), id) ? static_cast<long>(id) : -1;
}

QString CParserCampoSoggetto::GetCodice() const {
    return m_editCodice ? m_editCodice->text().trimmed() : QString();
}

QString CParserCampoSoggetto::GetNome() const {
    return m_editNome->text();
}

// With a code edit the given name is ignored: setText raises textChanged when the text differs,
// and OnCodice then fetches the name and emits changed(). An id of 0 or less empties the field in
// both variants.
void CParserCampoSoggetto::SetSoggetto(long id, const QString& nome) {
    m_lId = id;
    if (m_editCodice) {
        // The name comes from the look-up of the code.
        m_editCodice->setText(id > 0 ? QString::number(id) : QString());
        return;
    }
    m_editNome->setText(id > 0 ? nome : QString());
    emit changed();
}

void CParserCampoSoggetto::Cancella() {
    m_lId = -1;
    if (m_editCodice)
        m_editCodice->clear();
    m_editNome->clear();
    emit changed();
}

void CParserCampoSoggetto::Abilita(bool enable) {
    if (m_editCodice)
        m_editCodice->setEnabled(enable);
    m_buttonScegli->setEnabled(enable);
    m_buttonPulisci->setEnabled(enable);
}

void CParserCampoSoggetto::OnScegli() {
    CDlgSelezioneAzienda dialog(window(), m_pDatabase);
    dialog.SetClienteFornitore(static_cast<int>(m_eTipo));
    if (dialog.DoModal() != IDOK)
        return;
    SetSoggetto(dialog.GetId(), dialog.GetRagioneSociale());
}

void CParserCampoSoggetto::OnCodice() {
    // Cleared before the look-up, so a code with no row, or a query that fails, never leaves the
    // previous partner's name beside the new code.
    m_editNome->clear();
    const long id = GetId();
    m_lId = id;
    if (id > 0) {
        try {
            CODBCRecordset set(m_pDatabase);
            set.addFilterParam(static_cast<qlonglong>(id));
            set.Open("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?", CRecordset::forwardOnly,
                     CRecordset::readOnly | CRecordset::executeDirect);
            if (!set.IsEOF())
                m_editNome->setText(set.GetString("RAGIONESOCIALE"));
            set.Close();
        } catch (const CDBException& e) {
            // The error is only shown: the typed code stays, the name stays empty and changed() is
            // still emitted, so listeners see the new id.
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    }
    emit changed();
}
