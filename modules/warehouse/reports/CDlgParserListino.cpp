/*
 * Builds the filter of a price-list print from one price list and up to three article classes. The
 * pre-load step fills the classification combos, and the load step fills the price lists, two
 * fixed entries followed by the rows of the table. On OK the key stored with the chosen entry, not
 * its visible text, becomes the first condition, and each class that has a key adds one more.
 */
#include "warehouse/reports/CDlgParserListino.h"

#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "warehouse/reports/CParserClassificazione.h"
#include "warehouse/reports/ParserLayout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserListino, CDorvoParserDialog)

namespace parser_listino {

// The combo takes the spare width and the button keeps its own. The layout is returned without a
// parent; the form takes it over when the row is added.
QHBoxLayout* rigaListino(QWidget* combo, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(combo, 1);
    row->addWidget(button);
    return row;
}

} // namespace parser_listino

CDlgParserListino::CDlgParserListino(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(8138, parent, database), m_comboListino(new QComboBox(this)),
      m_classificazione(new CParserClassificazione(this, database, QStringLiteral(" *** Tutti gli articoli *** "), false)) {
    using namespace parser_listino;
    setWindowTitle(QStringLiteral("Listino"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Seleziona il listino"), m_comboListino);
    form->addRow(QStringLiteral("Selezione per categoria"),
                 rigaListino(m_classificazione->m_comboCategoria, m_classificazione->m_buttonCategoria));
    form->addRow(QStringLiteral("Selezione per famiglia"),
                 rigaListino(m_classificazione->m_comboFamiglia, m_classificazione->m_buttonFamiglia));
    form->addRow(QStringLiteral("Selezione per gruppo"),
                 rigaListino(m_classificazione->m_comboGruppo, m_classificazione->m_buttonGruppo));
    layout->addLayout(form);
    ParserLayout::OkAnnulla(this, layout);
}

CDlgParserListino::~CDlgParserListino() = default;

// The classification object has to receive the database before Carica reads from it.
bool CDlgParserListino::OnEventPreLoad() {
    m_classificazione->SetDatabase(GetDatabase());
    m_classificazione->Carica();
    for (QWidget* combo : std::initializer_list<QWidget*>{m_classificazione->m_comboCategoria,
                                                          m_classificazione->m_comboFamiglia,
                                                          m_classificazione->m_comboGruppo})
        ColoraCampo(combo, false);
    return true;
}

// The combo is emptied first, so a repeated load does not double the entries. Each item shows code
// and description but carries only the code as its data, which is what OnEventOK binds.
bool CDlgParserListino::OnEventLoad() {
    m_comboListino->clear();
    m_comboListino->addItem(QStringLiteral("--- UFF - LISTINO UFFICIALE ---"), QStringLiteral("UFF"));
    m_comboListino->addItem(QStringLiteral("--- ACQ - LISTINO ACQUISTO UFFICIALE ---"), QStringLiteral("ACQ"));
    // If the query fails, the error is shown and the two fixed entries remain available.
    try {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT ID, DESCRIZIONE FROM LISTINO ORDER BY ID", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext())
            m_comboListino->addItem(set.GetString("ID") + QStringLiteral(" - ") + set.GetString("DESCRIZIONE"),
                                    set.GetString("ID"));
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // Index 0 is present even when the table is empty, since the fixed entries are added before
    // the query; "UFF" is therefore the default.
    m_comboListino->setCurrentIndex(0);
    return true;
}

bool CDlgParserListino::CheckMandatoryFields() {
    if (m_comboListino->currentIndex() < 0) {
        AfxMessageBox(QStringLiteral("Selezionare il listino"), MB_ICONINFORMATION);
        m_comboListino->setFocus();
        return false;
    }
    return true;
}

bool CDlgParserListino::OnEventOK() {
    // Without a current item currentData would be an invalid variant and turn into an empty key,
    // so the selection is tested again here before it is bound.
    if (m_comboListino->currentIndex() < 0)
        return false;
    // This fragment has no leading AND and must be added before the classification ones, which do.
    AddConditionText(QStringLiteral("id_listino"), m_comboListino->currentData().toString(),
                     QStringLiteral("( LIST_ID = ? ) "));
    // Each row pairs a parameter name with its key and its fragment. A class without a key is
    // skipped: with only a family chosen, the condition tests LIST_ID and ART_ID_FAMIGLIA and
    // binds two values.
    const struct {
        const char* param;
        QString key;
        const char* fragment;
    } classificazione[] = {
        {"id_categoria", m_classificazione->GetCategoria(), " AND ( ART_ID_CATEGORIA = ? ) "},
        {"id_famiglia", m_classificazione->GetFamiglia(), " AND ( ART_ID_FAMIGLIA = ? ) "},
        {"id_gruppo", m_classificazione->GetGruppo(), " AND ( ART_ID_GRUPPO = ? ) "},
    };
    for (const auto& c : classificazione)
        if (!c.key.isEmpty())
            AddConditionText(QLatin1String(c.param), c.key, QLatin1String(c.fragment));
    return true;
}
