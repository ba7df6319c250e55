/*
 * Steps through the persons that match a surname and name pattern, one per button press. The query
 * runs on the first press and its recordset stays open in m_set between presses, placed on the
 * next person to show. A changed text drops the recordset, so the following search starts from the
 * first match. The person found is handed to the enclosing CDlgTreePersone, looked up among the
 * parent widgets.
 */
#include "partners/people/CDlgRicercaPersonaXNome.h"

#include "core/CPersonaSet.h"
#include "partners/people/CDlgTreePersone.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRicercaPersonaXNome, CDorvoChildDialog)

CDlgRicercaPersonaXNome::CDlgRicercaPersonaXNome(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(5501, parent, database) {
    m_editCognome = new QLineEdit(this);
    CDialogItem::SetID(m_editCognome, 6065);
    m_editNome = new QLineEdit(this);
    CDialogItem::SetID(m_editNome, 6057);
    m_btnTrova = new QPushButton(QStringLiteral("Trova Successivo"), this);
    CDialogItem::SetID(m_btnTrova, 6063);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Ricerca persona per nome"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Cognome"), m_editCognome);
    form->addRow(QStringLiteral("Nome"), m_editNome);
    form->addRow(m_btnTrova);
    layout->addWidget(group);
    connect(m_btnTrova, &QPushButton::clicked, this, [this] { OnTrovaSuccessivo(); });
}

CDlgRicercaPersonaXNome::~CDlgRicercaPersonaXNome() = default;

// With two matches, the first press opens the set and selects the first person, the second press
// selects the second, and the third reports the end. The set then stays at EOF, so further presses
// repeat the message.
void CDlgRicercaPersonaXNome::OnTrovaSuccessivo() {
    const QString cognome = m_editCognome->text();
    const QString nome = m_editNome->text();
    if (cognome != m_strCognome || nome != m_strNome) {
        m_set.reset();
        m_strCognome = cognome;
        m_strNome = nome;
    }
    if (m_strCognome.isEmpty() && m_strNome.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire del testo da ricercare"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    try {
        if (!m_set) {
            // The texts are LIKE patterns as typed, bound: an apostrophe is a letter.
            auto set = std::make_unique<CPersonaSet>(GetDatabase());
            QStringList parts;
            QVariantList params;
            if (!m_strCognome.isEmpty()) {
                parts << QStringLiteral(" (Cognome LIKE ?) ");
                params << m_strCognome;
            }
            if (!m_strNome.isEmpty()) {
                parts << QStringLiteral(" (Nome LIKE ?) ");
                params << m_strNome;
            }
            // An empty text adds no condition. With both filled the filter reads "(Cognome LIKE ?)
            // AND (Nome LIKE ?)", and the parameters must be in the order of the marks.
            set->m_strFilter = parts.join(QStringLiteral("AND"));
            set->setFilterParams(params);
            set->m_strSort = QStringLiteral("Cognome, Nome");
            set->Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
            // Stored only once Open has succeeded, so m_set never holds a set that failed to open.
            m_set = std::move(set);
        }
        if (m_set->IsEOF()) {
            AfxMessageBox(QStringLiteral("Ricerca terminata"), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The pane that holds this one (through its placeholder).
        QWidget* owner = parentWidget();
        // Stops at the first ancestor of the right class or at null, which is why the static_cast
        // below needs no further check.
        while (owner && !qobject_cast<CDlgTreePersone*>(owner))
            owner = owner->parentWidget();
        if (owner)
            static_cast<CDlgTreePersone*>(owner)->SelectPersona(UINT(m_set->m_ID), m_set->m_COGNOME,
                                                                m_set->m_NOME);
        // Moves on after the selection, so the next press finds the following person or EOF.
        m_set->MoveNext();
    } catch (const CDBException& e) {
        // After an error the position is given up; the next press runs the query again from the
        // first match.
        m_set.reset();
        AfxMessageBox(e);
    }
}
