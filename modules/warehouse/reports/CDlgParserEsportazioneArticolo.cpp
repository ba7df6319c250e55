/*
 * Lets the user pick the article categories an export covers and hands the ticked codes over as
 * bound values. The pre-load step restores the stored mode and builds the columns, the load step
 * fills the rows, and the post-load step sets the ticks for the mode, so it needs the rows in
 * place. After that the ticks decide: the mandatory check and the OK step read the check boxes and
 * use the mode only to skip them when every article is wanted.
 */
#include "warehouse/reports/CDlgParserEsportazioneArticolo.h"

#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "warehouse/reports/ParserLayout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserEsportazioneArticolo, CDorvoParserDialog)

namespace parser_esportazione {

const QString kTipoArticoli = QStringLiteral("TipoArticoli");
// The published mode finds its rows by comparing the third column with this text, so the rows must
// be filled with the same constant.
const QString kSi = QStringLiteral("Si");

} // namespace parser_esportazione

CDlgParserEsportazioneArticolo::CDlgParserEsportazioneArticolo(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(8071, parent, database), m_comboTipo(new QComboBox(this)), m_listCategorie(this) {
    setWindowTitle(QStringLiteral("Esportazione articoli"));
    // The combo stretches in width, the list in both directions, as the dialog is resized.
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Filtro articoli"), m_comboTipo);
    layout->addLayout(form);
    m_listCategorie.setMinimumHeight(200);
    layout->addWidget(&m_listCategorie, 1);
    ParserLayout::OkAnnulla(this, layout);
    // The condition is a bare list of values for an IN clause, not a predicate, so no WHERE may
    // stand before it.
    AddWhereKeyword(false);
    // activated comes only from a choice by the user, not from setCurrentIndex, which is why
    // OnEventPostLoad calls OnTipoChanged itself.
    connect(m_comboTipo, qOverload<int>(&QComboBox::activated), this, [this] { OnTipoChanged(); });
}

CDlgParserEsportazioneArticolo::~CDlgParserEsportazioneArticolo() = default;

bool CDlgParserEsportazioneArticolo::OnEventPreLoad() {
    using namespace parser_esportazione;
    // The mode of the last run; a value that is no mode reads as every article.
    QString stored;
    // A missing or blank value keeps the member's initial mode, every article. "2" restores all
    // categories, while "7" or "abc" falls back to every article.
    if (LoadRegistryValueForClass(kTipoArticoli, stored) && !stored.trimmed().isEmpty()) {
        bool ok = false;
        const int tipo = stored.trimmed().toInt(&ok);
        m_nTipo = ok && tipo >= eSelezionate && tipo <= eTuttiArticoli ? tipo : eTuttiArticoli;
    }
    m_listCategorie.SetExtendedStyle(m_listCategorie.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    m_comboTipo->clear();
    // The items must stay in the order of ETipo, because the combo's index is used directly as the
    // mode and is what gets stored.
    m_comboTipo->addItem(QStringLiteral("Articoli appartenenti alle categorie selezionate nella lista sottostante"));
    m_comboTipo->addItem(QStringLiteral("Articoli appartenenti alle categorie \"Pubblicate\""));
    m_comboTipo->addItem(QStringLiteral("Articoli appartenenti a tutte le categorie"));
    m_comboTipo->addItem(QStringLiteral("Tutti gli articoli"));
    m_comboTipo->setCurrentIndex(m_nTipo);
    // The flag keeps a second pre-load on the same dialog from adding the three columns again.
    if (!m_bColonne) {
        m_bColonne = true;
        CDorvoListWindowSupport::InsertColumn(m_listCategorie, 0, QStringLiteral("Codice"), 80, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
        CDorvoListWindowSupport::InsertColumn(m_listCategorie, 1, QStringLiteral("Descrizione"), 250, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
        CDorvoListWindowSupport::InsertColumn(m_listCategorie, 2, QStringLiteral("Pubblica"), 50, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
    }
    return true;
}

bool CDlgParserEsportazioneArticolo::OnEventLoad() {
    m_listCategorie.DeleteAllItems();
    // A failed query is shown to the user and the load still succeeds, with whatever rows were
    // read before the error.
    try {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT ID, DESCRIZIONE, F_COMPLETA FROM CATEGORIA ORDER BY DESCRIZIONE, ID", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            const int row = m_listCategorie.InsertItem(m_listCategorie.GetItemCount(), set.GetString("ID"));
            m_listCategorie.SetItemText(row, 1, set.GetString("DESCRIZIONE"));
            m_listCategorie.SetItemText(row, 2, set.GetLong("F_COMPLETA") != 0 ? parser_esportazione::kSi
                                                                                : QStringLiteral("No"));
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

bool CDlgParserEsportazioneArticolo::OnEventPostLoad() {
    OnTipoChanged();
    return true;
}

// Every row is rewritten, so ticks made by hand are lost when a mode is chosen; the selected mode
// starts with none ticked. The list is locked only for every article, so the ticks of the
// published and all-categories modes can still be adjusted by hand.
void CDlgParserEsportazioneArticolo::OnTipoChanged() {
    if (m_comboTipo->currentIndex() >= 0)
        m_nTipo = m_comboTipo->currentIndex();
    for (int row = 0; row < m_listCategorie.GetItemCount(); ++row) {
        const bool tick = m_nTipo == eTutteCategorie ||
                          (m_nTipo == ePubblicate && m_listCategorie.GetItemText(row, 2) == parser_esportazione::kSi);
        m_listCategorie.SetCheck(row, tick ? 1 : 0);
    }
    m_listCategorie.setEnabled(m_nTipo != eTuttiArticoli);
}

// One ticked row is enough. An empty list fails in the three category modes and passes only for
// every article.
bool CDlgParserEsportazioneArticolo::CheckMandatoryFields() {
    if (m_nTipo == eTuttiArticoli)
        return true;
    for (int row = 0; row < m_listCategorie.GetItemCount(); ++row)
        if (m_listCategorie.GetCheck(row))
            return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare almeno una categoria!"), MB_ICONEXCLAMATION);
    m_listCategorie.setFocus();
    return false;
}

bool CDlgParserEsportazioneArticolo::OnEventOK() {
    if (m_nTipo != eTuttiArticoli) {
        // The categories as shown, each a bound value.
        QStringList categorie;
        for (int row = 0; row < m_listCategorie.GetItemCount(); ++row)
            if (m_listCategorie.GetCheck(row))
                categorie << m_listCategorie.GetItemText(row, 0);
        AddConditionIn(QString(), categorie, QStringLiteral("%1"));
    }
    // Only the mode is kept, not the ticks: after a run on hand-picked categories the next one
    // opens in that mode with an unticked list.
    StoreRegistryValueForClass(parser_esportazione::kTipoArticoli, QString::number(m_nTipo));
    return true;
}
